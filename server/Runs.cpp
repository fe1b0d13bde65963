#include "server/Runs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"
#include "server/ConfigDb.h"
#include "server/Draws.h"
#include "server/Numbers.h"
#include "server/Players.h"
#include "server/Sessions.h"

namespace server {

namespace {

using nlohmann::json;

constexpr int kMissionNotStarted = 203;
constexpr int kClientDataInvalid = 13;
constexpr int kStaminaNotEnough = 1803;
constexpr int kCountedStamina = 1;  // a stamina "type" that is counted down (2 is unlimited)
constexpr int64_t kMaxWorld = 100000;
constexpr int64_t kMaxId = std::numeric_limits<int64_t>::max();
constexpr double kMaxEnemyScale = 10;    // a room's enemy HP or damage scale (the rows use up to 1)
constexpr size_t kEnemyRecords = 5;      // enemy stat records a run-save text carries
constexpr size_t kMaxShortText = 256;    // a name, code or map path inside a run-save text
constexpr size_t kMaxListLength = 10000; // an HP or damage history of one run
constexpr double kMaxFigure = 1e12;      // a stat-change figure (HP, damage, rates)
constexpr int64_t kMaxReward = (int64_t{1} << 53) - 1;

// A member read as a whole number within [low, high], or nothing when absent or out of range.
std::optional<int64_t> WholeMember(const json& object, const char* name, int64_t low, int64_t high) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    return WholeNumber(*it, low, high);
}

std::optional<double> FiniteMember(const json& object, const char* name, double low, double high) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    double value = it->get<double>();
    if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
    return value;
}

std::string ShortText(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kMaxShortText)
        return {};
    return it->get<std::string>();
}

json EmptyStatChange() {
    json empty = json::array();
    return {{"hp", 0},
            {"hp_max", 0},
            {"dmg_start", 0},
            {"dmg_end", 0},
            {"level", 0},
            {"exp", 0},
            {"collect_perks", empty},
            {"passive_perks", empty},
            {"endless_level", 0},
            {"e_hp_scale", 0},
            {"e_dmg_scale", 0},
            {"dodge", 0},
            {"list_hp_change_value", empty},
            {"list_hp_change", empty},
            {"list_dmg_change", empty},
            {"list_dmg_receive", empty},
            {"wp_rate", 0},
            {"bullet_per_shot", 0},
            {"crit_chance", 0}};
}

bool IsWholeKey(const std::string& name) {
    static const char* const kWhole[] = {"hp", "hp_max", "dmg_start", "dmg_end", "level", "exp", "endless_level"};
    return std::any_of(std::begin(kWhole), std::end(kWhole), [&](const char* key) { return name == key; });
}

// A reported stat-change value the run may keep: the kept member's kind, within range.
bool StatValueFits(const std::string& name, const json& kept, const json& value) {
    if (kept.is_array()) {
        if (!value.is_array() || value.size() > kMaxListLength) return false;
        const bool perks = name == "collect_perks" || name == "passive_perks";
        return std::all_of(value.begin(), value.end(), [&](const json& item) {
            if (perks) return item.is_string() && item.get_ref<const std::string&>().size() <= kMaxShortText;
            return item.is_number() && std::isfinite(item.get<double>()) && std::fabs(item.get<double>()) <= kMaxFigure;
        });
    }
    if (IsWholeKey(name)) return WholeNumber(value, -1, std::numeric_limits<int32_t>::max()).has_value();
    return value.is_number() && std::isfinite(value.get<double>()) && std::fabs(value.get<double>()) <= kMaxFigure;
}

// The stat change kept with the run: reported values overwrite, history lists are replaced only when the
// report carries some (a reset client sends none). A value of the wrong kind or out of range is dropped.
void MergeStatChange(json& kept, const json& reported) {
    if (!reported.is_object()) return;
    for (const auto& [name, value] : reported.items()) {
        if (!kept.contains(name)) continue;
        if (value.is_array() && value.empty()) continue;
        if (!StatValueFits(name, kept[name], value)) {
            engine::LogWarning("gameserver: run stat \"{}\" out of range or of the wrong kind; kept as it was", name);
            continue;
        }
        kept[name] = value;
    }
}

