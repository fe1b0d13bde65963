// The snow-eye ring from its shipped template: the balls it starts with and gains by in-run level, the
// breathing between its radii, following and turning, and its hits on enemies as the balls pass them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyFixture.h"
#include "hero/HeroComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "perks/PerkComponents.h"
#include "perks/PerkSnowEye.h"
#include "run/GameDataManager.h"
#include "weapons/WeaponModel.h"

namespace {

// Zero speeds keep the enemy where it is spawned, so contact depends on the balls' movement alone.
constexpr const char* kStill = R"({"m_Name": "Mob", "m_EnemyNameCode": "poggy_3_0_0", "m_HP": 100,
    "m_EnemyMoveType": 0, "m_MoveSpeed": 0, "m_RunSpeed": 0, "m_CoolDownATK": 100})";

class SnowEyeTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        RegisterHeroComponents();
        RegisterPerkComponents();
        // The shipped folders are copied into the test's own asset directory, so the ring is built
        // from the real template and its tuned values. Changing that template can change the
        // results here.
        for (const char* folder : {"Prefabs/GamePlay/Characters/CommonEffect", "Sprites/Rig"}) {
            const auto to = m_Dir / "assets" / folder;
            std::filesystem::create_directories(to);
            std::filesystem::copy(std::filesystem::path(GAME_ASSETS_DIR) / folder, to,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        // The run is a singleton that outlives a test. Its level decides the ring's first balls,
        // so it is set back to 1 along with the listener.
        GameDataManager* run = GameDataManager::getInstance();
        run->m_Level = 1;
        run->m_OnLevelUp = nullptr;
        // A hero that stands still and does not shoot: 20 damage per second, a third of it per ball hit.
        m_Hero = engine::GameObject::Create("Hero")->AddComponent<HeroController>();
        auto stats = std::make_shared<HeroModel>();
        stats->m_Dmg = 10;
        stats->m_Weapon = std::make_shared<WeaponModel>();
        stats->m_Weapon->m_Rate = 2;
        stats->m_Weapon->m_BulletsPerShot = 1;
        // With the weapon values above, a hit is worth 10 damage x 2 shots per second x 1 bullet x
        // 0.5 = 10.
        stats->m_Stat_SnowEyeDamRate = 0.5f;
        m_Hero->m_HeroDataCurrent = stats;
    }
    void TearDown() override {
        // The ring puts its listener on the shared run. It is cleared so that a later level up
        // cannot call into a ring from a finished test.
        GameDataManager::getInstance()->m_OnLevelUp = nullptr;
        EnemyTest::TearDown();
    }

    // A ring from the template, given the hero, set up on its first frame.
    PerkSnowEye* Ring() {
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/CommonEffect/PerkSnowEye");
        EXPECT_TRUE(prefab);
        if (!prefab) return nullptr;
        auto* ring = engine::Instantiate(prefab)->GetComponent<PerkSnowEye>();
        // Both hero fields must be set before the frame below, since the ring sets itself up in
        // that frame.
        ring->m_Hero = m_Hero;
        ring->m_HeroTransform = m_Hero->GetGameObject();
        engine::Engine::Instance().Frame(0.02f);
        return ring;
    }

    static std::vector<float> Angles(const PerkSnowEye& ring) {
        std::vector<float> angles;
        // An empty slot gives -1, which matches none of the expected angles, so a missing ball
        // shows up as a failed comparison.
        for (const auto& ball : ring.m_SnowBall) angles.push_back(ball ? ball->GetTransform()->GetLocalRotationZ() : -1);
        return angles;
    }

    HeroController* m_Hero = nullptr;
};

TEST_F(SnowEyeTest, TheRingGainsBallsEveryFourLevelsUpToItsMaximum) {
    PerkSnowEye* ring = Ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(Angles(*ring), (std::vector<float>{0, 180}));
    auto& levelUp = GameDataManager::getInstance()->m_OnLevelUp;
    // SetUp cleared this callback, so finding it set shows that the ring subscribed during its
    // first frame.
    ASSERT_TRUE(levelUp) << "the ring does not listen to level ups";
    struct Step {
        int level;
        std::vector<float> angles;
    };
    // The balls are spread evenly, 360 degrees divided by their number, so a gained ball also
    // moves the ones already there. Level 5 gives three at 120 degrees apart and level 9 four at
    // 90. Level 13 adds none.
    for (const Step& s : {Step{2, {0, 180}}, Step{5, {0, 120, 240}}, Step{9, {0, 90, 180, 270}},
                          Step{13, {0, 90, 180, 270}}}) {
        SCOPED_TRACE(s.level);
        levelUp(s.level);
        EXPECT_EQ(Angles(*ring), s.angles);
    }
}

