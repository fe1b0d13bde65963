// The composition root: after the game's components are registered and its connections installed, no
// declared connection point is left on its fallback, and the installed ones give the real answers.
#include "GameConnections.h"
#include "GameComponents.h"
#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "engine/core/ConnectionPoint.h"
#include "data/DataEvents.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/GachaTables.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "game/services/ServicesTestEnv.h"
#include "home/HomeLinks.h"
#include "net/APIHelper.h"
#include "run/GameDataManager.h"
#include "run/SceneStoryMode.h"

namespace {

class GameConnectionsTest : public ServicesTestEnv {
protected:
    void SetUp() override {
        ServicesTestEnv::SetUp();
        RegisterGameComponents();
        InstallGameConnections();
    }
    void TearDown() override {
        APIHelper::ResetForTests();
        ServicesTestEnv::TearDown();
    }
};

TEST_F(GameConnectionsTest, EveryDeclaredConnectionPointIsInstalled) {
    std::string missing;
    for (const std::string& name : engine::ConnectionPointBase::NotInstalled()) missing += name + " ";
    EXPECT_EQ(missing, "");
    EXPECT_FALSE(engine::ConnectionPointBase::All().empty());
}

// The segment rule asks whether the player is signed in; the token now lives with the server client, so
// a real sign-in (not a test stand-in) must make a paying player "iap".
TEST_F(GameConnectionsTest, APayingPlayerIsSegmentIapAfterARealSignIn) {
    RemoteDefaults defaults = MyFirebase::LoadDefaultData();
    defaults[MyFirebase::USER_SEGMENT_FILTER()] = R"({"purchase_count": 1, "ad_watched": 2, "level": 6})";
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    DBGameData payer;
    payer.level = 3;
    payer.data = std::make_shared<DBUserProperty>();
    payer.data->purchase_count = 2;
    APIHelper::ClearPlayerToken();
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&payer), "reward");
    APIHelper::SetPlayerToken("p1|dev|session");
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&payer), "iap");
    APIHelper::ClearPlayerToken();
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&payer), "reward");
}

// A jack-pot shot on a mob opens the gambler's box once and adds what it holds to the run's rewards.
TEST_F(GameConnectionsTest, AJackPotDropsTheGamblersBoxIntoTheRun) {
    auto row = std::make_shared<DBGachaBox>();
    row->id = 1;
    row->boxId = "GamblerSealDrop";
    row->item = "Gold";
    row->min = 7;
    row->max = 8;
    row->weight = 1;
    DBHelper::AddNewItem(row);
    engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
    ZombieController* enemy = engine::GameObject::Create("Enemy")->AddComponent<ZombieController>();
    GameDataManager* run = GameDataManager::getInstance();
    run->m_GameReward = std::make_shared<OfferData>();
    ZombieController::s_DropItemOnGambit(*enemy);
    ASSERT_TRUE(run->m_GameReward);
    EXPECT_EQ(run->m_GameReward->gold, 7);
}

// The data layer reads the app's preferences and tuning through its ports once the root has installed
// them: the chosen language and hero, and the endless world.
TEST_F(GameConnectionsTest, TheDataLayerReadsTheAppThroughItsPorts) {
    GamePlayerPrefs::SaveLocalize("vi");
    EXPECT_EQ(DataEvents::LanguageCode()(), "vi");
    DataEvents::SaveChosenHeroId()("hero-7");
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), "hero-7");
    EXPECT_EQ(DataEvents::ChosenHeroId()(), "hero-7");
    EXPECT_EQ(DataEvents::EndlessUnlockWorld()(), GameConfigManager::CF_WORLD_UNLOCK_ENDLESS);
}

}  // namespace
