// The run of the run state: building the run's rooms, the per-run reset, moving through the rooms, the
// room rewards with the in-run level and EXP, and the run start on the game server.
#include <algorithm>
#include <chrono>

#include "app/GameConfigManager.h"
#include "content/GameUtils.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "app/ScreenLoading.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "data/tables/EventTables.h"
#include "data/tables/WorldTables.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/ErrorCode.h"
#include "net/ErrorMgr.h"
#include "rules/GameTracking.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run/RoomModelQueries.h"
#include "run/RunModel.h"
#include "run_ui/PerkModel.h"
#include "services/MVGameLog.h"
#include "services/ads/MVAdUtils.h"
#include "weapons/WeaponModel.h"

using DataServices::API::RunStatus;
using DataServices::API::Response::RunResponse;

namespace {
void After(float seconds, bool realTime, std::function<void()> action) {
    engine::Engine::Instance().Schedule(seconds, realTime, std::move(action));
}

// Works out an enemy scale for a floor from the configured formula. The built-in formula gives 1
// on floor 1 and 1.1^2 = 1.21 on floor 3. It also steps in when the configured one throws while
// being parsed or evaluated, so a bad setting does not stop the run.
float EvaluateScaleFormula(const char* name, int floorLevel) {
    static constexpr const char* kDefault = "1.1^(floor_level-1)";
    try {
        auto formula = MyUtils::ParseConfigFunc(name, kDefault, {"floor_level"});
        return static_cast<float>(formula->Evaluate({static_cast<double>(floorLevel)}));
    } catch (const std::exception& e) {
        engine::LogError("Formula {} unreadable ({}); the default is used", name, e.what());
        return static_cast<float>(MyUtils::ParseFunc(kDefault, "floor_level")->Evaluate({static_cast<double>(floorLevel)}));
    }
}

// The run start answers the stamina the server holds after taking the run's cost. The device charged the
// same cost at PLAY, but a player-data reload before the start may have put the old figure back, and the
// next game-data push would then hand it to the server again.
void AdoptServerStamina(const OrderedJson& answer) {
    // An answer without a whole-number stamina value changes nothing, and the device keeps its own
    // figure.
    auto it = answer.find("stamina");
    if (it == answer.end() || !it->is_object() || !it->contains("value") || !(*it)["value"].is_number_integer())
        return;
    std::shared_ptr<DBGameData> gameData = DBHelper::GetGameData();
    if (!gameData || !gameData->stamina) return;
    const int value = (*it)["value"].get<int>();
    // Equal figures need no write, so the game data is saved only when the server's value differs.
    if (gameData->stamina->value == value) return;
    gameData->stamina->value = value;
    DBHelper::SaveGameData(gameData);
}

}  // namespace

void GameDataManager::Awake() {
    SingletonObject<GameDataManager>::Awake();
    // The base class settles which object is the instance. Another copy stops here, before it
    // renames itself or builds any run state.
    if (instance.Get() != this) return;
    GetGameObject()->SetName("GameDataManager");
    // Each part is created only if missing, so state that is already there survives. The
    // placeholder room keeps m_CurMission usable before a run is loaded.
    if (!m_CurMission) {
        m_CurMission = std::make_shared<RoomModel>();
        m_CurMission->Normalize();
    }
    if (!m_CurRunModel) m_CurRunModel = std::make_shared<RunModel>();
    if (!m_RunStatChange) m_RunStatChange = std::make_shared<RunModelStatChange>();
    if (!m_GameReward) m_GameReward = std::make_shared<OfferData>();
    if (_ListActInfo.empty()) LoadJsonActInfo();
}

// The inner cast drops the fraction, so a requirement of 37.8 becomes 37 and the threshold is a
// whole number.
float GameDataManager::CalcEXPForLevel(int level) {
    return static_cast<float>(static_cast<int>(GameUtils::GetInGameEXPToLevelUp(level)));
}

// Prefers the hero in play and falls back to the stored current hero. The fallback is kept in
// m_RunHeroModel because a raw pointer is returned: without that owner the model could be gone on
// return. Don't hold the pointer past the next call, which may replace it.
const HeroModel* GameDataManager::RunHero() {
    if (InGameManager* play = InGameManager::instance.Get())
        if (HeroController* hero = play->m_Hero.Get())
            if (hero->m_HeroData) return hero->m_HeroData.get();
    m_RunHeroModel = DBHelper::GetCurrentHero();
    return m_RunHeroModel.get();
}

