// The run-save text kept in the run record's client_data: written at run start, before each map, at
// room clear and at the run end; read back when a run left unfinished is resumed.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/DBHelper.h"
#include "data/tables/EventTables.h"
#include "enemies/EnemyModelQueries.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Json.h"
#include "hero/HeroModel.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "run/RunModel.h"
#include "weapons/WeaponModel.h"

namespace {
// Caps list_zombies at this many records, whichever of the two sources in GenRunData fills it.
// ParseRunDataOrThrow does not read these records back.
constexpr size_t kEnemyRecords = 5;

// Gives the number as its JSON text, so the stats in an enemy record are stored as strings, not
// JSON numbers. NumberOf would take such a string as 0, because it accepts numeric values only.
std::string NumberText(float value) {
    std::string text = engine::json::Dump(nlohmann::json(engine::json::detail::FloatToJsonDouble(value)));
    return text;
}

OrderedJson EnemyRecord(const ZombieModel& enemy) {
    OrderedJson j = OrderedJson::object();
    j["name_code"] = EnemyNameCodeText(enemy.m_EnemyNameCode);
    j["hp"] = NumberText(enemy.m_HP);
    j["dmg_melee"] = NumberText(enemy.m_DamMelee);
    j["dmg_shot"] = NumberText(enemy.m_DamShot);
    j["move_speed"] = NumberText(enemy.m_MoveSpeed);
    return j;
}

// A number the text holds, or 0 when the key is missing or not a number. The text comes from the server,
// so a value no int or float can hold (1e300, an overflowing integer) fails the whole read.
double NumberOf(const OrderedJson& j, const char* key, double limit) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    const double value = it->get<double>();
    // The limit is tested while the value is still a double, because casting one that does not fit
    // an int is undefined behaviour. The limit is symmetric: with the int maximum 2147483647, the
    // value -2147483648 is refused too.
    if (!std::isfinite(value) || std::fabs(value) > limit)
        throw std::runtime_error(std::string("the number ") + key + " is out of range");
    return value;
}

// A fraction is cut toward zero, so 2.9 reads as 2. A missing key gives 0, which callers can't
// tell from a stored 0.
int IntOf(const OrderedJson& j, const char* key) {
    return static_cast<int>(NumberOf(j, key, std::numeric_limits<int>::max()));
}

// A number such as 1e39 is a finite double but lies beyond the largest float, about 3.4e38, so it
// throws instead of turning into infinity.
float FloatOf(const OrderedJson& j, const char* key) {
    return static_cast<float>(NumberOf(j, key, std::numeric_limits<float>::max()));
}

// Unlike an out-of-range number, a missing or non-string value doesn't fail the read here; the
// caller has to judge the empty result.
std::string TextOf(const OrderedJson& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return "";
    return it->get<std::string>();
}
}  // namespace

