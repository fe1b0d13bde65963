#pragma once
// What runs once per start after the player's data is loaded (session count, the daily reset, the
// login-day counter, one-time jobs and migrations), the mark of the build whose migration has run, and
// the server data that several screens read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/ConnectionPoint.h"
#include "net/ReplyRecords.h"

namespace Utils {

class StartupCheck {
public:
    static constexpr const char* PREF_CURRENT_GAME_DATE = "pref_current_game_date";
    static constexpr const char* PREF_WATCH_ADS_COUNT = "pref_watch_ads_count_";
    static constexpr const char* PREF_SENT_ADS_ID = "pref_sent_ads_id_to_server";
    static constexpr const char* PREF_ADVERTISING_ID = "pref_advertising_id";
    static constexpr const char* PREF_MIGRATED_PLAYER_UPGRADE = "pref_migrated_player_upgrade";
    static constexpr const char* PREF_FIRST_DROP_FINISH = "pref_first_drop_finish";

    static void CheckOnOpenGame();
    static void CheckIDFA();
    static void SendIDFAToServer();
    static void CheckPlayerLastConfig();
    static void MigratePlayerUpgrade();

    // How the device's advertising id is asked for; answers once. Until the attribution service is
    // connected nothing is asked.
    static engine::ConnectionPoint<void(std::function<void(std::string)>)>& RequestAdvertisingId();

private:
    static void CheckNewDay(const std::shared_ptr<DBGameData>& gameData);
    static void RunOneTimeJobs();
    static void MigrateFirstDrop();
};

class MigrationMgr {
public:
    static constexpr const char* PREF_CLIENT_LAST_VERSION = "pref_client_last_version";
    static void RunMigration();
    static void SetMigrationComplete();
};

}  // namespace Utils

// The endless leaderboard as the server last answered it.
struct LeaderBoardModel {
    std::shared_ptr<DataServices::API::Response::GetEndlessInfoResponse> m_EndlessInfoData;
    std::shared_ptr<DataServices::API::Response::GetEndlessTopResponse> m_EndlessTopData;
    std::shared_ptr<DataServices::API::Response::GetRankEndlessResponse> m_EndlessRankData;
};

class ApplicationManager : public SingletonObject<ApplicationManager> {
public:
    std::shared_ptr<LeaderBoardModel> m_LeaderBoardData = std::make_shared<LeaderBoardModel>();
    std::vector<WorldRateModel> m_WorldRateRemain;
    std::shared_ptr<DBGameData> m_GameData = std::make_shared<DBGameData>();
    float m_PriceEndless = 5;

    static ApplicationManager* getInstance();
    int GetWorldRate(int worldId) const;
    // Fills the caches from the server facade's player-data answer.
    static void TakePlayerData(const DataServices::API::Response::GearsData& data);
};