// Gives null instead of reading outside the list, so it can be called before any rooms are built.
std::shared_ptr<RoomModel> GameDataManager::CurrentRoom() const {
    if (m_CurRoomIndex < 0 || m_CurRoomIndex >= static_cast<int>(m_ListRooms.size())) return nullptr;
    return m_ListRooms[static_cast<size_t>(m_CurRoomIndex)];
}

// --- building the run ----------------------------------------------------------------------------------

void GameDataManager::InitRoom(const BoolCallback& callback) {
    const auto started = std::chrono::steady_clock::now();
    // The reset must come before LoadMission. LoadMission can set the room state to Clear for a
    // saved run that is past its last room, and a later reset would put it back to Start.
    ResetData();
    LoadAllPerksData();
    LoadMission();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    m_GameData = DBHelper::GetGameData();
    HeroLogInfo hero;
    // Without a hero the log entry goes out with its default values; the run is still built.
    if (const HeroModel* model = RunHero()) {
        hero.nameCode = model->m_NameCode;
        hero.level = model->m_Level;
        hero.evolve = model->m_Evolve;
        hero.element = model->m_ElementType;
    }
    MVGameLog::LogRunStart(m_CurWorld, hero);
    GameTracking::TrackWorldStart(m_GameData.get(), m_CurWorld);
    engine::LogInfo("Init room: {} ms", elapsed.count());
    if (callback) callback(true);
}

// Puts the per-run counters, rewards and perks back to their starting values and rebuilds the map
// stacks. It does not touch the room list, the room index or the run record, which
// LoadNewGameRooms sets. In StoryMode it can change m_CurWorld through BuildBucketsForMode.
void GameDataManager::ResetData() {
    InGameManager::IS_SHOWING_POPUP_PERK = false;
    m_CoinCollected = 0;
    m_CoinCollectedAtRoom = 0;
    m_Level = 1;
    m_InGameEXP = 0;
    // The requirement belongs to m_Level, so the two are always set together, here and in
    // DoLevelUp.
    m_EXPToLevelUp = CalcEXPForLevel(1);
    m_AccountEXP = 0;
    m_IsLevelUp = false;
    m_CountResume = 0;
    m_CountSaveMe = 0;
    m_CurRoomState = RoomState::Start;
    m_GameReward = std::make_shared<OfferData>();
    m_ClearRoomNoDam = 0;
    m_KilledEnemiesNoDamTotal = 0;
    m_KilledBossNoDamTotal = 0;
    m_HeroHittedCount = 0;
    m_HP50P = true;
    ResetPerks();
    BuildBucketsForMode();
    m_GameData = DBHelper::GetGameData();
    GameTracking::TrackCoreLevel(m_GameData.get(), m_Level);
}

void GameDataManager::BuildBucketsForMode() {
    switch (m_GameMode) {
        case GameMode::StoryMode:
            // Once the tutorial is finished the stored world id overrides m_CurWorld. A caller
            // that wants another world must store it first or set m_CurWorld again afterwards.
            if (UserData::GetIsFinishTut()) m_CurWorld = UserData::GetCurWorldID();
            LoadCacheRoomModel_StoryMode();
            break;
        case GameMode::Endless:
            // The stored endless level is refreshed here so that it is current when the run's stat
            // change is filled in.
            m_Endless_Level = UserData::GetDataInt(UserData::KEY_ENDLESS_LEVEL, 0);
            LoadCacheRoomModel_Endless();
            break;
        case GameMode::Event:
            LoadCacheRoomModel_Event();
            break;
        default:
            break;
    }
}

void GameDataManager::LoadMission() {
    if (IS_PLAY_SAVED_MISSION) ParseRunData();
    // A saved run counts as failed when it yields no rooms, whatever the reason.
    if (IS_PLAY_SAVED_MISSION && m_ListRooms.empty()) {
        // A saved run that cannot be rebuilt is dropped: the player starts the world afresh instead of a
        // run without rooms.
        engine::LogError("Saved run could not be resumed; a new run of world {} is built", m_CurWorld);
        ClearMissionData();
    }
    // The flag is tested again instead of using an else, so that a saved run whose flag was
    // dropped above goes on to a newly built one.
    if (!IS_PLAY_SAVED_MISSION) LoadNewGameRooms();
    if (m_CurRoomIndex < 0) m_CurRoomIndex = 0;
    if (m_ListRooms.empty()) {
        engine::LogError("Load Room: the run has no rooms");
        // A normalized empty room stands in, so code that reads m_CurMission does not meet null.
        m_CurRoomIndex = 0;
        m_CurMission = std::make_shared<RoomModel>();
        m_CurMission->Normalize();
        return;
    }
    // An index past the end is read as "last room finished". With 10 rooms and a saved index of
    // 10, the run stands at index 9 with state Clear.
    if (m_CurRoomIndex >= static_cast<int>(m_ListRooms.size())) {
        m_CurRoomIndex = static_cast<int>(m_ListRooms.size()) - 1;
        m_CurRoomState = RoomState::Clear;
    }
    m_CurMission = m_ListRooms[static_cast<size_t>(m_CurRoomIndex)];
}

