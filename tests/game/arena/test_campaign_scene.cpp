// The developers' server-less play scene: the hero walks in on its own, the start trigger hands it
// control once, and its death shows the game-over panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/ArenaHarness.h"
#include "game/arena/ShippedDataTest.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "run/DevRunTools.h"
#include "run/GameDataManager.h"

namespace {

// A suite name of its own also gives these tests a scratch folder of their own, since the base
// builds the folder name from it.
class CampaignSceneTest : public arenatest::ShippedDataTest {};

TEST_F(CampaignSceneTest, TheHeroWalksInTakesControlOnceAndItsDeathShowsTheGameOverPanel) {
    arena::ArenaHarness harness(GAME_ASSETS_DIR, m_Data.string());
    // The hero is set on the shared manager before the scene loads; its row comes from the shipped
    // database that the base fixture prepared.
    GameDataManager::getInstance()->m_CurHero = DBHelper::GetHeroByNameCode("Hank");
    ASSERT_TRUE(GameDataManager::getInstance()->m_CurHero);
    ASSERT_TRUE(harness.LoadArena(SceneCampaign::kSceneName));
    auto* scene = engine::FindObjectOfType<SceneCampaign>();
    ASSERT_TRUE(scene);
    HeroController* hero = scene->m_Hero.Get();
    ASSERT_TRUE(hero);
    EXPECT_FALSE(scene->m_IsStartMission);
    EXPECT_FALSE(hero->m_CanControl);
    ASSERT_TRUE(scene->m_UIGameOver);
    EXPECT_FALSE(scene->m_UIGameOver->activeSelf());

    // Kept only for the failure message, to show how far the hero got.
    const float startX = hero->GetTransform()->GetPosition().x;
    // No keys are sent, so the hero has to reach the trigger by itself. The loop stops on the
    // frame the mission starts, or gives up after 600.
    for (int i = 0; i < 600 && !scene->m_IsStartMission; ++i) harness.Frame();
    ASSERT_TRUE(scene->m_IsStartMission) << "the hero walked from " << startX << " to "
                                         << hero->GetTransform()->GetPosition().x;
    EXPECT_TRUE(hero->m_CanControl);
    // The trigger is switched off once used, so it cannot hand over control a second time.
    EXPECT_FALSE(scene->m_TriggerDetectHero->enabled());
    ASSERT_TRUE(scene->m_UIHeroControl);
    EXPECT_TRUE(scene->m_UIHeroControl->activeSelf());

    // The death is called directly, so no enemy is needed; the frames after it give the panel time
    // to appear.
    hero->DoDie();
    harness.Frames(10);
    EXPECT_TRUE(scene->m_UIGameOver->activeSelf());
}

}  // namespace
