// The world map's tabs, its rows built from the tables, picking a world, and the world checks the home
// card relies on.
#include "game/home/HomeTestEnv.h"

#include "app/StartupCheck.h"
#include "app/Toast.h"
#include "net/ReplyRecords.h"
#include "engine/core/SceneManager.h"
#include "home/SceneWorld.h"
#include "home/WorldUtils.h"
#include "home/WorldWidgets.h"
#include "liveops/AchievementUtils.h"

namespace {

// Covers the world map scene and the world rules shared with the home card. SetUp fills the tables
// with a tutorial world, story worlds, an endless world and two achievements before a test loads
// the scene, because the map builds its rows from them. Map tests then go through LoadMap and
// count visible rows under a tab's holder. The remaining tests call WorldUtils or build a single
// card, with progress supplied through UserData.
class WorldMapTest : public HomeTestEnv {
protected:
    void SetUp() override {
        HomeTestEnv::SetUp();
        // The first argument is the row's id and the second its index, and they differ on purpose:
        // the lookups and the saved current world below go by index.
        AddWorld(1, 0);  // the tutorial world is never listed
        AddWorld(2, 1);
        AddWorld(3, 2);
        AddWorld(4, 9);  // above the released worlds
        AddWorld(5, 1000, "endless");
        AddRooms(1, 16);
        AddWorldAchievement(1, 1, 5);
        AddWorldAchievement(2, 1, 10);
    }

    SceneWorld* LoadMap() {
        auto load = engine::SceneManager::Instance().LoadSceneAsync("SceneWorld");
        // Loading is asynchronous, so frames are run until it is done, with a limit of six so that
        // a failed load cannot hang the test. The extra frame afterwards gives the new objects an
        // update before they are read. A null result means the map was not found, and callers
        // check for it.
        for (int frame = 0; frame < 6 && !load->isDone; ++frame) engine::Engine::Instance().Frame(0.02f);
        engine::Engine::Instance().Frame(0.02f);
        return engine::FindObjectOfType<SceneWorld>();
    }