// Fetches the table rows for the current mode and turns them into rooms that have no map yet. The
// stacks are reloaded first, so ApplyRoomRows draws from full ones. An unknown mode, or Event
// without an event record, gives an empty list.
std::vector<std::shared_ptr<RoomModel>> GameDataManager::TakeRoomRowsForMode() {
    std::vector<std::shared_ptr<RoomModel>> rows;
    RowList<DBRoom> table;
    switch (m_GameMode) {
        case GameMode::Event:
            LoadCacheRoomModel_Event();
            if (m_DBEvent) table = DBHelper::GetListRoomForEventWorld(*m_DBEvent, static_cast<int>(m_EventDifficult));
            break;
        case GameMode::Endless:
            LoadCacheRoomModel_Endless();
            table = DBHelper::GetListRoomEndless();
            break;
        case GameMode::StoryMode:
            LoadCacheRoomModel_StoryMode();
            table = DBHelper::GetListRoomForWorld(m_CurWorld);
            // Storing the world here keeps it in step with BuildBucketsForMode, which reads the
            // stored id back at the next reset.
            UserData::SaveCurWorldID(m_CurWorld);
            break;
        default:
            break;
    }
    for (const auto& row : table) {
        // Missing rows and rows that cannot be converted are left out, so the result can be
        // shorter than the table.
        if (!row) continue;
        auto room = DBHelper::CreateFromDBRoom(*row);
        if (room) rows.push_back(room);
    }
    return rows;
}

// Gives each row a map from the stack of its bucket and appends it to m_ListRooms without clearing
// the list, which lets MakeTutorialRooms add world rooms behind its own.
void GameDataManager::ApplyRoomRows(const std::vector<std::shared_ptr<RoomModel>>& rows) {
    for (const auto& row : rows) {
        // Works on a copy, so the caller's rows keep their values.
        std::shared_ptr<RoomModel> room = row->Clone();
        std::shared_ptr<RoomModel> map;
        try {
            map = PopRoom(room->m_LevelBucket);
        } catch (const std::exception& e) {
            engine::LogError("Load Room: fail {} ({})", room->m_RoomNumber, e.what());
            continue;
        }
        if (!map) {
            // A row without a map is dropped and the run goes on with one room fewer. A room's
            // number and its index in the list therefore need not match.
            engine::LogError("Load Room: fail {}", room->m_RoomNumber);
            continue;
        }
        // Only the file name and folder come from the map; the remaining values are the row's own.
        room->m_FileName = map->m_FileName;
        room->m_FilePath = map->m_FilePath;
        m_ListRooms.push_back(room);
    }
}

void GameDataManager::MakeTutorialRooms() {
    const bool merged = GameConfigManager::getInstance().CF_MERGE_TUT_TO_MAIN;
    for (int n = 1; n <= kTutorialRooms; ++n) {
        auto room = std::make_shared<RoomModel>();
        // Counts up from TUT1, so n = 1 gives TUT1 and n = 2 the value after it. The tutorial
        // buckets must stay consecutive in the enum.
        room->m_LevelBucket = static_cast<LevelBucket>(static_cast<int>(LevelBucket::TUT1) + n - 1);
        room->m_FileName = "TUT" + std::to_string(n);
        room->m_FilePath = merged ? kTutorialMergedFolder : kTutorialFolder;
        room->m_RoomNumber = n;
        m_ListRooms.push_back(room);
    }
    // The rooms of world 1 follow only when the tutorial is merged into the main game and not yet
    // finished.
    if (!merged || UserData::GetIsFinishTut()) return;
    // LoadCacheRoomModel_StoryMode reads m_CurWorld and loads nothing for world 0. The world is
    // therefore 1 just for this call and then 0 again, while the stored id becomes 1.
    m_CurWorld = 1;
    LoadCacheRoomModel_StoryMode();
    m_CurWorld = 0;
    m_CurRoomIndex = 0;
    UserData::SaveCurWorldID(1);
    std::vector<std::shared_ptr<RoomModel>> rows;
    auto table = DBHelper::GetListRoomForWorld(1);
    // Starts at the seventh row, so the first six rows of world 1 are not part of the merged run.
    // A shorter table adds no rooms.
    for (size_t i = 6; i < table.size(); ++i)
        if (table[i])
            if (auto room = DBHelper::CreateFromDBRoom(*table[i])) rows.push_back(room);
    ApplyRoomRows(rows);
}

