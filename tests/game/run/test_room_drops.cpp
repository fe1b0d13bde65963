// The drops of a story room that only some runs see: an event's shard box on the room it names, up to
// its number of shard runs, and the season-event items of a kill.
#include <gtest/gtest.h>

#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "data/tables/EventTables.h"
#include "data/tables/GachaTables.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieModel.h"
#include "engine/core/GameObject.h"
#include "game/app/AppTestEnv.h"
#include "game/run/PlayerDataFixture.h"
#include "liveops/EventUtils.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "run/RunComponents.h"
#include "run/SceneStoryMode.h"

namespace {

// Checks two kinds of drop that depend on the run: the shard box of an event and the items of a
// season event. SetUp opens the database and seeds the game data before it creates a scene and an
// enemy, and the tests then call the scene's drop methods directly. The event and game mode live
// on the GameDataManager singleton, which outlasts a test, so TearDown resets both.
class RoomDropsTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        OpenDb();
        RegisterRunComponents();
        runtest::SeedGameData();
        run = GameDataManager::getInstance();
        m_Scene = engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
        m_Enemy = engine::GameObject::Create("Enemy")->AddComponent<ZombieController>();
        m_Enemy->m_ZombieData = std::make_shared<ZombieModel>();
    }
    void TearDown() override {
        run->m_GameMode = GameMode::StoryMode;
        run->m_DBEvent = nullptr;
        AppTest::TearDown();
    }

    GameDataManager* run = nullptr;
    SceneStoryMode* m_Scene = nullptr;
    ZombieController* m_Enemy = nullptr;
};

TEST_F(RoomDropsTest, AnEventHandsOutItsShardBoxOnItsRoomUpToItsShardRuns) {
    auto box = std::make_shared<DBGachaBox>();
    box->id = 1;
    box->boxId = "ShardBox";
    box->item = "Gold";
    // The box has a single entry, so the roll has no other choice. Exactly 5 gold is expected, so
    // the upper bound of 6 is not itself drawn.
    box->min = 5;
    box->max = 6;
    box->weight = 1;
    DBHelper::AddNewItem(box);
    auto event = std::make_shared<DBEvent>();
    event->id = 3;
    event->name_code = "ev_shards";
    event->data = std::make_shared<DBEVentData>();
    // The event refers to the box by its boxId text, not by its numeric id.
    event->data->sh_gacha = "ShardBox";
    event->data->maxshe = 1;
    event->data->maxshr = 3;
    run->m_GameMode = GameMode::Event;
    run->m_DBEvent = event;
    m_Scene->m_KilledEnemies = m_Scene->m_RandomEnemyDropItem = 1;
    struct Case {
        int room;
        int gold;
        int shardRuns;
    };
    // Another room gets none; the named room gets the box once; the limit then holds it back.
    for (const Case& c : {Case{4, 0, 0}, Case{3, 5, 1}, Case{3, 0, 1}}) {
        SCOPED_TRACE(c.room);
        run->m_CurMission = std::make_shared<RoomModel>();
        run->m_CurMission->m_RoomNumber = c.room;
        std::shared_ptr<OfferData> roll = m_Scene->CalcItemDropByClient(m_Enemy);
        // A kill without a drop may return null, which counts as 0 gold.
        EXPECT_EQ(roll ? roll->gold : 0, c.gold);
        EXPECT_EQ(EventUtils::GetShardRun(*event), c.shardRuns);
    }
}

TEST_F(RoomDropsTest, SeasonEventItemsDropOnlyWhileTheEventRunsAndTheRoomHasGold) {
    // This path reads the room from the scene's own m_CurMission, whereas the shard test sets the
    // one on the GameDataManager.
    m_Scene->m_CurMission = std::make_shared<RoomModel>();
    m_Scene->m_CurMission->m_DropGold = 10;
    EXPECT_FALSE(m_Scene->DoDropEventItemZombieDie(m_Enemy)) << "no season event";
    DBHelper::GetGameData()->data->bl_tester = 1;  // a season tester sees the event
    EXPECT_TRUE(m_Scene->DoDropEventItemZombieDie(m_Enemy));
    // The season event is still visible at this point, so the refusal comes from the room's gold
    // alone.
    m_Scene->m_CurMission->m_DropGold = 0;
    EXPECT_FALSE(m_Scene->DoDropEventItemZombieDie(m_Enemy)) << "the room's gold is spent";
    EXPECT_FALSE(m_Scene->DoDropEventItemZombieDie(nullptr));
}

}  // namespace
