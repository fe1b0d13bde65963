// The run manager's services beyond the run: act indices, world names, event refunds and expiry, the
// current room's offers, the boost a hero is favoured with, the season-event status and the data wipe.
#include <gtest/gtest.h>

#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/EventTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/WorldTables.h"
#include "engine/platform/PreferenceStore.h"
#include "game/app/AppTestEnv.h"
#include "game/run/PlayerDataFixture.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "run/RunComponents.h"

namespace {

// The tests share one run manager, reached through getInstance, and its static hooks. SetUp
// therefore gives the mode, difficulty, event and revive counters known values before each test,
// and TearDown takes the hooks out again.
class RunServicesTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        OpenDb();
        RegisterRunComponents();
        run = GameDataManager::getInstance();
        run->m_GameMode = GameMode::StoryMode;
        run->m_Difficulty = MissionDifficulty::Normal;
        run->m_DBEvent = nullptr;
        run->m_ReviveCount = run->m_ReviveRuby = run->m_ReviveCountByRuby = 0;
        runtest::SeedGameData();
    }
    void TearDown() override {
        // The hooks installed by the tests capture local variables by reference. They must be gone
        // before anything can call them after the test body has returned, or they would write to
        // dead variables.
        GameDataManager::s_CanShowMerchant = nullptr;
        GameDataManager::s_CanShowAdBoost = nullptr;
        GameDataManager::s_CanShowTreasure = nullptr;
        run->m_GameMode = GameMode::StoryMode;
        run->m_DBEvent = nullptr;
        AppTest::TearDown();
    }

    // Builds an event row without storing it. A test decides whether the row is only held by the
    // run, or is also put in the database with DBHelper::AddNewItem, and the difference between
    // the two is what expiry and refunds depend on.
    static std::shared_ptr<DBEvent> EventRow(const std::string& code, int stamina) {
        auto row = std::make_shared<DBEvent>();
        row->id = 7;
        row->name_code = code;
        row->stamina = stamina;
        row->data = std::make_shared<DBEVentData>();
        return row;
    }

    // Sets just the world and the room number, the pair that decides which DBRoom row belongs to
    // the current room.
    void CurrentRoom(int world, int number) {
        run->m_CurMission = std::make_shared<RoomModel>();
        run->m_CurMission->m_WorldID = world;
        run->m_CurMission->m_RoomNumber = number;
    }

    GameDataManager* run = nullptr;
};

// The index is not simply the world: on Normal, world 3 gives 3 but world 4 gives 5 and world 5
// gives 7, and world 2 on Hard gives 6.
TEST_F(RunServicesTest, ActIndexFollowsTheWorldAndTheDifficulty) {
    struct Case {
        int world;
        MissionDifficulty difficulty;
        int index;
    };
    for (const Case& c : {Case{2, MissionDifficulty::Hard, 6}, Case{5, MissionDifficulty::Normal, 7},
                          Case{3, MissionDifficulty::Normal, 3}, Case{4, MissionDifficulty::Normal, 5}}) {
        SCOPED_TRACE(c.world);
        run->m_CurWorld = c.world;
        run->m_Difficulty = c.difficulty;
        EXPECT_EQ(run->GetStoryModeActIndex(), c.index);
        // The form with an act number reads only that number and the run's difficulty.
        run->m_CurWorld = 99;
        // The Normal cases carry the proof: world 3 is passed with 42 and Hard and still gives 3,
        // because the run itself is on Normal. If the 99 left in m_CurWorld were used, the index
        // would no longer match.
        EXPECT_EQ(run->GetStoryModeActIndex(c.world, 42, MissionDifficulty::Hard), c.index);
    }
}

// Worlds 1000, 333 and 444 have fixed names. An ordinary number is appended to "World ", so 7
// becomes "World 7".
TEST_F(RunServicesTest, WorldNamesOfTheSpecialWorldsAndTheNumberedOnes) {
    struct Case {
        int world;
        const char* name;
    };
    for (const Case& c : {Case{1000, "Endless Tower"}, Case{333, "Xmas Story"}, Case{444, "Xmas Endless"},
                          Case{7, "World 7"}}) {
        run->m_CurWorld = c.world;
        EXPECT_EQ(run->GetWorldName(), c.name);
    }
}