void GameDataManager::LoadNewGameRooms() {
    m_ListRooms.clear();
    if (!m_CurRunModel) m_CurRunModel = std::make_shared<RunModel>();
    // World 0 or an unfinished tutorial leads to the tutorial rooms, whatever the game mode.
    if (m_CurWorld != 0 && UserData::GetIsFinishTut()) {
        std::vector<std::shared_ptr<RoomModel>> rows = TakeRoomRowsForMode();
        if (rows.empty()) {
            engine::LogError("World {} has no rooms; world 1 is played", m_CurWorld);
            m_CurWorld = 1;
            // World 1 is stored before the reset, since in StoryMode the reset takes m_CurWorld
            // from the stored id. The rows are then fetched again with the stacks of world 1.
            UserData::SaveCurWorldID(1);
            ResetData();
            m_CurWorld = 1;
            rows = TakeRoomRowsForMode();
        }
        // Coming from the tutorial, world 1 begins with its second row. The check for an empty
        // list matters because erasing from one is undefined.
        if (m_CurWorld == 1 && isFromTut && !rows.empty()) rows.erase(rows.begin());
        ApplyRoomRows(rows);
    } else {
        MakeTutorialRooms();
    }
    m_CurRoomIndex = 0;
    if (!m_ListRooms.empty()) m_CurMission = m_ListRooms.front();
    m_TotalTimeMission = 0;
    // These two fields are set directly because SaveMission below writes the record only when a
    // living hero is in play, which need not be so while a run is being built.
    m_CurRunModel->cur_room = 0;
    m_CurRunModel->world_id = m_CurWorld;
    SaveMission(false, RoomState::Start, false);
}

// Brings the run record up to date and returns it. Without isForceSave it writes only if
// isClearData is false, the hero is alive and the world is not 0; otherwise the caller gets the
// record as it stood.
std::shared_ptr<RunModel> GameDataManager::SaveMission(bool isClearData, RoomState roomState, bool isForceSave) {
    if (!m_CurRunModel) m_CurRunModel = std::make_shared<RunModel>();
    bool heroAlive = false;
    if (InGameManager* play = InGameManager::instance.Get())
        if (HeroController* hero = play->m_Hero.Get())
            heroAlive = hero->m_HeroDataCurrent && hero->m_HeroDataCurrent->m_HP > 0;
    if (isForceSave || (!isClearData && heroAlive && m_CurWorld != 0)) {
        m_CurRunModel->client_data = GenRunData(roomState);
        m_CurRunModel->cur_room = m_CurRoomIndex;
        m_CurRunModel->world_id = m_CurWorld;
    }
    return m_CurRunModel;
}

// --- the run start on the server ------------------------------------------------------------------------