    template <class T>
    static std::vector<T*> RowsUnder(engine::GameObject* holder) {
        std::vector<T*> rows;
        // Inactive children are fetched too and then filtered by their own active flag. That way
        // rows on a hidden page still count, while rows that are switched off themselves do not.
        for (T* row : holder->GetComponentsInChildren<T>(true))
            if (row->GetGameObject()->activeSelf()) rows.push_back(row);
        return rows;
    }
};

TEST_F(WorldMapTest, StoryTabListsWorldsFromOneWithTheirAchievements) {
    SceneWorld* map = LoadMap();
    ASSERT_NE(map, nullptr);
    auto worlds = RowsUnder<ItemWorldAct>(map->worldHolder.Get());
    ASSERT_EQ(worlds.size(), 3u);  // indexes 1, 2 and 9
    EXPECT_EQ(worlds[0]->worldConfig->index, 1);
    EXPECT_FALSE(worlds[0]->img_lock->GetGameObject()->activeSelf());
    EXPECT_TRUE(worlds[1]->img_lock->GetGameObject()->activeSelf());
    // SetUp adds 16 room rows to world 1, yet the length is 15, so the number of rows is one more
    // than the number of rooms shown.
    EXPECT_EQ(worlds[0]->txtLength->GetText(), "LENGTH: 15");
    EXPECT_EQ(RowsUnder<WorldAchievement>(map->worldHolder.Get()).size(), 2u);
    EXPECT_TRUE(map->tabWorld->activeSelf());
    EXPECT_FALSE(map->tabEndless->activeSelf());
}

TEST_F(WorldMapTest, TabsShowOnePageAndBuildItsRows) {
    SceneWorld* map = LoadMap();
    ASSERT_NE(map, nullptr);
    // Tab 0 is the story page shown on load, 1 is endless and 2 is the tower. Opening one must
    // close the page before it.
    map->ClickTab(1);
    EXPECT_FALSE(map->tabWorld->activeSelf());
    EXPECT_TRUE(map->tabEndless->activeSelf());
    auto endless = RowsUnder<ItemWorldAct>(map->endlessHolder.Get());
    ASSERT_EQ(endless.size(), 1u);
    EXPECT_TRUE(endless[0]->img_lock->GetGameObject()->activeSelf());  // best world below the unlock
    map->ClickTab(2);
    EXPECT_TRUE(map->tabTower->activeSelf());
    EXPECT_FALSE(map->tabEndless->activeSelf());
}

TEST_F(WorldMapTest, CollectedAchievementsLeaveTheMap) {
    // Both are completed before the scene loads, since the rows are made during loading. The names
    // join the world index and the target room, matching the two achievements from SetUp.
    AchievementUtils::SetAchievementComplete("world1_room5");
    AchievementUtils::SetAchievementComplete("world1_room10");
    SceneWorld* map = LoadMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(RowsUnder<WorldAchievement>(map->worldHolder.Get()).empty());
}

TEST_F(WorldMapTest, PickingAWorld) {
    SceneWorld* map = LoadMap();
    ASSERT_NE(map, nullptr);
    size_t sent = m_Net.requests.size();
    // Not yet released, then not yet unlocked: a toast each, nothing saved.
    map->OnStartWorld(DBHelper::GetWorldByIndex(9));
    map->OnStartWorld(DBHelper::GetWorldByIndex(2));
    map->OnStartWorld(DBHelper::GetWorldByIndex(1000));
    // The default of -1 is returned only if the key was never written, so this shows that none of
    // the three refused picks saved a world.
    EXPECT_EQ(UserData::GetDataInt(UserData::KEY_CUR_WORLD, -1), -1);
    EXPECT_EQ(m_Net.requests.size(), sent);
    // A playable world becomes the current world and the game data goes to the server.
    map->OnStartWorld(DBHelper::GetWorldByIndex(1));
    EXPECT_EQ(UserData::GetCurWorldID(), 1);
    EXPECT_EQ(m_Net.requests.size(), sent + 1);
}

TEST_F(WorldMapTest, WorldChecksOfTheHomeCard) {
    EXPECT_EQ(WorldUtils::GetRoomCount(1), 15);
    EXPECT_FALSE(WorldUtils::HasGiftButNotReceive());
    // Seven cleared levels reach the target at room 5 but not the one at room 10. There is a gift
    // to collect until room 5 is marked complete, and then none.
    UserData::SetDataInt("World1.Levels", 7);
    EXPECT_TRUE(WorldUtils::HasGiftButNotReceive());
    AchievementUtils::SetAchievementComplete("world1_room5");
    EXPECT_FALSE(WorldUtils::HasGiftButNotReceive());
    // The level line aims at the next target, then at the room count.
    EXPECT_EQ(WorldUtils::GetNextLevel(1, 7, 15), 10);
    EXPECT_EQ(WorldUtils::GetNextLevel(1, 12, 15), 15);
    EXPECT_FALSE(WorldUtils::HasReceiveAllAchievement(*DBHelper::GetWorldByIndex(1)));
    // World 2 has no achievements, and an empty list counts as all received. World 1 still lacks
    // room 10 and gives false.
    EXPECT_TRUE(WorldUtils::HasReceiveAllAchievement(*DBHelper::GetWorldByIndex(2)));
}

TEST_F(WorldMapTest, CardNeverShowsMoreThanTheRoomCount) {
    // The saved progress of 40 is far above the 15 rooms, so the card must cut it down to "15/15".
    UserData::SetDataInt("World1.Levels", 40);
    engine::GameObject* card = engine::GameObject::Create("card");
    ItemWorld* item = card->AddComponent<ItemWorld>();
    item->txtCleared = engine::GameObject::Create("cleared", card->GetTransform())->AddComponent<engine::Text>();
    item->SetWorld(DBHelper::GetWorldByIndex(1));
    EXPECT_EQ(item->txtCleared->GetText(), "Top room cleared 15/15");
}

// The endless card adds the rank only while the season runs, as the server's "timeframe" status says.
TEST_F(WorldMapTest, EndlessCardShowsTheRankWhileTheSeasonRuns) {
    using namespace DataServices::API::Response;
    UserData::SetDataInt(UserData::KEY_ENDLESS_LEVEL, 4);
    auto* board = ApplicationManager::getInstance()->m_LeaderBoardData.get();
    ASSERT_NE(board, nullptr);
    board->m_EndlessTopData = std::make_shared<GetEndlessTopResponse>();
    // The server's rank starts at zero: my_rank 2 is shown as Rank 3.
    board->m_EndlessTopData->data->json = OrderedJson::parse(R"({"my_rank": 2})");
    board->m_EndlessInfoData = std::make_shared<GetEndlessInfoResponse>();
    engine::GameObject* card = engine::GameObject::Create("endless");
    EndlessInfo* info = card->AddComponent<EndlessInfo>();
    info->txtInfo = engine::GameObject::Create("info", card->GetTransform())->AddComponent<engine::Text>();
    struct Case {
        const char* reply;
        const char* shown;
    };
    // The rank data stays the same in all three cases and just the season reply changes. Status 1
    // shows the rank, status 0 hides it, and a reply without "timeframe" is treated like a season
    // that is not running.
    for (const Case& c : {Case{R"({"timeframe": {"timeframe": 3, "status": 1, "remain": 60}})", "Current Floor 4  -  Rank 3"},
                          Case{R"({"timeframe": {"timeframe": 3, "status": 0, "remain": 60}})", "Current Floor 4"},
                          Case{R"({})", "Current Floor 4"}}) {
        // The reply is replaced inside the same response object, so UpdateUI has to read the
        // status afresh on each call instead of keeping an earlier one.
        board->m_EndlessInfoData->data->json = OrderedJson::parse(c.reply);
        info->UpdateUI();
        EXPECT_EQ(info->txtInfo->GetText(), c.shown) << c.reply;
    }
}

}  // namespace
