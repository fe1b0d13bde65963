// Frank on the bench with real physics: the strict Throw and Punch windows, bombs lobbed from afar while
// it stands, chasing and punching up close, its skill damages, and nothing after its death.
#include <cmath>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossFrank.h"
#include "enemies/Z_Thrower.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

using bosstest::BossArenaTest;
using bosstest::kFramesPerSecond;

// Bombs are what tells the two windows apart from outside, so the fixture adds a count of them to
// the arena.
class FrankTest : public BossArenaTest {
protected:
    // Counts just the bombs with IS_ALIVE set; a burst bomb may still exist as an object.
    static int LiveBombs() {
        int live = 0;
        for (Z_ThrowerBullet* bomb : engine::FindObjectsOfType<Z_ThrowerBullet>())
            if (bomb->IS_ALIVE) ++live;
        return live;
    }
};

TEST_F(FrankTest, ThrowsForSixSecondsThenPunchesForTenStrictlyInTurn) {
    Bench(-8);
    auto* boss = SpawnBoss<BossFrank>("Frank", {8, 0.05f});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_CurSkill, BossFrank::Skill::Throw) << "the first window is always Throw";

    struct Window {
        BossFrank::Skill skill;
        float seconds;
    };
    // Starts with the window that is already running, so the callback can compare with back() from
    // its first frame on.
    std::vector<Window> windows{{boss->m_CurSkill, 0}};
    // Throw and Punch together take 16 s, so 40 s holds two full rounds and part of a third.
    Watch(40, [&](float) {
        if (boss->m_CurSkill != windows.back().skill) windows.push_back({boss->m_CurSkill, 0});
        windows.back().seconds += 1.0f / kFramesPerSecond;
    });
    ASSERT_GE(windows.size(), 4u);
    // The loop leaves out the last window, which the end of the watch may cut short.
    for (size_t i = 0; i + 1 < windows.size(); ++i) {
        const Window& w = windows[i];
        EXPECT_NE(w.skill, BossFrank::Skill::None) << "never between windows";
        if (i + 1 < windows.size()) {
            EXPECT_NE(windows[i + 1].skill, w.skill) << "the windows alternate";
        }
        // The expected length is read from the boss, so this checks that the window keeps to its
        // own setting.
        const float length = w.skill == BossFrank::Skill::Throw ? boss->m_TimeSkill_Throw : boss->m_TimeSkill_Punch;
        // The first window is watched only from the end of the appearance on.
        if (i > 0) {
            EXPECT_NEAR(w.seconds, length, 0.1f) << "window " << i;
        }
    }
}

TEST_F(FrankTest, ThrowStandsAndLobsBombsWithTheThrowDamage) {
    Bench(-1);
    auto* boss = SpawnBoss<BossFrank>("Frank", {7, 0.05f});
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->m_CurSkill, BossFrank::Skill::Throw);
    // The window writes its range and damage into the current data row, which the shared attack
    // code then works from.
    EXPECT_FLOAT_EQ(boss->m_ZombieDataCurrent->m_Range, boss->m_RangeThrow);
    EXPECT_FLOAT_EQ(boss->m_ZombieDataCurrent->m_DamShot, boss->m_DamThrow);
    // Compared with the position at the end, to show that the boss did not walk toward the hero.
    const float startX = boss->GetTransform()->GetPosition().x;
    int mostBombs = 0;
    float heroLoss = 0;
    // A value no real damage has. If no live bomb with data is seen, the comparison below fails
    // instead of passing by chance.
    float bombDamage = -1;
    Watch(5.5f, [&](float loss) {
        heroLoss += loss;
        // Bombs burst on the way, so the highest number seen at once is kept rather than the
        // number at the end.
        mostBombs = std::max(mostBombs, LiveBombs());
        // The damage is read from the bomb's own data, to show that the throw damage really
        // travels with it.
        for (Z_ThrowerBullet* bomb : engine::FindObjectsOfType<Z_ThrowerBullet>())
            if (bomb->IS_ALIVE && bomb->m_ZombieData) bombDamage = bomb->m_ZombieData->m_DamShot;
    });
    EXPECT_LT(std::fabs(boss->GetTransform()->GetPosition().x - startX), 0.3f) << "it stands while throwing";
    EXPECT_GE(mostBombs, 1) << "bombs fly at a hero out of punch reach";
    EXPECT_FLOAT_EQ(bombDamage, boss->m_DamThrow);
    EXPECT_GT(heroLoss, 0) << "the bombs hurt the hero";
}