void GameDataManager::RequestRunStart(const BoolCallback& callback) {
    // A resumed run is not started again on the server, so the callback fires at once, before this
    // call returns.
    if (IS_PLAY_SAVED_MISSION) {
        if (callback) callback(true);
        return;
    }
    if (ScreenLoading* loading = ScreenLoading::getInstance()) loading->AnimShow(false);
    PopupLoading::Show("Loading");
    if (!m_CurRunModel) m_CurRunModel = std::make_shared<RunModel>();
    m_CurRunModel->client_data = GenRunData(RoomState::Start);
    m_CurRunModel->player_info = MakeRunPlayerInfo(RunHero());
    // The start report begins from a new, reset stat change, so nothing from an earlier run is
    // sent. Passing true makes the starting damage and HP come from the hero model.
    m_RunStatChange = std::make_shared<RunModelStatChange>();
    m_RunStatChange->Reset();
    UpdateRunStatChange(true);
    // The reply can arrive after this object is gone. The handle then tests false, where a plain
    // pointer would dangle.
    engine::Handle<GameDataManager> self = this;
    APIService::getInstance().V2_RunRequestStat(
        RunStatus::RunStart, *m_CurRunModel, m_RunStatChange.get(),
        [self, callback](bool ok, int, std::shared_ptr<RunResponse> reply) {
            // The loading displays are taken down before the handle is checked, so they do not
            // stay up when the manager no longer exists.
            if (ScreenLoading* loading = ScreenLoading::getInstance()) loading->AnimHide();
            PopupLoading::Hide();
            if (!self) return;
            std::shared_ptr<RunModel> record;
            if (ok && reply && reply->data) record = reply->data->As<RunModel>();
            if (!record && reply && reply->error_code == ErrorCode::STAMINA_NOT_ENOUGH) {
                // The server holds less stamina than the device showed: a retry would be refused again, so
                // the device takes the server's figures and the player goes back Home.
                APIHelper::LoadPlayerData(nullptr, APIHelper::LoadFailure::CallerShows);
                ErrorMgr::ShowError(reply.get(), [self] {
                    if (self) self->ClearMissionData();
                    SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_HOME);
                });
                return;
            }
            // A record without client data counts as a failure like a missing one. The retry sends
            // the whole request again after a second. The callback is not called for a failed try,
            // only with true after a success.
            if (!record || record->client_data.empty()) {
                ErrorMgr::ShowWithRetry(reply.get(), [self, callback] {
                    PopupLoading::Show("Loading");
                    After(1, true, [self, callback] {
                        if (self) self->RequestRunStart(callback);
                    });
                });
                return;
            }
            // The record is adopted before the callback runs, so the caller already sees the
            // server's room values and rewards.
            self->AdoptServerRecord(record);
            AdoptServerStamina(reply->data->json);
            if (callback) callback(true);
        });
}

void GameDataManager::AdoptServerRecord(const std::shared_ptr<RunModel>& record) {
    // Stops at the shorter list, so a server record with more or fewer rooms than the device built
    // is accepted. Rooms without a counterpart keep their own values.
    for (size_t i = 0; i < record->list_room.size() && i < m_ListRooms.size(); ++i)
        m_ListRooms[i]->CopyValue(&record->list_room[i]);
    if (auto room = CurrentRoom()) m_CurMission = room;
    // ParseGameReward reads m_CurRunModel, so the new record has to be in place first. For a run
    // at room 0 in state Start it finds no finished rooms and leaves the reward empty.
    m_CurRunModel = record;
    m_CurRunModel->Normalize();
    ParseGameReward(false);
    SaveMission(false, RoomState::Start, false);
}

// Wraps RequestRunStart with the loading screen. For a saved run that call returns without
// touching the screen, so the hide in the callback is what ends the show here.
void GameDataManager::DoRequestRunStart(const BoolCallback& callback) {
    if (ScreenLoading* loading = ScreenLoading::getInstance()) loading->AnimShow(false);
    engine::Handle<GameDataManager> self = this;
    RequestRunStart([self, callback](bool ok) {
        if (!self) return;
        if (!ok) {
            ErrorMgr::ShowWithRetry(nullptr, [self, callback] {
                if (self) self->DoRequestRunStart(callback);
            });
            return;
        }
        if (ScreenLoading* loading = ScreenLoading::getInstance()) loading->AnimHide();
        if (callback) callback(true);
    });
}

// --- moving through the rooms ----------------------------------------------------------------------------

int GameDataManager::GetMaxRoom(int) {
    GameDataManager* run = instance.Get();
    if (!run || run->m_ListRooms.empty()) return 0;
    const int count = static_cast<int>(run->m_ListRooms.size());
    // A leading Start room is not counted: 11 rooms that begin with one give 10, and without one
    // 11.
    return run->m_ListRooms.front()->m_LevelBucket == LevelBucket::Start ? count - 1 : count;
}