// Building the text also changes the live run: it creates a missing run record, sets
// m_CurRoomState, moves the play-time mark and stores the text in client_data. Don't call it just
// to look at the data.
std::string GameDataManager::GenRunData(RoomState roomState) {
    if (!m_CurRunModel) m_CurRunModel = std::make_shared<RunModel>();
    OrderedJson j = OrderedJson::object();
    OrderedJson enemies = OrderedJson::array();
    for (const auto& [nameCode, enemy] : m_EnemyDataCache) {
        if (enemies.size() >= kEnemyRecords) break;
        // Null entries are skipped and don't use up the cap, which counts the records really
        // added.
        if (enemy) enemies.push_back(EnemyRecord(*enemy));
    }
    // The config table is used only when the cache gave no record at all; a partly filled list is
    // not topped up from it.
    if (enemies.empty()) {
        for (const auto& enemy : DBHelper::GetListZombieConfig()) {
            if (enemies.size() >= kEnemyRecords) break;
            if (enemy) enemies.push_back(EnemyRecord(*enemy));
        }
    }
    j["list_zombies"] = enemies;
    j["run_id"] = m_CurRunModel->run_id;
    j["game_mode"] = static_cast<int>(m_GameMode);
    j["difficulty"] = static_cast<int>(m_Difficulty);
    // These three keys exist only in event runs, and ParseRunDataOrThrow looks for them only after
    // it has read the Event mode.
    if (m_GameMode == GameMode::Event) {
        j["event_difficulty"] = static_cast<int>(m_EventDifficult);
        j["event_name_code"] = m_DBEvent ? m_DBEvent->name_code : "";
        j["event_attack_bonus"] = engine::json::detail::FloatToJsonDouble(m_EventAttackBonus);
    }
    j["world_id"] = m_CurWorld;
    j["room_state"] = static_cast<int>(roomState);
    m_CurRoomState = roomState;
    if (const HeroModel* hero = RunHero()) {
        j["hero"] = hero->m_NameCode;
        j["weapon"] = hero->m_Weapon ? hero->m_Weapon->m_NameCode : "";
    }
    j["count_resume"] = m_CountResume;
    // Play time counts once: the seconds since the last save are added and the mark moves on, so a later
    // save (or the run end) adds only what was played after it.
    const float now = engine::Time::time();
    // With a total of 40, a mark of 100 and a clock of 112.5, the total becomes 52.5 and the mark
    // 112.5; a save at 115 then adds only 2.5. The clamp keeps a clock that is behind the mark
    // from taking time away.
    m_TotalTimeMission += std::max(0.0f, now - m_TimeStartMission);
    m_TimeStartMission = now;
    j["time_play_mission"] = engine::json::detail::FloatToJsonDouble(m_TotalTimeMission);
    OrderedJson rooms = OrderedJson::array();
    for (const auto& room : m_ListRooms)
        if (room) rooms.push_back(room->ConvertToJSON(true));
    j["list_room"] = rooms;
    std::string text = j.dump();
    m_CurRunModel->client_data = text;
    // The room index travels beside the text, not inside it, and ParseRunData restores it from
    // this field.
    m_CurRunModel->cur_room = m_CurRoomIndex;
    m_CurRunModel->world_id = m_CurWorld;
    return text;
}

// Turns every standard exception of the read into a false result with an empty room list. Fields
// assigned before the throw, such as the mode and the world, keep their new values, so a caller
// must go by the result.
bool GameDataManager::ParseRunData() {
    try {
        ParseRunDataOrThrow();
    } catch (const std::exception& e) {
        engine::LogError("Parse run data fail:{}", e.what());
        m_ListRooms.clear();
        return false;
    }
    const int heldIndex = m_CurRoomIndex;
    if (m_ListRooms.empty() || heldIndex >= static_cast<int>(m_ListRooms.size())) return false;
    const RunModelStatChange& saved = *m_CurRunModel->addition_data;
    if (!m_RunStatChange) m_RunStatChange = std::make_shared<RunModelStatChange>();
    // Each saved list replaces the live one only when it holds something; an empty list leaves the
    // live values as they are.
    if (!saved.list_hp_change_value.empty()) m_RunStatChange->list_hp_change_value = saved.list_hp_change_value;
    if (!saved.list_hp_change.empty()) m_RunStatChange->list_hp_change = saved.list_hp_change;
    if (!saved.list_dmg_change.empty()) m_RunStatChange->list_dmg_change = saved.list_dmg_change;
    if (!saved.list_dmg_receive.empty()) m_RunStatChange->list_dmg_receive = saved.list_dmg_receive;
    m_CurRoomIndex = m_CurRunModel->cur_room;
    return true;
}