TEST_F(FrankTest, PunchChasesAndHitsOnlyUpClose) {
    Bench(-6);
    auto* boss = SpawnBoss<BossFrank>("Frank", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    // Stops the window change that is already pending, which would otherwise cut into the Punch
    // window started by hand.
    boss->CancelInvoke();
    // The windows alternate, so with Throw as the last skill the next draw has to give Punch.
    boss->m_OldSkill = BossFrank::Skill::Throw;
    boss->NextSkill();
    ASSERT_EQ(boss->m_CurSkill, BossFrank::Skill::Punch);
    EXPECT_FLOAT_EQ(boss->m_ZombieDataCurrent->m_Range, boss->m_RangePunch);
    EXPECT_FLOAT_EQ(boss->m_ZombieDataCurrent->m_DamShot, boss->m_DamPunch);
    // Hero at -6 and boss at 6 start about 12 units apart, so the chase has to bring the gap below
    // about 7.
    const float startGap = std::fabs(boss->GetTransform()->GetPosition().x - HeroX());
    float closest = startGap, farthestPunch = 0, heroLoss = 0;
    bool wasPunching = false;
    // 9 s stays inside the 10 s Punch window that NextSkill has just opened.
    Watch(9, [&](float loss) {
        heroLoss += loss;
        const float gap = std::fabs(boss->GetTransform()->GetPosition().x - HeroX());
        closest = std::min(closest, gap);
        const bool punching = CurrentAnim(*boss, ZombieController::kTrackAttack) == "punch";
        // The gap is taken on the first frame of a punch. The hero may be moved while the fist is
        // swinging, and that distance says nothing about where the punch was begun.
        if (punching && !wasPunching) farthestPunch = std::max(farthestPunch, gap);
        wasPunching = punching;
    });
    EXPECT_LT(closest, startGap - 5) << "the punch window chases the hero";
    EXPECT_GT(heroLoss, 0) << "the fist hurts the hero";
    EXPECT_LE(farthestPunch, boss->m_RangePunch + 0.5f) << "a punch starts only within its range";
    EXPECT_EQ(LiveBombs(), 0) << "no bombs while punching";
}

TEST_F(FrankTest, ThrowsAtAHeroFarAway) {
    // Hero and boss stand 20 units apart, far more than in the other throwing test, to check the
    // reach of the throw.
    Bench(-10);
    auto* boss = SpawnBoss<BossFrank>("Frank", {10, 0.05f});
    ASSERT_NE(boss, nullptr);
    int mostBombs = 0;
    Watch(5, [&](float) { mostBombs = std::max(mostBombs, LiveBombs()); });
    EXPECT_GE(mostBombs, 1) << "the throw window attacks a hero 20 units away";
}

TEST_F(FrankTest, SkillDamagesComeFromSlamAndFireBreath) {
    Bench(-6);
    auto* boss = SpawnBoss<BossFrank>("Frank", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    // The factors apply to the boss's base shot damage: a value of 10 would give 17.5 for the
    // punch and 15 for the throw.
    const float shot = boss->m_ZombieData->m_DamShot;
    EXPECT_FLOAT_EQ(boss->m_DamPunch, shot * 1.75f) << "the punch takes the Slam row";
    EXPECT_FLOAT_EQ(boss->m_DamThrow, shot * 1.5f) << "the throw takes the FireBreath row";
}

TEST_F(FrankTest, AfterDeathNoWindowFollows) {
    Bench(-8);
    auto* boss = SpawnBoss<BossFrank>("Frank", {8, 0.05f});
    ASSERT_NE(boss, nullptr);
    Watch(1);
    Hit(*boss, boss->GetCurrentHP() + 1);
    ASSERT_TRUE(boss->IsDie());
    // Read after the death, so the test does not depend on which window was running.
    const BossFrank::Skill atDeath = boss->m_CurSkill;
    // Longer than either window, so the change that was pending at death must have come due.
    Watch(12);
    EXPECT_EQ(boss->m_CurSkill, atDeath) << "the delayed window change does nothing after death";
    // Called directly as well, to show that the check for death sits in NextSkill and not just in
    // its timer.
    boss->NextSkill();
    EXPECT_EQ(boss->m_CurSkill, atDeath);
}

}  // namespace