// A room entry's main data as the run-save text carries it.
json SavedRoom(const json& entry, const json& clientRoom) {
    json room = {{"act_number", entry["act_number"]},   {"room_number", entry["room_number"]},
                 {"level_bucket", entry["level_bucket"]}, {"ehpi", entry["ehpi"]},
                 {"edmgi", entry["edmgi"]},             {"file_name", entry["file_name"]},
                 {"file_path", entry["file_path"]},     {"drop_gold", entry["drop_gold"]},
                 {"ingame_exp", entry["ingame_exp"]},   {"account_exp", entry["account_exp"]}};
    std::string tower = clientRoom.is_object() ? ShortText(clientRoom, "tower_bucket") : std::string();
    if (!tower.empty()) room["tower_bucket"] = tower;
    return room;
}

// The run-save text the server keeps: the members the game writes, each of its kind and range, with the
// rooms as the server planned them. Anything else the client wrote (reward lines, extra members) is
// dropped, so a resumed run reads back only what the server stands behind.
std::string CleanSave(const json& save, const json& rooms, int64_t runId) {
    json out = json::object();
    json enemies = json::array();
    if (auto it = save.find("list_zombies"); it != save.end() && it->is_array()) {
        for (const json& enemy : *it) {
            if (enemies.size() >= kEnemyRecords) break;
            if (!enemy.is_object()) continue;
            json record = json::object();
            for (const char* key : {"name_code", "hp", "dmg_melee", "dmg_shot", "move_speed"})
                record[key] = ShortText(enemy, key);
            enemies.push_back(record);
        }
    }
    out["list_zombies"] = enemies;
    out["run_id"] = runId;
    const struct {
        const char* key;
        int64_t high;
    } wholes[] = {{"game_mode", 9},  {"difficulty", 1},       {"event_difficulty", 3},
                  {"world_id", kMaxWorld}, {"room_state", 2}, {"count_resume", 1000000}};
    for (const auto& whole : wholes)
        if (auto value = WholeMember(save, whole.key, 0, whole.high)) out[whole.key] = *value;
    for (const char* key : {"event_name_code", "hero", "weapon"})
        if (save.contains(key)) out[key] = ShortText(save, key);
    for (const char* key : {"event_attack_bonus", "time_play_mission"})
        if (auto value = FiniteMember(save, key, 0, 1e9)) out[key] = *value;
    json savedRooms = json::array();
    const json* clientRooms = save.contains("list_room") && save["list_room"].is_array() ? &save["list_room"] : nullptr;
    for (size_t i = 0; i < rooms.size(); ++i)
        savedRooms.push_back(SavedRoom(rooms[i], clientRooms && i < clientRooms->size() ? (*clientRooms)[i] : json()));
    out["list_room"] = savedRooms;
    return out.dump();
}

// A run always carries a run-save text; a start without one gets the smallest text that names the run.
json DefaultSave(int64_t worldId) {
    return {{"list_zombies", json::array()}, {"game_mode", 0},        {"difficulty", 0},
            {"world_id", worldId},           {"room_state", 0},       {"count_resume", 0},
            {"time_play_mission", 0},        {"list_room", json::array()}};
}

// The run-save text of a report as JSON: nothing when absent or empty, discarded when too long, nested
// too deeply or not an object.
std::optional<json> ReadSave(const json& body, size_t maxBytes) {
    auto it = body.find("client_data");
    if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    if (text.size() > maxBytes) return json(json::value_t::discarded);
    json save = engine::json::ParseWithin(text);
    if (!save.is_object()) return json(json::value_t::discarded);
    return save;
}

// A reward line as the client reads it from a run record.
json RewardLine(int type, int64_t count) {
    return {{"type", type}, {"itemId", 0}, {"count", count}, {"value", static_cast<double>(count)}};
}

// What a finished run pays: the gold and account EXP of its first `paid` rooms.
json EndRewards(const json& rooms, int64_t paid) {
    constexpr int kGold = 0, kExp = 1;
    int64_t gold = 0, exp = 0;
    for (int64_t i = 0; i < paid && i < static_cast<int64_t>(rooms.size()); ++i) {
        // Each figure is at most a billion, so neither sum can wrap before it is capped.
        gold = std::min(kMaxReward, gold + WholeMember(rooms[i], "drop_gold", 0, kMaxReward).value_or(0));
        exp = std::min(kMaxReward, exp + WholeMember(rooms[i], "account_exp", 0, kMaxReward).value_or(0));
    }
    json lines = json::array();
    if (gold > 0) lines.push_back(RewardLine(kGold, gold));
    if (exp > 0) lines.push_back(RewardLine(kExp, exp));
    return lines;
}

int64_t SumDropGold(const json& rooms) {
    int64_t sum = 0;
    for (const json& room : rooms) sum = std::min(kMaxReward, sum + WholeMember(room, "drop_gold", 0, kMaxReward).value_or(0));
    return sum;
}