// Restores the run fields from the text and from the record's addition_data. The mode comes first
// because it decides whether the event keys are needed, and the rooms come late because they are
// the part that may draw replacement maps.
void GameDataManager::ParseRunDataOrThrow() {
    if (!m_CurRunModel) throw std::runtime_error("no run record");
    m_CurRunModel->Normalize();
    std::string error;
    std::optional<OrderedJson> parsed = engine::json::ParseOrdered(m_CurRunModel->client_data, &error);
    if (!parsed) throw std::runtime_error("the run-save text does not read: " + error);
    const OrderedJson& j = *parsed;
    if (!j.is_object()) throw std::runtime_error("the run-save text is not an object");
    const int mode = IntOf(j, "game_mode");
    // The range is checked before the cast, so m_GameMode can't take a number beyond Event. A
    // missing key reads as 0 and passes.
    if (mode < 0 || mode > static_cast<int>(GameMode::Event)) throw std::runtime_error("unknown game mode");
    m_GameMode = static_cast<GameMode>(mode);
    m_CurWorld = IntOf(j, "world_id");
    if (m_GameMode == GameMode::Event) {
        const int difficulty = IntOf(j, "event_difficulty");
        if (difficulty < 0 || difficulty > 3) throw std::runtime_error("unknown event difficulty");
        m_EventDifficult = static_cast<EventDifficult>(difficulty);
        m_EventAttackBonus = FloatOf(j, "event_attack_bonus");
        auto event = DBHelper::GetEventByNameCode(TextOf(j, "event_name_code"));
        // An event run can't be resumed without its event row, so a name that finds none fails the
        // whole read before SetupEventMode runs.
        if (!event) throw std::runtime_error("event " + TextOf(j, "event_name_code") + " not found");
        SetupEventMode(event, m_EventDifficult);
    }
    // Only a stored 1 means Hard; a missing key or another number gives Normal instead of failing.
    m_Difficulty = IntOf(j, "difficulty") == 1 ? MissionDifficulty::Hard : MissionDifficulty::Normal;
    // A tutorial run resumes as the tutorial while the tutorial is unfinished, else as world 1.
    if (m_CurWorld == 0 && UserData::GetIsFinishTut()) m_CurWorld = 1;
    m_TotalTimeMission = std::max(0.0f, FloatOf(j, "time_play_mission"));
    const RunModelStatChange& saved = *m_CurRunModel->addition_data;
    // The level is raised to at least 1 before CalcEXPForLevel uses it, so the threshold always
    // belongs to the level really set.
    m_Level = std::max(1, saved.level);
    m_InGameEXP = static_cast<float>(std::max(0, saved.exp));
    m_EXPToLevelUp = CalcEXPForLevel(m_Level);
    m_CountResume = std::max(0, IntOf(j, "count_resume"));
    const int state = IntOf(j, "room_state");
    // An unknown room state falls back to Start, unlike an unknown game mode, which rejects the
    // save.
    m_CurRoomState = state >= 0 && state <= 2 ? static_cast<RoomState>(state) : RoomState::Start;
    m_ListRooms.clear();
    auto rooms = j.find("list_room");
    if (rooms != j.end() && rooms->is_array()) {
        for (const auto& element : *rooms) {
            auto room = std::make_shared<RoomModel>();
            // One unreadable room rejects the whole save, since leaving it out would shift every
            // later room away from its saved index.
            if (!room->ParseData(element.dump())) throw std::runtime_error("a room of the saved run does not read");
            if (!IsMapPathAllowed(room->m_FilePath)) {
                // The server's copy names a folder outside the maps: the room takes a fresh map of its bucket.
                engine::LogError("Saved room {} names the map folder \"{}\" outside the maps; a map of its bucket is drawn",
                                 room->GetMissionLogId(), room->m_FilePath);
                // Both names are cleared before the draw, so the refused path is gone even when
                // PopRoom has no map to give. The room stays in the list either way and keeps its
                // place.
                room->m_FileName.clear();
                room->m_FilePath.clear();
                if (auto map = PopRoom(room->m_LevelBucket)) {
                    room->m_FileName = map->m_FileName;
                    room->m_FilePath = map->m_FilePath;
                }
            }
            m_ListRooms.push_back(room);
        }
    }
    ParseGameReward(false);
    ParseListPerk(saved.collect_perks);
}
