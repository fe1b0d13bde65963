// The checks of each start (session count, the daily reset, the login-day counter, the one-time jobs)
// and the cache of server data that the meta screens read.
#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/StartupCheck.h"
#include "content/GameUtils.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/RewardTables.h"
#include "game/rules/RulesTestEnv.h"
#include "rules/UserData.h"

namespace {

using Utils::StartupCheck;

constexpr const char* kGameDataPush = "/v2/game_data/update_game_data";
constexpr const char* kPlayerDataPush = "/v2/player/update_player_data";

class StartupCheckTest : public RulesTestEnv {
protected:
    // Prepares a start on which the one-time jobs have nothing to do, so a request or queued task
    // seen in a test comes from the condition which that test sets up.
    void SetUp() override {
        RulesTestEnv::SetUp();
        StartupCheck::RequestAdvertisingId() = nullptr;
        // The one-time jobs are marked done unless a test asks for one of them.
        GamePlayerPrefs::SetInt(StartupCheck::PREF_SENT_ADS_ID, 1);
        GamePlayerPrefs::SetInt(StartupCheck::PREF_MIGRATED_PLAYER_UPGRADE, 1);
        // A stored version equal to the build's means there is no version to push; the version
        // test lowers it to get one.
        DBHelper::GetPlayer()->last_config = Constants::APP_VERSION_CODE;
        // Each advert location gets a table row and a counter of 3, so a reset (0) can be told
        // from an untouched counter (3) and from a missing one (-1).
        for (const char* location : {"popup_ad_boost", "free_gold"}) {
            auto row = std::make_shared<DBWatchAdReward>();
            row->id = ++m_AdRowId;
            row->location = location;
            DBHelper::AddNewItem(row);
            GamePlayerPrefs::SetInt(std::string(StartupCheck::PREF_WATCH_ADS_COUNT) + location, 3);
        }
    }
    void TearDown() override {
        // The hook is static, and a test's lambda may hold references to its own locals, so it
        // must not stay installed after the test.
        StartupCheck::RequestAdvertisingId() = nullptr;
        RulesTestEnv::TearDown();
    }

    static int AdCount(const std::string& location) {
        return GamePlayerPrefs::GetInt(std::string(StartupCheck::PREF_WATCH_ADS_COUNT) + location, -1);
    }
    // The same 24-hour frame text that CheckOnOpenGame stores. Storing it beforehand makes a start
    // count as a repeat on the same day, which skips the daily reset.
    static std::string Today() { return MyUtils::GetTimeFrameNow(24); }
    size_t QueuedTasks(const std::string& name) {
        size_t n = 0;
        // The comparison adds 1 for a matching task and 0 for any other.
        for (const auto& t : AllTasks()) n += t->name_code == name;
        return n;
    }