RunReport Refused(int code, std::string message) {
    return {false, code, nullptr, std::move(message)};
}

}  // namespace

Runs::Runs(Database& db, const ConfigDb& config, Players& players, RunSettings settings)
    : m_Db(db), m_Config(config), m_Players(players), m_Settings(settings) {
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS runs ("
        " run_id INTEGER PRIMARY KEY AUTOINCREMENT, player_uid TEXT NOT NULL, status INTEGER NOT NULL,"
        " record_json TEXT NOT NULL, updated TEXT, started_ms INTEGER NOT NULL DEFAULT 0,"
        " rooms_cleared INTEGER NOT NULL DEFAULT 0)");
    // Databases written before the server counted rooms itself.
    for (const char* column : {"started_ms", "rooms_cleared"}) {
        Statement check = m_Db.Prepare("SELECT 1 FROM pragma_table_info('runs') WHERE name = ?");
        check.Bind(1, column);
        if (!check.Step())
            m_Db.Execute(std::string("ALTER TABLE runs ADD COLUMN ") + column + " INTEGER NOT NULL DEFAULT 0");
    }
}

json Runs::EmptyRecord() {
    return {{"run_id", 0},
            {"world_id", 0},
            {"cur_room", 0},
            {"client_data", ""},
            {"end_rewards", json::array()},
            {"list_room", json::array()},
            {"max_gold_drop", 0},
            {"addition_data", EmptyStatChange()},
            {"player_info", nullptr}};
}

RunReport Runs::Report(const std::string& playerUid, const json& body) {
    if (!body.is_object() || !body.contains("status")) return Refused(kClientDataInvalid, "The run report has no status.");
    std::optional<int64_t> status = WholeNumber(body["status"], 0, static_cast<int>(RunStatus::Cancel));
    if (!status) return Refused(kClientDataInvalid, "The run status is not known.");
    if (*status == static_cast<int>(RunStatus::RunStart)) return Start(playerUid, body);
    return Continue(playerUid, static_cast<RunStatus>(*status), body);
}

int64_t Runs::Draw(int64_t min, int64_t max) {
    return DrawBetween(min, max);
}

// The server's entries for the rooms a run-save text lists: each room must be a room row of the run's
// world (tutorial rooms, world 0, may lead a world-1 run), in row order, each at most once. The client
// chooses the maps; what a room pays is drawn from its row.
std::optional<json> Runs::PlanRooms(const json& saveRooms, int64_t worldId) {
    std::vector<RoomRow> rows;
    if (worldId == 1) rows = m_Config.Rooms(0);
    std::vector<RoomRow> own = m_Config.Rooms(worldId);
    rows.insert(rows.end(), own.begin(), own.end());
    json entries = json::array();
    size_t next = 0;
    for (const json& room : saveRooms) {
        if (!room.is_object()) return std::nullopt;
        std::optional<int64_t> act = WholeMember(room, "act_number", 0, kMaxWorld);
        std::optional<int64_t> number = WholeMember(room, "room_number", 0, kMaxId);
        if (!act || !number) return std::nullopt;
        while (next < rows.size() && (rows[next].worldId != *act || rows[next].roomNumber != *number)) ++next;
        if (next == rows.size()) return std::nullopt;
        const RoomRow& row = rows[next++];
        // Enemy scales are difficulty, not pay: an event run raises them over the row's, so the client's
        // figure is kept when it is a sane one.
        json entry = {{"act_number", row.worldId},
                      {"room_number", row.roomNumber},
                      {"edmgi", FiniteMember(room, "edmgi", 0, kMaxEnemyScale).value_or(row.edmgi)},
                      {"ehpi", FiniteMember(room, "ehpi", 0, kMaxEnemyScale).value_or(row.ehpi)},
                      {"drop_gold", Draw(row.goldMin, row.goldMax)},
                      {"ingame_exp", Draw(row.coreXpMin, row.coreXpMax)},
                      {"account_exp", Draw(row.playerXpMin, row.playerXpMax)},
                      {"file_name", ShortText(room, "file_name")},
                      {"file_path", ShortText(room, "file_path")},
                      {"level_bucket", row.levelBucket},
                      {"rewards", json::array()}};
        entries.push_back(entry);
    }
    return entries;
}