TEST_F(SnowEyeTest, ARingTakenLateStartsWithEveryBallItsLevelGivesAndKeepsThem) {
    GameDataManager::getInstance()->m_Level = 13;
    PerkSnowEye* ring = Ring();
    ASSERT_NE(ring, nullptr);
    // The starting number is two plus one for every four levels after the first: 2 + (13 - 1) / 4
    // = 5. That is above the four at which in-run gains stop, and a later level up must not cut
    // the ring back.
    EXPECT_EQ(ring->m_SnowBall.size(), 5u);
    ring->OnHeroLevelUp(17);
    EXPECT_EQ(ring->m_SnowBall.size(), 5u);
}

TEST_F(SnowEyeTest, TheBallsBreatheBetweenTheRadiiLinearlyOrSmoothly) {
    PerkSnowEye eye;
    eye.m_MinR = 3;
    eye.m_MaxR = 6;
    eye.m_ExpandTime = 4;
    struct Case {
        float time, linear, smooth;
    };
    // The offset runs from 0 to 6 - 3 = 3 in four seconds and back in the next four, so time 6 is
    // halfway home at 1.5. Both modes agree at the ends and midpoints. Only time 1 tells them
    // apart: 0.75 linear against about 0.44 on the cosine curve.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 1.5f, 1.5f}, Case{4, 3, 3}, Case{6, 1.5f, 1.5f}, Case{8, 0, 0},
                          Case{1, 0.75f, 3 * (1 - std::cos(3.14159265f / 4)) / 2}}) {
        SCOPED_TRACE(c.time);
        eye.m_LinerExpand = true;
        EXPECT_NEAR(eye.ExpandOffset(c.time), c.linear, 1e-4f);
        eye.m_LinerExpand = false;
        EXPECT_NEAR(eye.ExpandOffset(c.time), c.smooth, 1e-4f);
    }
    EXPECT_EQ(eye.BallCountForLevel(1), 2);
    // A step of zero must not be used as a divisor. It means no bonus, so level 9 stays at the two
    // base balls.
    eye.m_LevelToGetBonusBall = 0;
    EXPECT_EQ(eye.BallCountForLevel(9), 2) << "no bonus balls without a level step";
}

TEST_F(SnowEyeTest, TheRingFollowsItsHeroTurnsAndMovesItsBallsOut) {
    PerkSnowEye* ring = Ring();
    ASSERT_NE(ring, nullptr);
    m_Hero->GetTransform()->SetPosition({5, 2, 0});
    // The ball's local x is its distance from the centre, because the turning is done by the
    // parents' rotation. It can be compared with the radii directly.
    const float r0 = ring->m_SnowBall.front()->m_Ball->GetTransform()->GetLocalPosition().x;
    EXPECT_NEAR(r0, ring->m_MinR, 0.01f);
    Step(0.5f);
    // The ring's centre rides one unit above the hero: y is 3 for a hero at 2.
    EXPECT_EQ(ring->GetTransform()->GetPosition(), (engine::Vec3{5, 3, 0}));
    EXPECT_NEAR(ring->m_CenterTransform->GetTransform()->GetLocalRotationZ(),
                -ring->m_RotateSpeed * 360 * ring->m_RunTime, 0.01f) << "clockwise turns negative";
    EXPECT_GT(ring->m_SnowBall.front()->m_Ball->GetTransform()->GetLocalPosition().x, r0);
    // The radius and the turn are both worked out from m_RunTime, so they can be checked at any
    // moment without replaying the frames.
    EXPECT_NEAR(ring->m_CurrR, ring->m_MinR + ring->ExpandOffset(ring->m_RunTime), 1e-4f);
}

TEST_F(SnowEyeTest, EveryBallEntryHitsTheEnemyWithTheHerosDpsTimesTheRate) {
    auto prefab = WriteEnemy("Mob", enemytest::EnemyTemplate("ZombieController", kStill));
    ZombieController* right = Spawn(prefab, {2.3f, 0.2f});
    ZombieController* left = Spawn(prefab, {-2.3f, 0.2f});
    ZombieController* dying = Spawn(prefab, {0, 3.6f});
    ASSERT_TRUE(right && left && dying);
    Step(0.3f);
    // The state is set by hand before the ring exists, so no ball can have touched this enemy
    // while it was still alive. Its HP is read next as the value that must not change.
    dying->m_CurrentState = ZombieState::Die;
    const float dyingHP = dying->GetCurrentHP();
    Ring();
    Step(2.5f);
    for (ZombieController* enemy : {right, left}) {
        const float lost = enemy->GetMaxHP() - enemy->GetCurrentHP();
        EXPECT_GE(lost, 10) << "a ball passed without a hit";
        // The number of passes depends on the turning and the frame steps, so it is not fixed
        // here. A loss that is a whole multiple of 10 shows that each entry did full damage once,
        // with no partial or per-frame damage.
        EXPECT_NEAR(std::fmod(lost, 10.0f), 0, 1e-3f) << "each hit is 20 x 0.5";
    }
    EXPECT_EQ(dying->GetCurrentHP(), dyingHP) << "a dying enemy was hit";
}

}  // namespace