    int m_AdRowId = 0;
};

TEST_F(StartupCheckTest, DailyResetByStoredDay) {
    struct Case {
        const char* name;
        std::string storedDay;
        bool newDay;
        int loginDaysAfter;
    };
    // A first start is a new day for the resets but not a further login day, so its counter stays
    // 0. Only a change from an earlier stored day raises it to 1.
    const std::vector<Case> cases = {
        {"first start ever", "", true, 0},
        {"same day again", Today(), false, 0},
        {"a later day", "2001010100", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlayerPrefs::SetString(StartupCheck::PREF_CURRENT_GAME_DATE, c.storedDay);
        GamePlayerPrefs::SetInt(std::string(StartupCheck::PREF_WATCH_ADS_COUNT) + "free_gold", 3);
        // The cases run against one database, so the counters and the reset time are put back each
        // time; otherwise the second case would start with a session count of 1 and expect 1 after
        // its own start.
        auto gameData = DBHelper::GetGameData();
        gameData->data->login_day_count = 0;
        gameData->data->session_count = 0;
        gameData->daily_reset_time = engine::DateTime();
        // Requests add up over the cases, so the check below compares with this count: one more
        // push on a new day, none on the same day.
        size_t pushesBefore = RequestsTo(kGameDataPush);
        ReplyGold(static_cast<int>(gameData->gold));

        StartupCheck::CheckOnOpenGame();
        PumpFor(0.02);

        // Fetched again after the start, so the checks read the record that is stored now and not
        // the pointer taken before the call.
        gameData = DBHelper::GetGameData();
        EXPECT_EQ(gameData->data->session_count, 1);  // every start is a session
        EXPECT_EQ(GamePlayerPrefs::GetString(StartupCheck::PREF_CURRENT_GAME_DATE), Today());
        EXPECT_EQ(AdCount("free_gold"), c.newDay ? 0 : 3);
        EXPECT_EQ(gameData->data->login_day_count, c.loginDaysAfter);
        // The reset time was set to the default value above, so it still equals the default
        // exactly when no daily reset ran.
        EXPECT_EQ(gameData->daily_reset_time == engine::DateTime(), !c.newDay);
        // An ASSERT, because the body check below reads the last request and means something only
        // if this start really sent one.
        ASSERT_EQ(RequestsTo(kGameDataPush), pushesBefore + (c.newDay ? 1 : 0));
        if (c.newDay) {
            EXPECT_NE(m_Net.Last().body.find("session_start"), std::string::npos);
        }
        // The same-day case sends no game data push and leaves its prepared reply unused; without
        // this the next case could be answered by it.
        m_Net.replies.clear();
    }
}

TEST_F(StartupCheckTest, NewDayGivesAMissingStaminaRecordAFullBar) {
    // Only the stamina record is removed. The rest of the game data stays, so the start still goes
    // through the daily reset, which has to create the missing record.
    m_Game->stamina.reset();
    DBHelper::SaveGameData(m_Game);
    ReplyGold(0);
    StartupCheck::CheckOnOpenGame();
    auto stamina = DBHelper::GetGameData()->stamina;
    ASSERT_TRUE(stamina);
    EXPECT_EQ(stamina->type, 1);
    EXPECT_EQ(stamina->value, GameUtils::GetMaxStamina());
}

TEST_F(StartupCheckTest, WithoutGameDataOnlyTheAdvertCountersReset) {
    // With no game data there is no session to count and nothing to push. The advert counters and
    // the stored day are preferences, so they are still updated.
    DBHelper::ClearAllPlayerData();
    ASSERT_FALSE(DBHelper::GetGameData());
    // Set back to 0 so that a migration running too early would show up as 1 at the end.
    GamePlayerPrefs::SetInt(StartupCheck::PREF_MIGRATED_PLAYER_UPGRADE, 0);
    StartupCheck::CheckOnOpenGame();
    EXPECT_EQ(AdCount("popup_ad_boost"), 0);
    EXPECT_EQ(GamePlayerPrefs::GetString(StartupCheck::PREF_CURRENT_GAME_DATE), Today());
    EXPECT_TRUE(m_Net.requests.empty());
    // The one-time jobs wait for a start that has game data.
    EXPECT_EQ(GamePlayerPrefs::GetInt(StartupCheck::PREF_MIGRATED_PLAYER_UPGRADE), 0);
}

TEST_F(StartupCheckTest, AdvertisingIdIsSentUntilTheServerTakesIt) {
    // With today already stored, the daily reset sends nothing and the player push is the request
    // to look at.
    GamePlayerPrefs::SetString(StartupCheck::PREF_CURRENT_GAME_DATE, Today());
    GamePlayerPrefs::SetInt(StartupCheck::PREF_SENT_ADS_ID, 0);
    int asked = 0;
    // Stands in for the platform's lookup and answers at once, inside the call. The counter shows
    // how many starts asked for the id.
    StartupCheck::RequestAdvertisingId() = [&asked](std::function<void(std::string)> answer) {
        ++asked;
        answer("ad-id-7");
    };
    // The first answer is a refusal. The id itself is kept in the preferences, but the sent mark
    // stays 0, because that mark follows the server's acceptance and not the sending.
    ReplyRefused(2);
    StartupCheck::CheckOnOpenGame();
    PumpFor(0.02);
    ASSERT_EQ(RequestsTo(kPlayerDataPush), 1u);
    EXPECT_EQ(BodyOf(m_Net.Last()), nlohmann::json({{"advertisingId", "ad-id-7"}}));
    EXPECT_EQ(GamePlayerPrefs::GetString(StartupCheck::PREF_ADVERTISING_ID), "ad-id-7");
    EXPECT_EQ(GamePlayerPrefs::GetInt(StartupCheck::PREF_SENT_ADS_ID), 0);  // refused: tried again next start

    ReplyGold(0);
    StartupCheck::CheckOnOpenGame();
    PumpFor(0.02);
    EXPECT_EQ(GamePlayerPrefs::GetInt(StartupCheck::PREF_SENT_ADS_ID), 1);
    StartupCheck::CheckOnOpenGame();
    // Three starts but two lookups: the refused one and the accepted one. The third start finds
    // the sent mark at 1 and neither asks nor pushes.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(RequestsTo(kPlayerDataPush), 2u);
}

TEST_F(StartupCheckTest, BuildVersionCodeReachesThePlayerRowOnce) {
    GamePlayerPrefs::SetString(StartupCheck::PREF_CURRENT_GAME_DATE, Today());
    // Any value other than the build's code would do; 30 is older than the current one, so the
    // start has to push. The number travels as text in the body, while the row keeps it as an
    // integer.
    DBHelper::GetPlayer()->last_config = 30;
    ReplyGold(0);
    StartupCheck::CheckOnOpenGame();
    ASSERT_EQ(RequestsTo(kPlayerDataPush), 1u);
    EXPECT_EQ(BodyOf(m_Net.Last()),
              nlohmann::json({{"last_config", std::to_string(Constants::APP_VERSION_CODE)}}));
    EXPECT_EQ(DBHelper::GetPlayer()->last_config, Constants::APP_VERSION_CODE);
    // The row now holds the build's code, so a second start finds no difference and the request
    // count stays at 1.
    StartupCheck::CheckOnOpenGame();
    EXPECT_EQ(RequestsTo(kPlayerDataPush), 1u);
}

TEST_F(StartupCheckTest, TalentRowsAreQueuedOncePerDevice) {
    GamePlayerPrefs::SetString(StartupCheck::PREF_CURRENT_GAME_DATE, Today());
    // Reopens the one-time job that SetUp marked as done.
    GamePlayerPrefs::SetInt(StartupCheck::PREF_MIGRATED_PLAYER_UPGRADE, 0);
    for (const char* name : {"atk", "hp"}) {
        auto row = std::make_shared<DBPlayerUpgrade>();
        row->uid = std::string("up-") + name;
        row->upgrade_name = name;
        row->level = 2;
        DBHelper::AddNewItem(row);
    }
    StartupCheck::CheckOnOpenGame();
    // One task per talent row, so two rows give two tasks. The mark is set in the same start,
    // which keeps the next start from queuing them again and making four.
    EXPECT_EQ(QueuedTasks(TaskConstant::TASK_UPDATE_PLAYER_UPGRADE), 2u);
    EXPECT_EQ(GamePlayerPrefs::GetInt(StartupCheck::PREF_MIGRATED_PLAYER_UPGRADE), 1);
    StartupCheck::CheckOnOpenGame();
    EXPECT_EQ(QueuedTasks(TaskConstant::TASK_UPDATE_PLAYER_UPGRADE), 2u);
}

TEST_F(StartupCheckTest, FirstDropFlagIsCopiedOnlyWhileAbsent) {
    GamePlayerPrefs::SetString(StartupCheck::PREF_CURRENT_GAME_DATE, Today());
    // Starts from an explicit 0, because a copied 0 must count as present. The default of -1 in
    // the reads below would show that nothing had been copied.
    GamePlayerPrefs::SetInt(StartupCheck::PREF_FIRST_DROP_FINISH, 0);
    StartupCheck::CheckOnOpenGame();
    EXPECT_EQ(UserData::GetDataInt("first_drop_finish", -1), 0);
    // Copied once (even as 0): a later preference value is not taken.
    GamePlayerPrefs::SetInt(StartupCheck::PREF_FIRST_DROP_FINISH, 1);
    StartupCheck::CheckOnOpenGame();
    EXPECT_EQ(UserData::GetDataInt("first_drop_finish", -1), 0);
}

TEST_F(StartupCheckTest, MigrationMarkIsTheBuildsVersionCode) {
    Utils::MigrationMgr::RunMigration();
    EXPECT_EQ(GamePlayerPrefs::GetInt(Utils::MigrationMgr::PREF_CLIENT_LAST_VERSION),
              Constants::APP_VERSION_CODE);
}

class ApplicationManagerTest : public RulesTestEnv {
protected:
    void SetUp() override {
        RulesTestEnv::SetUp();
        // Each test starts from a manager that no earlier answer has filled.
        ApplicationManager::instance.Reset();
    }
};

TEST_F(ApplicationManagerTest, WorldRateIsTheFirstEntryOfItsWorldElseAHundred) {
    ApplicationManager* manager = ApplicationManager::getInstance();
    ASSERT_TRUE(manager);
    // World 2 is listed twice on purpose: the search stops at its first entry and gives 80, not
    // 10. World 9 has no entry and gets 100, as does world 2 once the list is empty.
    manager->m_WorldRateRemain = {{2, 80}, {3, 40}, {2, 10}};
    EXPECT_EQ(manager->GetWorldRate(2), 80);
    EXPECT_EQ(manager->GetWorldRate(3), 40);
    EXPECT_EQ(manager->GetWorldRate(9), 100);
    manager->m_WorldRateRemain.clear();
    EXPECT_EQ(manager->GetWorldRate(2), 100);
}

TEST_F(ApplicationManagerTest, StartsEmptyAndKeepsItsLeaderboardModel) {
    ApplicationManager* manager = ApplicationManager::getInstance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager, ApplicationManager::getInstance());
    EXPECT_FLOAT_EQ(manager->m_PriceEndless, 5);
    EXPECT_TRUE(manager->m_WorldRateRemain.empty());
    ASSERT_TRUE(manager->m_GameData);
    // Drops the model on the living manager. The next getInstance call has to supply one again, so
    // callers can use the pointer without a check of their own.
    manager->m_LeaderBoardData.reset();
    ASSERT_TRUE(ApplicationManager::getInstance()->m_LeaderBoardData);
}

TEST_F(ApplicationManagerTest, PlayerDataLoadFillsTheCaches) {
    // The API layer reaches the manager through this hook, so it must be set before the load for
    // the answer to fill the caches.
    APIHelper::GetHooks().onPlayerDataLoaded = &ApplicationManager::TakePlayerData;
    m_Net.Reply(200, R"({"success":1,"data":{"game_data":{"uid":"gd-1","gold":77,"level":4,
        "data":{"endless_play_price":9,"world_rate_remain":[{"worldId":2,"rate":60}]}}}})");
    Answer<DataServices::API::Response::LoadAllGearsResponse> answer;
    APIHelper::LoadPlayerData(answer.Callback());
    ASSERT_TRUE(answer.Wait());
    ASSERT_TRUE(answer.ok);
    ApplicationManager* manager = ApplicationManager::getInstance();
    // The values differ from the starting ones: price 9 against 5, and rate 60 against the
    // fallback of 100, so a match proves that the answer was taken over.
    EXPECT_EQ(manager->m_GameData->gold, 77);
    EXPECT_FLOAT_EQ(manager->m_PriceEndless, 9);
    EXPECT_EQ(manager->GetWorldRate(2), 60);
}

}  // namespace