void GameDataManager::NextRoom(const std::function<void()>& onWorldComplete, const std::function<void()>& onNextRoom) {
    if (m_CurMission) {
        // World 1 keeps the highest room number finished so far; replaying a lower room does not
        // reduce it.
        if (m_CurMission->m_WorldID == 1 &&
            GamePlayerPrefs::GetInt(PREF_INTER_MIN_ROOM, 0) < m_CurMission->m_RoomNumber)
            GamePlayerPrefs::SetInt(PREF_INTER_MIN_ROOM, m_CurMission->m_RoomNumber);
        // Progress is recorded before the index moves, while m_CurMission is still the room just
        // finished.
        UserData::UpdateNextRoom(m_CurMission->m_WorldID, m_CurMission->m_RoomNumber);
    }
    m_CurRoomIndex += 1;
    if (!m_ListRooms.empty() && m_CurRoomIndex < static_cast<int>(m_ListRooms.size())) {
        m_CurMission = m_ListRooms[static_cast<size_t>(m_CurRoomIndex)];
        const int maxRoom = GetMaxRoom();
        // The room is shared with m_ListRooms, so the lowered number stays in the list as well.
        // With a maximum of 10, a room numbered 11 becomes 10.
        if (m_CurMission->m_RoomNumber > maxRoom) m_CurMission->m_RoomNumber = maxRoom;
        try {
            // An exception from the advert check is logged and swallowed, so it cannot keep the
            // player from the next room.
            MediationUtils::CheckShowAdEndRoom(m_CurRoomIndex);
        } catch (const std::exception& e) {
            engine::LogError("Advert check after room {} failed: {}", m_CurRoomIndex, e.what());
        }
        if (onNextRoom) onNextRoom();
        // Reset comes after onNextRoom, so the callback can still read the stat change of the
        // finished room.
        if (m_RunStatChange) m_RunStatChange->Reset();
        return;
    }
    // With no next room the index returns to the last one, so CurrentRoom stays valid. For an
    // empty list, max turns -1 into 0.
    m_CurRoomIndex = std::max(0, static_cast<int>(m_ListRooms.size()) - 1);
    if (onWorldComplete) onWorldComplete();
}

// --- rewards, level and EXP ------------------------------------------------------------------------------

void GameDataManager::CollectRoomReward(const std::function<void()>& onFinish) {
    // Holds its own reference, so the room outlives a change of m_CurMission made by one of the
    // callbacks below.
    std::shared_ptr<RoomModel> room = m_CurMission;
    if (!room) {
        if (onFinish) onFinish();
        return;
    }
    m_AccountEXP += static_cast<float>(room->m_AccountEXP);
    CollectCoin(static_cast<float>(room->m_DropGold));
    float bonus = 0;
    if (InGameManager* play = InGameManager::instance.Get())
        if (HeroController* hero = play->m_Hero.Get())
            if (hero->m_HeroDataCurrent) bonus = hero->m_HeroDataCurrent->m_Stat_BonusEXP;
    // The bonus is a fraction: 0.2 on a room worth 50 gives 60. onFinish is handed on, so it waits
    // until the level-ups caused by this EXP are done.
    CollectInGameEXP((1 + bonus) * static_cast<float>(room->m_InGameEXP), onFinish);
}

void GameDataManager::CollectCoin(float value) {
    m_CoinCollected += value;
    m_CoinCollectedAtRoom += value;
    if (m_OnUpdateCoin) m_OnUpdateCoin(m_CoinCollected);
}

// Adds EXP and starts a level-up when the requirement is met or passed. DoLevelUp calls back in
// with the surplus, so one large gain can raise several levels. onFinish runs once, in the pass
// that stays below the requirement.
void GameDataManager::CollectInGameEXP(float exp, const std::function<void()>& onFinish) {
    m_IsLevelUp = false;
    m_InGameEXP += exp;
    if (m_InGameEXP >= m_EXPToLevelUp) {
        engine::Handle<GameDataManager> self = this;
        After(0.25f, false, [self, onFinish] {
            if (self) self->DoLevelUp(onFinish);
        });
        // The value passed is the EXP still missing, which is zero or negative on this path.
        if (m_OnUpdateEXP) m_OnUpdateEXP(m_EXPToLevelUp - m_InGameEXP);
        return;
    }
    if (onFinish) onFinish();
}

// The EXP is not part of m_InGameEXP until the delay has passed. If the manager is gone by then,
// neither the EXP nor onFinish is handled.
void GameDataManager::CollectInGameEXP(float exp, float delay, const std::function<void()>& onFinish) {
    engine::Handle<GameDataManager> self = this;
    After(delay, false, [self, exp, onFinish] {
        if (self) self->CollectInGameEXP(exp, onFinish);
    });
}

void GameDataManager::DoLevelUp(const std::function<void()>& onFinish) {
    // Both figures are saved first because the lines below overwrite them, and the surplus is
    // worked out from the old requirement.
    const float exp = m_InGameEXP;
    const float requirement = m_EXPToLevelUp;
    m_Level += 1;
    m_GameData = DBHelper::GetGameData();
    GameTracking::TrackCoreLevel(m_GameData.get(), m_Level);
    m_EXPToLevelUp = CalcEXPForLevel(m_Level);
    // The flag stays true until the surplus arrives half a second later, when CollectInGameEXP
    // clears it.
    m_IsLevelUp = true;
    m_InGameEXP = 0;
    if (m_OnLevelUp) m_OnLevelUp(m_Level);
    // With 130 EXP against a requirement of 100, 30 is carried into the new level. The call is
    // made even for a surplus of 0, since onFinish depends on it.
    CollectInGameEXP(exp - requirement, 0.5f, onFinish);
    engine::Handle<GameDataManager> self = this;
    After(0.25f, true, [self] {
        if (self && self->m_OnUpdateEXP) self->m_OnUpdateEXP(0);
    });
}