// The client charges the same cost on its own copy when PLAY is pressed, so after the next reload the
// device and the server hold the same stamina. The tutorial (world 0) and the endless world (paid in gold)
// cost none; nor does a player whose stamina is not counted. The client reports the tutorial as world 1,
// so a run is the tutorial when its first room is a world-0 room. `left` gets the stamina held after it.
std::optional<RunReport> Runs::ChargeStamina(const std::string& playerUid, int64_t worldId, const json& rooms,
                                            json& left) {
    json gameData = m_Players.GameData(playerUid);
    auto stamina = gameData.find("stamina");
    if (stamina == gameData.end() || !stamina->is_object()) return std::nullopt;
    left = *stamina;
    const bool tutorial = !rooms.empty() && rooms[0].value("act_number", int64_t{-1}) == 0;
    if (tutorial || m_Config.WorldType(worldId) != "story") return std::nullopt;
    if (WholeMember(*stamina, "type", 0, kMaxId).value_or(0) != kCountedStamina) return std::nullopt;
    const int64_t cost = std::max(0, m_Config.GetInt("stamina_mission", 5));
    const int64_t held = WholeMember(*stamina, "value", 0, kMaxAmount).value_or(0);
    if (held < cost) return Refused(kStaminaNotEnough, "Not enough stamina to start this run.");
    if (cost == 0) return std::nullopt;
    (*stamina)["value"] = held - cost;
    left = *stamina;
    m_Players.SaveGameData(playerUid, std::move(gameData));
    return std::nullopt;
}

RunReport Runs::Start(const std::string& playerUid, const json& body) {
    int64_t worldId = 1;
    if (body.contains("world_id")) {
        std::optional<int64_t> given = WholeNumber(body["world_id"], 0, kMaxWorld);
        if (!given) return Refused(kClientDataInvalid, "The world of the run is not valid.");
        worldId = std::max<int64_t>(1, *given);  // the tutorial, world 0, is reported as world 1
    }
    std::optional<json> save = ReadSave(body, m_Settings.maxRunSaveBytes);
    if (save && save->is_discarded()) return Refused(kClientDataInvalid, "The run-save text is not valid.");
    const json saveObject = save.value_or(DefaultSave(worldId));
    const json noRooms = json::array();
    const json& saveRooms =
        saveObject.contains("list_room") && saveObject["list_room"].is_array() ? saveObject["list_room"] : noRooms;
    std::optional<json> rooms = PlanRooms(saveRooms, worldId);
    if (!rooms) {
        engine::LogWarning("gameserver: a run start of world {} named rooms the world does not have", worldId);
        return Refused(kClientDataInvalid, "The rooms of the run are not the world's.");
    }
    Transaction tx(m_Db);
    json stamina;
    if (std::optional<RunReport> refused = ChargeStamina(playerUid, worldId, *rooms, stamina)) return *refused;
    PruneFinished();
    // A player plays one run at a time: a new start closes any run left unfinished.
    m_Db.Prepare("UPDATE runs SET status = 3, updated = datetime('now') WHERE player_uid = ? AND status IN (0, 2)")
        .Bind(1, playerUid)
        .Run();
    Statement insert = m_Db.Prepare(
        "INSERT INTO runs (player_uid, status, record_json, updated, started_ms) VALUES (?, 0, '{}', datetime('now'), ?)");
    insert.Bind(1, playerUid).Bind(2, NowMillis()).Run();
    int64_t runId = m_Db.LastInsertId();
    json record = EmptyRecord();
    record["run_id"] = runId;
    record["world_id"] = worldId;
    record["cur_room"] = 0;  // a run starts in its first room, whatever the client wrote
    record["client_data"] = CleanSave(saveObject, *rooms, runId);
    record["list_room"] = *rooms;
    record["max_gold_drop"] = SumDropGold(*rooms);
    MergeStatChange(record["addition_data"], body.value("stat_change", json()));
    if (body.contains("player_info") && body["player_info"].is_object()) record["player_info"] = body["player_info"];
    Save(runId, static_cast<int>(RunStatus::RunStart), record, 0);
    tx.Commit();
    // The start's answer (not the kept record) carries the stamina the server holds after the charge: a
    // reload between PLAY and the start may have put back what the device had charged.
    if (!stamina.is_null()) record["stamina"] = stamina;
    return {true, 0, record, ""};
}

// Room `room` (1 = the first) can have been played when the run has lasted its share of time. The first
// room is the start room, cleared as soon as it opens.
bool Runs::RoomPlayable(const StoredRun& run, int64_t room) const {
    const int64_t needed = (room - 1) * int64_t{m_Settings.minRoomSeconds} * 1000;
    return NowMillis() - run.startedMillis >= needed;
}

