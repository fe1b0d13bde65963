// The home scene: the current-world card and the price of a run, starting a mission through the rules
// layer, and the season-end refund of event items.
#include "game/home/HomeTestEnv.h"

#include "data/tables/DBGameData.h"
#include "home/PopupStamina.h"
#include "home/WorldWidgets.h"
#include "rules/TaskCreator.h"

namespace {

class HomeSceneTest : public HomeTestEnv {
protected:
    void SetUp() override {
        HomeTestEnv::SetUp();
        AddWorld(1, 1);
        AddWorld(2, 1000, "endless");
        AddRooms(1, 6);
    }
    SceneHome* MakeScene() {
        engine::GameObject* object = engine::GameObject::Create("Home");
        SceneHome* scene = object->AddComponent<SceneHome>();
        scene->txtStamina = engine::GameObject::Create("price", object->GetTransform())->AddComponent<engine::Text>();
        scene->iconGoldPlay = engine::GameObject::Create("gold", object->GetTransform());
        scene->iconStaminaPlay = engine::GameObject::Create("stamina", object->GetTransform());
        return scene;
    }
};

TEST_F(HomeSceneTest, PlayWithStaminaChargesItAndOpensThePlayScene) {
    m_Game->stamina->value = 12;
    UserData::SaveCurWorldID(1);
    SceneHome* scene = MakeScene();
    scene->DoStartMission();
    EXPECT_EQ(m_Game->stamina->value, 7);
    EXPECT_TRUE(Asked("story_mode"));
    EXPECT_EQ(GameDataManager::getInstance()->m_GameMode, GameMode::StoryMode);
    EXPECT_EQ(GameDataManager::getInstance()->m_CurWorld, 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefs::CLICK_PLAY_COUNT, 0), 1);
}

TEST_F(HomeSceneTest, ShortStaminaTakesTheStaminaRoadAndChargesNothing) {
    m_Game->stamina->value = 3;
    UserData::SaveCurWorldID(1);
    SceneHome* scene = MakeScene();
    scene->DoStartMission();
    EXPECT_EQ(m_Game->stamina->value, 3);
    EXPECT_FALSE(Asked("story_mode"));
    ASSERT_NE(PopupStamina::instance.Get(), nullptr);
    EXPECT_FALSE(PopupStamina::instance->GetGameObject()->activeSelf());
}

TEST_F(HomeSceneTest, EndlessCardFallsBackToTheBestWorldUntilEndlessIsPlayable) {
    UserData::SaveCurWorldID(1000);
    SceneHome* scene = MakeScene();
    scene->LoadWorld();
    EXPECT_EQ(UserData::GetCurWorldID(), 1);
    EXPECT_EQ(scene->txtStamina->GetText(), "5");
    EXPECT_TRUE(scene->iconStaminaPlay->activeSelf());
    EXPECT_FALSE(scene->iconGoldPlay->activeSelf());
}

// Winning the last world there is moves the player on to a world without a row: the card and the next
// mission are world 1's, as a run of a world without rooms is.
TEST_F(HomeSceneTest, AWorldWithoutARowFallsBackToWorldOne) {
    AddWorld(3, 2);
    m_Game->stamina->value = 12;
    UserData::SaveCurWorldID(3);
    SceneHome* scene = MakeScene();
    scene->LoadWorld();
    EXPECT_EQ(UserData::GetCurWorldID(), 1);
    EXPECT_EQ(scene->txtStamina->GetText(), "5");
    EXPECT_TRUE(scene->iconStaminaPlay->activeSelf());
    // A later load of the player's data brings the world past the last one back; the start plays world 1.
    UserData::SaveCurWorldID(3);
    scene->DoStartMission();
    EXPECT_TRUE(Asked("story_mode"));
    EXPECT_EQ(GameDataManager::getInstance()->m_CurWorld, 1);
}

TEST_F(HomeSceneTest, EndlessPriceFallsBackWhenTheStoredPriceIsOneOrLess) {
    UserData::SetDataInt(UserData::BEST_WORLD, 9);  // every story world cleared
    UserData::SaveCurWorldID(1000);
    SceneHome* scene = MakeScene();
    for (int stored : {0, 1, 12}) {
        m_Game->data->endless_play_price = stored;
        scene->LoadWorld();
        EXPECT_EQ(scene->txtStamina->GetText(), stored <= 1 ? "5" : "12");
        EXPECT_TRUE(scene->iconGoldPlay->activeSelf());
    }
}

TEST_F(HomeSceneTest, SeasonEndRefundIsSavedSentAndPaidOnce) {
    m_Game->gold = 100;
    auto season = DBHelper::GetSeasonEventData();
    ASSERT_NE(season, nullptr);
    season->event_item = 7;
    size_t sent = m_Net.requests.size();
    EXPECT_EQ(SceneHome::RefundEventItems("refund_event_end"), 7);
    EXPECT_EQ(m_Game->gold, 135);
    EXPECT_EQ(DBHelper::GetSeasonEventData()->event_item, 0);
    // The refund travels to the server as the push's gold change.
    ASSERT_EQ(m_Net.requests.size(), sent + 1);
    auto body = BodyOf(m_Net.requests.back());
    EXPECT_EQ(body["gold_change"], 35);
    // The stored row already holds the refund and the emptied items.
    EXPECT_FALSE(DBHelper::IsGameDataDirty());
    // Nothing is paid a second time.
    EXPECT_EQ(SceneHome::RefundEventItems("refund_event_end"), 0);
    EXPECT_EQ(m_Game->gold, 135);
}

TEST_F(HomeSceneTest, RefundWithoutTheServerWaitsAsThePendingGoldChange) {
    APIHelper::ClearPlayerToken();
    m_Game->gold = 0;
    DBHelper::GetSeasonEventData()->event_item = 4;
    EXPECT_EQ(SceneHome::RefundEventItems("refund_after_event"), 4);
    EXPECT_EQ(m_Game->gold, 20);
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 20);
}

}  // namespace
