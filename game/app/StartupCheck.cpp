/*
 * Runs the work due at a game start: it tracks the session, performs the daily reset when the date
 * string changes, then runs the one-time jobs. Stored markers keep finished jobs from repeating,
 * and changes for the server go out through APIHelper or are queued through TaskCreator.
 * ApplicationManager caches server data for other code, and its values reflect the server once
 * TakePlayerData has run.
 */
#include "app/StartupCheck.h"

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "net/APIHelper.h"
#include "rules/GameTracking.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"
#include "services/analytics/CrashReport.h"
#include "services/segments/UserSegmentUtils.h"

namespace Utils {

// Null game data still gets session tracking and the date check, but no property and no jobs. The
// login-day property is sent after CheckNewDay so that it includes today's increment.
void StartupCheck::CheckOnOpenGame() {
    std::shared_ptr<DBGameData> gameData = DBHelper::GetGameData();
    GameTracking::TrackSession(gameData.get());
    CheckNewDay(gameData);
    if (!gameData) return;
    if (gameData->data) {
        MVGameLog::SetFirebaseUserProperty("login_day_count",
                                           std::to_string(gameData->data->login_day_count));
    }
    RunOneTimeJobs();
}

void StartupCheck::CheckNewDay(const std::shared_ptr<DBGameData>& gameData) {
    std::string today = MyUtils::GetTimeFrameNow(24);
    std::string stored = GamePlayerPrefs::GetString(PREF_CURRENT_GAME_DATE, "");
    // The test is for equality, so a date that moved backwards also counts as a new day.
    if (today == stored) return;
    GamePlayerPrefs::SetString(PREF_CURRENT_GAME_DATE, today);
    for (const auto& row : DBHelper::GetListWatchAdReward()) {
        if (row) GamePlayerPrefs::SetInt(PREF_WATCH_ADS_COUNT + row->location, 0);
    }
    if (!gameData) return;
    // Stamina is created at the maximum when it is missing; an existing row is not refilled here.
    if (!gameData->stamina) {
        gameData->stamina = std::make_shared<DBStamina>();
        gameData->stamina->type = 1;
        gameData->stamina->value = GameUtils::GetMaxStamina();
    }
    // An empty stored date means the first recorded day, which adds nothing. With a count of 3 and
    // yesterday's date stored, the count becomes 4, and a second start today returns before this
    // point.
    if (!stored.empty() && gameData->data) gameData->data->login_day_count += 1;
    gameData->daily_reset_time = engine::DateTime::UtcNow();
    DBHelper::SaveGameData(gameData);
    TaskCreator::AddTaskUpdateGameData("session_start", 0);
}

void StartupCheck::RunOneTimeJobs() {
    // The jobs share one try block, so one that throws skips those after it for this start.
    try {
        CheckIDFA();
        CheckPlayerLastConfig();
        UserSegmentUtils::CheckEnterSegmentOffline();
        MigratePlayerUpgrade();
        MigrateFirstDrop();
    } catch (const std::exception& e) {
        engine::LogWarning("start-up jobs stopped: {}", e.what());
    }
}

engine::ConnectionPoint<void(std::function<void(std::string)>)>& StartupCheck::RequestAdvertisingId() {
    // A function-local static is built on the first call, so it is ready even during static
    // initialisation, when the constant below asks for it.
    static engine::ConnectionPoint<void(std::function<void(std::string)>)> point{
        "StartupCheck.RequestAdvertisingId", [](std::function<void(std::string)>) {}};
    return point;
}

namespace {
[[maybe_unused]] const bool kAdvertisingIdListed = (StartupCheck::RequestAdvertisingId(), true);
}  // namespace

// The sent marker is written when the server accepts the id, so until then later starts ask for it
// again. The id reaches SendIDFAToServer through preferences.
void StartupCheck::CheckIDFA() {
    int sent = GamePlayerPrefs::GetInt(PREF_SENT_ADS_ID, 0);
    engine::LogInfo("check ads_id {}", sent > 0);
    if (sent > 0 || !RequestAdvertisingId().IsInstalled()) return;
    RequestAdvertisingId()([](std::string id) {
        engine::LogInfo("ads_id {}", id);
        GamePlayerPrefs::SetString(PREF_ADVERTISING_ID, id);
        SendIDFAToServer();
    });
}

void StartupCheck::SendIDFAToServer() {
    std::string id = GamePlayerPrefs::GetString(PREF_ADVERTISING_ID, "");
    if (id.empty()) return;
    APIHelper::UpdatePlayerData({{"advertisingId", id}}, [](bool ok, int, auto) {
        if (ok) GamePlayerPrefs::SetInt(PREF_SENT_ADS_ID, 1);
    });
}

void StartupCheck::CheckPlayerLastConfig() {
    std::shared_ptr<DBPlayer> player = DBHelper::GetPlayer();
    if (!player || player->uid.empty() || player->last_config == Constants::APP_VERSION_CODE) return;
    player->last_config = Constants::APP_VERSION_CODE;
    APIHelper::UpdatePlayerData({{"last_config", std::to_string(Constants::APP_VERSION_CODE)}}, nullptr);
}

void StartupCheck::MigratePlayerUpgrade() {
    if (GamePlayerPrefs::GetInt(PREF_MIGRATED_PLAYER_UPGRADE, 0) > 0) return;
    for (const auto& row : DBService::getInstance().GetList<DBPlayerUpgrade>()) {
        if (row) TaskCreator::AddTaskPlayerUpgrade(*row);
    }
    // Set after the loop, so an exception halfway leaves the marker unset and the next run queues
    // the rows again.
    GamePlayerPrefs::SetInt(PREF_MIGRATED_PLAYER_UPGRADE, 1);
}

void StartupCheck::MigrateFirstDrop() {
    // The default of -1 separates a value never stored from a stored 0, so migrating a 0 also ends
    // the job.
    if (UserData::GetDataInt("first_drop_finish", -1) >= 0) return;
    int value = GamePlayerPrefs::GetInt(PREF_FIRST_DROP_FINISH, 0);
    engine::LogInfo("First drop migrate {}", value);
    UserData::SetDataInt("first_drop_finish", value);
}

void MigrationMgr::RunMigration() {
    try {
        SetMigrationComplete();
    } catch (const std::exception& e) {
        CrashReport::RecordError(e.what());
    }
}

void MigrationMgr::SetMigrationComplete() {
    GamePlayerPrefs::SetInt(PREF_CLIENT_LAST_VERSION, Constants::APP_VERSION_CODE);
}

}  // namespace Utils

ApplicationManager* ApplicationManager::getInstance() {
    ApplicationManager* manager = SingletonObject::getInstance("ApplicationManager");
    if (manager && !manager->m_LeaderBoardData)
        manager->m_LeaderBoardData = std::make_shared<LeaderBoardModel>();
    return manager;
}

// Returns the first match, or 100 for an unlisted world: with a single entry for world 3 at rate
// 40, world 3 gives 40 and world 4 gives 100.
int ApplicationManager::GetWorldRate(int worldId) const {
    for (const WorldRateModel& model : m_WorldRateRemain) {
        if (model.worldId == worldId) return model.rate;
    }
    return 100;
}

void ApplicationManager::TakePlayerData(const DataServices::API::Response::GearsData& data) {
    if (!data.game_data) return;
    ApplicationManager* manager = getInstance();
    manager->m_GameData = data.game_data;
    if (const auto& props = data.game_data->data) {
        manager->m_PriceEndless = static_cast<float>(props->endless_play_price);
        // A missing list becomes an empty one, so GetWorldRate then answers 100 for every world.
        // When props is null, the previous price and rates stay.
        manager->m_WorldRateRemain = props->world_rate_remain.value_or(std::vector<WorldRateModel>{});
    }
}
