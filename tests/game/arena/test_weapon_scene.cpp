// The developer weapon scene: the hero starts with the first test gun, hands over to the second once a
// hit takes it below 65 % of its HP, keeps its HP through the change, never stays under 25 %, and keeps
// the second gun for the rest of the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/ArenaHarness.h"
#include "game/arena/ShippedDataTest.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/TestWeaponController.h"
#include "weapons/BulletController.h"
#include "weapons/DamModel.h"

namespace {

class WeaponSceneTest : public arenatest::ShippedDataTest {};

TEST_F(WeaponSceneTest, TwoGunsAlternateByTheHerosHealth) {
    arena::ArenaHarness harness(GAME_ASSETS_DIR, m_Data.string());
    ASSERT_TRUE(harness.LoadArena("TestWeapon"));
    harness.Frames(60);
    auto* test = engine::FindObjectOfType<TestWeaponController>();
    ASSERT_TRUE(test);
    HeroController* hero = engine::FindObjectOfType<HeroController>();
    ASSERT_TRUE(hero && hero->m_CurrentWeapon);
    EXPECT_EQ(hero->m_CurrentWeapon->m_NameCode, test->m_WeaponCode1);
    EXPECT_EQ(test->currentTest, 1);

    const float maxHP = hero->m_HeroData->m_HP;
    struct Hit {
        const char* name;
        float hpAfter;   // share of the maximum the hit leaves
        const std::string& gun;
        float hpShown;  // share of the maximum afterwards
    };
    const Hit hits[] = {
        {"a light hit keeps the first gun", 0.8f, test->m_WeaponCode1, 0.8f},
        {"below 65 %: the second gun, HP kept", 0.6f, test->m_WeaponCode2, 0.6f},
        {"the second gun stays", 0.5f, test->m_WeaponCode2, 0.5f},
        {"never under 25 %", 0.1f, test->m_WeaponCode2, 0.25f},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.name);
        hero->m_HeroDataCurrent->m_HP = maxHP * h.hpAfter;
        test->OnHeroHitted();
        harness.Frames(5);
        ASSERT_TRUE(hero->m_CurrentWeapon);
        EXPECT_EQ(hero->m_CurrentWeapon->m_NameCode, h.gun);
        EXPECT_NEAR(hero->m_HeroDataCurrent->m_HP, maxHP * h.hpShown, 1);
    }
    // The placed enemies draw fire from the gun in hand.
    bool flying = false;
    for (int i = 0; i < 600 && !flying; ++i) {
        harness.Frame();
        for (BulletController* bullet : engine::FindObjectsOfType<BulletController>())
            flying = flying || (bullet->IS_ACTIVE && bullet->m_WeaponData &&
                                bullet->m_WeaponData->m_NameCode == test->m_WeaponCode2);
    }
    EXPECT_TRUE(flying) << "bullets of the second gun in flight";
}

}  // namespace