TEST_F(RunServicesTest, AnEventRunIsExpiredWhenItsEventIsGoneAndRefundsWhatItCost) {
    // This row is held by the run alone and is not in the database, so a lookup by its name code
    // finds nothing.
    run->m_DBEvent = EventRow("ev_gone", 9);
    run->m_GameMode = GameMode::StoryMode;
    EXPECT_FALSE(run->IsExpiredEvent());  // only event runs expire
    run->m_GameMode = GameMode::Event;
    EXPECT_TRUE(run->IsExpiredEvent());  // no row of that name code is left

    // The refund tuple is ordered as revives used, stamina, rubies spent on revives. The first and
    // last come from the run's own counters, so they are returned whether or not the event still
    // exists.
    run->m_ReviveCount = 2;
    run->m_ReviveRuby = 30;
    EXPECT_EQ(run->GetRefundData(), std::make_tuple(2, 0, 30));  // the row is gone: no stamina back
    DBHelper::AddNewItem(EventRow("ev_gone", 9));
    EXPECT_EQ(run->GetRefundData(), std::make_tuple(2, 9, 30));  // the price is read from the row again
    run->m_DBEvent = nullptr;
    // The row is still stored, but without m_DBEvent there is no name code to find it by, so the
    // stamina part falls back to 0.
    EXPECT_EQ(run->GetRefundData(), std::make_tuple(2, 0, 30));
}

// The path under test runs from the current room's world and number to its DBRoom row, then to the
// installed hook, and the hook's answer comes back to the caller unchanged.
TEST_F(RunServicesTest, TheCurrentRoomsOffersAskTheShopRulesWithItsRow) {
    auto row = std::make_shared<DBRoom>();
    row->id = 40;
    row->worldId = 2;
    row->room_number = 5;
    row->level_bucket = "A";
    DBHelper::AddNewItem(row);
    // Both start values are ones the hooks will not write: the row's id is 40, and "unset" differs
    // from the empty string expected later, so an untouched variable cannot pass for a call.
    int askedRoom = 0;
    std::string askedBoost = "unset";
    GameDataManager::s_CanShowMerchant = [&](const DBRoom& room) {
        askedRoom = room.id;
        return std::pair<bool, std::string>(true, "BlackMarket_1");
    };
    auto boost = std::make_shared<DBAdBoost>();
    GameDataManager::s_CanShowAdBoost = [&](const DBRoom& room, const std::string& favoured) {
        askedRoom = room.id;
        askedBoost = favoured;
        return boost;
    };

    CurrentRoom(2, 5);
    EXPECT_EQ(run->CanShowShop(), std::make_pair(true, std::string("BlackMarket_1")));
    EXPECT_EQ(askedRoom, 40);
    // Cleared again so that the 40 checked next must come from the ad hook and not from the shop
    // call before it.
    askedRoom = 0;
    EXPECT_EQ(run->CanShowAds(), boost);
    EXPECT_EQ(askedRoom, 40);
    EXPECT_EQ(askedBoost, "");  // no hero in play favours no boost

    // A room without a row offers nothing and the rules are not asked.
    askedRoom = 0;
    CurrentRoom(2, 6);
    // The merchant hook would answer true, so a false with an empty name can only come from the
    // lookup that found no row for room 6.
    EXPECT_EQ(run->CanShowShop(), std::make_pair(false, std::string()));
    EXPECT_EQ(run->CanShowAds(), nullptr);
    EXPECT_EQ(askedRoom, 0);
    // Without the shop's rules installed no treasure is offered.
    EXPECT_EQ(GameDataManager::CanShowTreasure(), nullptr);
}

TEST_F(RunServicesTest, ASeasonTesterSeesTheSeasonEventWhateverTheDates) {
    // The flag is static and could still be true from earlier. Starting from false shows that the
    // later true is set by CheckSeasonEvent.
    GameDataManager::_OnSeasonEvent = false;
    EXPECT_NE(run->CheckSeasonEvent(), SeasonEventStats::Available);  // no event info at all
    EXPECT_FALSE(GameDataManager::_OnSeasonEvent);
    EXPECT_FALSE(GameDataManager::CheckSeasonEventAvailable());
    // The tester flag is set on the object GetGameData returns and is not saved, so the check that
    // follows relies on reading that same cached object.
    DBHelper::GetGameData()->data->bl_tester = 1;
    EXPECT_EQ(run->CheckSeasonEvent(), SeasonEventStats::Available);
    EXPECT_TRUE(GameDataManager::_OnSeasonEvent);
    EXPECT_TRUE(GameDataManager::CheckSeasonEventAvailable());
}

TEST_F(RunServicesTest, ClearAllDataWipesThePlayersRowsAndPreferences) {
    engine::PreferenceStore::Instance().SetInt("some_pref", 3);
    // Without a row to begin with, the check at the end would pass even if nothing had been wiped.
    ASSERT_NE(DBHelper::GetGameData(), nullptr);
    GameDataManager::ClearAllData();
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey("some_pref"));
    // Drops the cached rows, so the next GetGameData cannot answer with an object that was loaded
    // before the wipe.
    DBHelper::ClearCache();
    auto left = DBHelper::GetGameData();
    // Either no row at all or a fresh one under another uid is accepted; only a row still carrying
    // "gd-1" fails.
    EXPECT_TRUE(!left || left->uid != "gd-1");
}

}  // namespace