float GameDataManager::CalcEXPPercent() {
    // Prevents a division by zero. The result is a fraction, so 30 of 120 gives 0.25, and it can
    // reach 1 or more while a level-up is waiting.
    if (m_EXPToLevelUp <= 0) m_EXPToLevelUp = 1;
    return m_InGameEXP / m_EXPToLevelUp;
}

void GameDataManager::CollectOffer(const OfferData& offerData) {
    if (!m_GameReward) m_GameReward = std::make_shared<OfferData>();
    m_GameReward->AddOffer(&offerData);
}

// Rebuilds coins, account EXP and the reward bundle from the run record, replacing the running
// totals instead of adding to them. At the end of a game only end_rewards is used, and coins and
// account EXP stay at 0.
void GameDataManager::ParseGameReward(bool isEndGame) {
    m_GameReward = std::make_shared<OfferData>();
    m_CoinCollected = 0;
    m_AccountEXP = 0;
    if (!m_CurRunModel) m_CurRunModel = std::make_shared<RunModel>();
    for (size_t i = 0; i < m_CurRunModel->list_room.size() && i < m_ListRooms.size(); ++i)
        m_ListRooms[i]->CopyValue(&m_CurRunModel->list_room[i]);
    m_CurRunModel->Normalize();
    std::vector<ItemRewardData> rewards;
    if (isEndGame) {
        rewards = m_CurRunModel->end_rewards;
    } else {
        // In state Start the current room is not finished and does not count. With cur_room 3 the
        // sum covers rooms 0 to 2, and in any other state 0 to 3. For room 0 at Start the loop
        // does not run.
        const int last = m_CurRoomState == RoomState::Start ? m_CurRunModel->cur_room - 1 : m_CurRunModel->cur_room;
        for (int i = 0; i <= last; ++i) {
            const RoomInRunModel* entry = m_CurRunModel->RoomAt(i);
            if (!entry) continue;
            rewards.insert(rewards.end(), entry->rewards.begin(), entry->rewards.end());
            m_CoinCollected += static_cast<float>(entry->drop_gold);
            m_AccountEXP += static_cast<float>(entry->account_exp);
        }
        // Coins picked up in the unfinished room are not in the sum above, so they are added here.
        if (m_CurRoomState == RoomState::Start) m_CoinCollected += m_CoinCollectedAtRoom;
        if (m_OnUpdateCoin) m_OnUpdateCoin(m_CoinCollected);
    }
    auto bundle = OfferData::FromListItemReward(&rewards);
    // m_GameReward is never left null, even when there are no rewards to bundle.
    m_GameReward = bundle ? bundle : std::make_shared<OfferData>();
}

bool GameDataManager::IsPlaySavedMission() {
    GameDataManager* run = instance.Get();
    return run && run->IS_PLAY_SAVED_MISSION;
}

void GameDataManager::SetupEventMode(const std::shared_ptr<DBEvent>& dbEvent, EventDifficult eventDifficult) {
    m_DBEvent = dbEvent;
    m_GameMode = GameMode::Event;
    m_EventDifficult = eventDifficult;
    // A null event still switches the mode to Event. With no record, BucketFolder uses the story
    // folders and TakeRoomRowsForMode finds no rows.
    if (!dbEvent) return;
    m_CurWorld = dbEvent->worldId;
    if (const HeroModel* hero = RunHero())
        if (dbEvent->data && hero->m_ElementType == dbEvent->data->enemy_v)
            m_EventAttackBonus = static_cast<float>(dbEvent->data->v_effect);
    // The code is compared exactly, including case. Any other code leaves m_EventWorldType
    // unchanged.
    const std::string& code = dbEvent->name_code;
    if (code == "MetalDungeon")
        m_EventWorldType = EventWorldType::Iron;
    else if (code == "PoisonDungeon")
        m_EventWorldType = EventWorldType::Toxic;
    else if (code == "IceDungeon")
        m_EventWorldType = EventWorldType::Ice;
    else if (code == "FireDungeon")
        m_EventWorldType = EventWorldType::Fire;
    else if (code == "BossDungeon")
        m_EventWorldType = EventWorldType::Boss;
}

