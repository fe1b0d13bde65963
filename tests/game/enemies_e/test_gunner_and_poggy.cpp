// The shipped patrol gunner and poggy boss on real physics: the gunner walks, waits for a clear line,
// fires its plasma and hurts the hero, keeping one line-of-sight watch while the line is blocked; the
// poggy boss faces the hero while it walks, fires its fan symmetric about the line to the hero, adds its
// homing missile salvo, ignores knockback and starts one volley per due time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies_e/E_ClassPoggy.h"
#include "enemies_e/E_GunController.h"
#include "game/enemies_e/EnemyEFixture.h"

namespace {

float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

class GunnerPoggyTest : public enemyetest::EnemyETest {
protected:
    void SetUp() override {
        EnemyETest::SetUp();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        ResetEngine();
        RegisterAll();
        RegisterHeroComponents();
        RegisterEnemiesEComponents();
        // The seed's rows of the two kinds and their guns.
        enemyetest::Gun rifle;
        rifle.code = "e_gun_1";
        rifle.phase1 = 0.5f;
        rifle.phase2 = 0.3f;
        rifle.phase3 = 0.5f;
        SaveGun(rifle);
        SaveEnemy("gun_1_1_1", "e_gun_1", 2);
        enemyetest::Gun shells;
        shells.code = "e_boss_poggy_1";
        shells.gunType = "Rocket";
        shells.fireType = "RoundShot";
        shells.bullets = 4;
        shells.deltaAngle = 45;
        shells.batches = 1;
        SaveGun(shells);
        enemyetest::Gun missiles;
        missiles.code = "e_boss_poggy_missile";
        missiles.gunType = "Rocket";
        missiles.bullets = 3;
        missiles.deltaTime = 0.3f;
        missiles.homing = true;
        SaveGun(missiles);
        auto data = std::make_shared<DBEnemyData>();
        data->weapon2 = "e_boss_poggy_missile";
        SaveEnemy("poggy_boss_1", "e_boss_poggy_1", 3, data);
        Block("Ground", -30, 30, 0);
    }

    template <typename T>
    T* SpawnShipped(const std::string& code, engine::Vec2 at, HeroController* hero) {
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Enemy/" + code);
        return SpawnFire<T>(prefab, at, hero);
    }
};

TEST_F(GunnerPoggyTest, ThePatrolGunnerFiresItsPlasmaAtTheHeroAndHurtsIt) {
    HeroController* hero = MakeHero(6);
    const float hp = HeroHP(hero);
    auto* gunner = SpawnShipped<E_GunController>("gun_1_1_1", {0, 0.1f}, hero);
    ASSERT_NE(gunner, nullptr);
    EXPECT_TRUE(gunner->IS_ALIVE);
    ASSERT_NE(gunner->m_PrefabBullet, nullptr);
    bool fired = false;
    for (int frame = 0; frame < 300 && HeroHP(hero) >= hp; ++frame) {
        engine::Engine::Instance().Frame(0.02f);
        fired = fired || !LiveBullets().empty();
    }
    EXPECT_TRUE(fired);
    EXPECT_LT(HeroHP(hero), hp);
}

TEST_F(GunnerPoggyTest, ABlockedLineKeepsOneWatchAndTheCooldownWaitsUntilTheLineClears) {
    HeroController* hero = MakeHero(6);
    auto* gunner = SpawnShipped<E_GunController>("gun_1_1_1", {0, 0.1f}, hero);
    ASSERT_NE(gunner, nullptr);
    engine::GameObject* wall = Block("Ground", 3, 3.5f, 6, 6);
    Step(4.0f);
    EXPECT_TRUE(gunner->m_OnAttackSequence);
    EXPECT_FALSE(gunner->m_Attacking);
    EXPECT_TRUE(LiveBullets().empty());
    // Only the one watch of this sequence runs; a blocked line starts no more of them.
    EXPECT_LE(engine::Engine::Instance().LiveRoutines(), 4u);
    engine::Destroy(wall);
    bool attacked = false;
    for (int frame = 0; frame < 60 && !attacked; ++frame) {
        engine::Engine::Instance().Frame(0.02f);
        attacked = gunner->m_Attacking;
    }
    EXPECT_TRUE(attacked);
}

TEST_F(GunnerPoggyTest, ThePoggyBossFansItsShellsAboutTheLineToTheHeroAndAddsItsMissiles) {
    HeroController* hero = MakeHero(-8);
    auto* poggy = SpawnShipped<E_ClassRocketPoggy>("poggy_boss_1", {0, 0.1f}, hero);
    ASSERT_NE(poggy, nullptr);
    ASSERT_NE(poggy->m_PrefabBullet, nullptr);
    std::vector<E_BulletController*> shells;
    for (int frame = 0; frame < 250 && shells.size() < 4; ++frame) {
        engine::Engine::Instance().Frame(0.02f);
        shells.clear();
        for (auto* bullet : LiveBullets())
            if (!bullet->m_BulletData.m_Homing) shells.push_back(bullet);
    }
    ASSERT_EQ(shells.size(), 4u);
    std::vector<float> angles;
    for (auto* shell : shells) angles.push_back(AngleOf(shell->m_MoveDirect.xy()));
    for (float& angle : angles)
        if (angle < 0) angle += 360;
    std::sort(angles.begin(), angles.end());
    // The hero is to the left: 180 degrees, and the fan sits symmetric about it.
    const float expected[] = {112.5f, 157.5f, 202.5f, 247.5f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], expected[i], 1.5f) << i;
    bool missiles = false;
    for (int frame = 0; frame < 200 && !missiles; ++frame) {
        engine::Engine::Instance().Frame(0.02f);
        for (auto* bullet : LiveBullets()) missiles = missiles || bullet->m_BulletData.m_Homing;
    }
    EXPECT_TRUE(missiles);
}

TEST_F(GunnerPoggyTest, ThePoggyBossIgnoresKnockbackAndStartsOneVolleyPerDueTime) {
    HeroController* hero = MakeHero(-8);
    auto* poggy = SpawnShipped<E_ClassRocketPoggy>("poggy_boss_1", {0, 0.1f}, hero);
    ASSERT_NE(poggy, nullptr);
    poggy->DoKnockBack(5, {1, 0});
    EXPECT_FALSE(poggy->IS_KNOCKING_BACK);
    // A volley shows as four new shells in one step.
    std::vector<std::pair<E_BulletController*, int32_t>> seen;
    auto shells = [&seen] {
        int count = 0;
        for (auto* bullet : LiveBullets()) {
            const std::pair<E_BulletController*, int32_t> life{bullet, bullet->m_DamInstanceID};
            if (bullet->m_BulletData.m_Homing || std::find(seen.begin(), seen.end(), life) != seen.end()) continue;
            seen.push_back(life);
            ++count;
        }
        return count;
    };
    int volleys = 0;
    for (int frame = 0; frame < 500; ++frame) {  // 10 s at a 3 s cool-down
        engine::Engine::Instance().Frame(0.02f);
        const int fresh = shells();
        EXPECT_LE(fresh, 4);  // never two volleys in one step
        if (fresh >= 4) ++volleys;
    }
    EXPECT_GE(volleys, 2);
    EXPECT_LE(volleys, 4);
}

}  // namespace