RunReport Runs::Continue(const std::string& playerUid, RunStatus status, const json& body) {
    std::optional<int64_t> runId = body.contains("run_id") ? WholeNumber(body["run_id"], 1, kMaxId) : std::nullopt;
    if (!runId) return Refused(kClientDataInvalid, "The run id is not valid.");
    Transaction tx(m_Db);
    std::optional<StoredRun> found = Load(playerUid, *runId);
    if (!found) return Refused(kMissionNotStarted, "No such run.");
    // A run end asked again (its reply was late or lost) gets the record of the end, changing nothing.
    if (found->status == static_cast<int>(RunStatus::RunEnd) && status == RunStatus::RunEnd)
        return {true, 0, found->record, ""};
    if (found->status == static_cast<int>(RunStatus::RunEnd) || found->status == static_cast<int>(RunStatus::Cancel))
        return Refused(kMissionNotStarted, "The run is over.");
    json record = found->record;
    const int64_t rooms = static_cast<int64_t>(record["list_room"].size());
    int64_t cleared = std::clamp<int64_t>(found->roomsCleared, 0, rooms);
    MergeStatChange(record["addition_data"], body.value("stat_change", json()));
    if (status == RunStatus::UpdateRun && cleared < rooms) {
        if (!RoomPlayable(*found, cleared + 1))
            return Refused(kClientDataInvalid, "The room was reported cleared sooner than it can be played.");
        ++cleared;
        record["cur_room"] = std::min(cleared, rooms - 1);
    }
    if (status == RunStatus::RunEnd) {
        if (std::optional<json> save = ReadSave(body, m_Settings.maxRunSaveBytes); save && !save->is_discarded())
            record["client_data"] = CleanSave(*save, record["list_room"], *runId);
        else if (save)
            engine::LogWarning("gameserver: the run-save text of the end of run {} is not valid; the last one is kept", *runId);
        // The client reports a stat change with the end only when the hero died, so an end without one is
        // a won run whose current room was cleared too; a lost run pays the rooms cleared before it.
        const bool won = !body.contains("stat_change") || body["stat_change"].is_null();
        int64_t paid = cleared;
        if (won && cleared < rooms && RoomPlayable(*found, cleared + 1)) ++paid;
        record["end_rewards"] = EndRewards(record["list_room"], paid);
        if (body.contains("player_info") && body["player_info"].is_object()) record["player_info"] = body["player_info"];
        cleared = paid;
    }
    Save(*runId, static_cast<int>(status), record, cleared);
    tx.Commit();
    return {true, 0, record, ""};
}

std::optional<Runs::StoredRun> Runs::Load(const std::string& playerUid, int64_t runId) {
    Statement query = m_Db.Prepare(
        "SELECT status, record_json, started_ms, rooms_cleared FROM runs WHERE run_id = ? AND player_uid = ?");
    query.Bind(1, runId).Bind(2, playerUid);
    if (!query.Step()) return std::nullopt;
    StoredRun run;
    run.status = static_cast<int>(query.Int(0));
    run.record = engine::json::ParseWithin(query.Text(1));
    run.startedMillis = query.Int(2);
    run.roomsCleared = query.Int(3);
    if (!run.record.is_object() || !run.record.contains("list_room") || !run.record["list_room"].is_array()) {
        engine::LogError("gameserver: stored run {} is not a run record; treated as missing", runId);
        return std::nullopt;
    }
    return run;
}

void Runs::Save(int64_t runId, int status, const json& record, int64_t roomsCleared) {
    Statement update = m_Db.Prepare(
        "UPDATE runs SET status = ?, record_json = ?, rooms_cleared = ?, updated = datetime('now') WHERE run_id = ?");
    update.Bind(1, status).Bind(2, record.dump()).Bind(3, roomsCleared).Bind(4, runId).Run();
}

void Runs::PruneFinished() {
    Statement prune = m_Db.Prepare("DELETE FROM runs WHERE status IN (1, 3) AND updated <= datetime('now', ?)");
    prune.Bind(1, "-" + std::to_string(std::max<int64_t>(0, m_Settings.keepFinishedSeconds)) + " seconds").Run();
}

json Runs::MyRun(const std::string& playerUid) {
    Statement query = m_Db.Prepare(
        "SELECT run_id FROM runs WHERE player_uid = ? AND status IN (0, 2) ORDER BY run_id DESC LIMIT 1");
    query.Bind(1, playerUid);
    if (!query.Step()) return EmptyRecord();
    std::optional<StoredRun> run = Load(playerUid, query.Int(0));
    return run ? run->record : EmptyRecord();
}

}  // namespace server