void GameDataManager::CalcEnemyScaleStats() {
    // Both scales start at 1, so a mode without its own scaling, such as StoryMode, keeps enemies
    // at their base values.
    m_EnemyHPScaleStats = 1;
    m_EnemyDMGScaleStats = 1;
    if (m_GameMode == GameMode::Endless) {
        m_Endless_Level = UserData::GetDataInt(UserData::KEY_ENDLESS_LEVEL, 0);
        m_EnemyHPScaleStats = EvaluateScaleFormula("endless_enemy_hp_scale", m_Endless_Level);
        m_EnemyDMGScaleStats = EvaluateScaleFormula("endless_enemy_dmg_scale", m_Endless_Level);
    } else if (m_GameMode == GameMode::Event && m_DBEvent && m_DBEvent->data) {
        const int difficulty = static_cast<int>(m_EventDifficult);
        // The event table holds the increase over the base, so an entry of 0.5 gives a scale of
        // 1.5.
        m_EnemyHPScaleStats = 1 + m_DBEvent->data->HpScaleAt(difficulty);
        m_EnemyDMGScaleStats = 1 + m_DBEvent->data->DmgScaleAt(difficulty);
    }
}

// --- the stat change sent with run requests ----------------------------------------------------------

void GameDataManager::UpdateRunStatChange(bool isStartRun) {
    if (!m_RunStatChange) m_RunStatChange = std::make_shared<RunModelStatChange>();
    RunModelStatChange& stat = *m_RunStatChange;
    const HeroModel* model = RunHero();
    // At the run start the HP reported is the model's own. Later reports switch to the hero's
    // current data, so that stat.hp shows what is left while hp_max still comes from the model.
    const HeroModel* hpSource = model;
    if (isStartRun) {
        if (model) stat.dmg_start = stat.dmg_end = static_cast<int>(model->m_Dmg);
    } else {
        HeroController* hero = InGameManager::instance ? InGameManager::instance->m_Hero.Get() : nullptr;
        if (hero && hero->m_HeroData) {
            stat.dmg_end = static_cast<int>(hero->m_HeroData->m_Dmg);
            stat.dodge = hero->m_HeroData->m_Stat_DodgeChance;
        }
        // Without a hero in play the source becomes null, and stat.hp keeps its earlier value
        // instead of reporting full HP.
        hpSource = hero && hero->m_HeroDataCurrent ? hero->m_HeroDataCurrent.get() : nullptr;
    }
    if (hpSource) stat.hp = static_cast<int>(hpSource->m_HP);
    if (model) stat.hp_max = static_cast<int>(model->m_HP);
    stat.exp = static_cast<int>(m_InGameEXP);
    // Level, EXP and scales come from the manager, so CalcEnemyScaleStats must have run before for
    // the scales to fit the current floor.
    stat.level = m_Level;
    stat.endless_level = m_Endless_Level;
    stat.e_hp_scale = RunModelStatChange::RoundScale(m_EnemyHPScaleStats);
    stat.e_dmg_scale = RunModelStatChange::RoundScale(m_EnemyDMGScaleStats);
    if (model && model->m_Weapon) {
        stat.wp_rate = model->m_Weapon->m_Rate;
        stat.bullet_per_shot = static_cast<float>(model->m_Weapon->m_BulletsPerShot);
    }
    if (model) stat.crit_chance = model->m_CritChance;
    // Every report carries the run's whole list of collected perks: the server keeps the latest list, and
    // a perk picked after a room's report would otherwise be lost to the reset before the next one, so a
    // resumed run would come back without it.
    stat.collect_perks.clear();
    for (const auto& perk : m_ListPerks)
        if (perk) stat.collect_perks.push_back(perk->m_NameCode);
    stat.Normalize();
}

void GameDataManager::AddPerk(const PerkPtr& perk, bool isPassive) {
    PerkRunState::AddPerk(perk, isPassive);
    // Passive and instant perks are not recorded at this point.
    if (perk && !isPassive && !perk->m_IsInstant) RecordCollectedPerk(perk->m_NameCode);
}

// Makes a new perk visible in the pending report at once. UpdateRunStatChange later clears this
// list and rebuilds it from m_ListPerks, so the entry is not sent twice.
void GameDataManager::RecordCollectedPerk(const std::string& nameCode) {
    if (!m_RunStatChange) m_RunStatChange = std::make_shared<RunModelStatChange>();
    m_RunStatChange->collect_perks.push_back(nameCode);
}
