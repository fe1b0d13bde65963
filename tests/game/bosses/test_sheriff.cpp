// Sheriff on the bench: the draw that never repeats a skill, the dashes that stop at the arena's bounds,
// the seven-shot volley, the egg rain with its ground warnings, its skill damages, and nothing after death.
#include <cmath>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossSheriff.h"
#include "enemies/Z_Gunner.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/ProjectileTraps.h"

namespace {

using bosstest::BossArenaTest;
using Skill = BossSheriff::Skill;

// Each test benches the hero to the left, spawns the boss at x 6, and either lets it draw skills
// by itself or forces one through Start. The lambdas given to Watch and WatchUntil sample the
// boss's public fields and the scene while time runs, and the checks afterwards work on what they
// collected. Start has to come after SpawnBoss, because it cancels what the boss has pending at
// that moment.
class SheriffTest : public BossArenaTest {
protected:
    // Adds each object's activeInHierarchy as 0 or 1, so an object switched off through a parent
    // does not count.
    template <typename T>
    static int Active() {
        int n = 0;
        for (T* thing : engine::FindObjectsOfType<T>()) n += thing->GetGameObject()->activeInHierarchy();
        return n;
    }
    // Starts `skill` by hand, with nothing else pending.
    static void Start(BossSheriff& boss, Skill skill) {
        // Cancelled before DoSkill, not after, so that timers the forced skill sets up for itself
        // survive.
        boss.CancelInvoke();
        boss.m_LastSkill = Skill::None;
        boss.DoSkill(skill);
    }
};

TEST_F(SheriffTest, TheDrawNeverRepeatsTheLastSkill) {
    Bench(-6);
    auto* boss = SpawnBoss<BossSheriff>("Sheriff", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    std::vector<Skill> started;
    Skill last = Skill::None;
    Watch(60, [&](float) {
        if (boss->m_LastSkill != last) started.push_back(boss->m_LastSkill);
        last = boss->m_LastSkill;
    });
    ASSERT_GE(started.size(), 3u);
    for (size_t i = 1; i < started.size(); ++i) EXPECT_NE(started[i], started[i - 1]) << "draw " << i;
}

TEST_F(SheriffTest, DashesStopAtTheBoundsAndHurtTheHero) {
    Bench(-4);
    auto* boss = SpawnBoss<BossSheriff>("Sheriff", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    boss->m_IsLockCam = true;
    Start(*boss, Skill::WoodPicking);
    // Read before a single frame has run, so the skill must write its damage as it starts, not at
    // the first contact.
    EXPECT_FLOAT_EQ(boss->m_ZombieDataCurrent->m_DamShot, boss->m_DamWoodPicking);
    // The starting extremes lie far outside the arena, so the first sample replaces both: at x 6
    // each becomes 6.
    float loss = 0, leftMost = 1e9f, rightMost = -1e9f;
    // The extremes are updated before the return, so the frame that ends the series still counts.
    const bool ended = WatchUntil(20, [&] {
        const float x = boss->GetTransform()->GetPosition().x;
        leftMost = std::min(leftMost, x);
        rightMost = std::max(rightMost, x);
        return boss->m_CurSkill == Skill::None;
    });
    Watch(0.1f, [&](float l) { loss += l; });
    ASSERT_TRUE(ended) << "a dash series ends";
    EXPECT_GE(leftMost, boss->m_LeftPos.x - 0.3f) << "no dash passes the left bound";
    EXPECT_LE(rightMost, boss->m_RightPos.x + 0.3f) << "no dash passes the right bound";
    // Together with the left bound check, this pins the furthest dash between 0.3 beyond the bound
    // and 2 short of it.
    EXPECT_LT(leftMost, boss->m_LeftPos.x + 2) << "the dashes reach the bound toward the hero";
}

TEST_F(SheriffTest, Rulo6FiresSevenTimesThenEnds) {
    Bench(-6);
    auto* boss = SpawnBoss<BossSheriff>("Sheriff", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    Start(*boss, Skill::Rulo6);
    // Each loop step either counts one up or, the last, resets the count.
    int loops = 0, lastCount = boss->countRulo6;
    bool markerSeen = false;
    const bool ended = WatchUntil(15, [&] {
        if (boss->countRulo6 != lastCount) ++loops;
        lastCount = boss->countRulo6;
        // Latched with |=, since the marker may hide again before the skill ends and one visible
        // frame is enough.
        markerSeen |= boss->m_AnimLockTarget->GetGameObject()->activeSelf();
        return boss->m_CurSkill == Skill::None;
    });
    ASSERT_TRUE(ended);
    // The marker gets a tenth of a second to hide, so it need not vanish in the very frame the
    // skill clears.
    Watch(0.1f);
    // With numberRulo6 at 6, the count changes six times going from 0 to 6, and the reset is the
    // seventh change.
    EXPECT_EQ(loops, boss->numberRulo6 + 1) << "the loop plays seven times";
    EXPECT_TRUE(markerSeen) << "the lock-on marker shows during the volley";
    EXPECT_FALSE(boss->m_AnimLockTarget->GetGameObject()->activeSelf()) << "and hides after it";
}

TEST_F(SheriffTest, EggsRainWhileAirborneEachWithAGroundWarning) {
    Bench(-6);
    auto* boss = SpawnBoss<BossSheriff>("Sheriff", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    Start(*boss, Skill::FireInTheEgg);
    int mostEggs = 0, mostWarnings = 0;
    // Far below any ground height, so the height check fails if no warning was ever found.
    float warningY = -100;
    Watch(3, [&](float) {
        // Keeps the highest number seen at once, not a total, so two eggs must be in play in the
        // same frame.
        mostEggs = std::max(mostEggs, Active<ZombieBomb>());
        mostWarnings = std::max(mostWarnings, Active<WarningBomb>());
        for (WarningBomb* w : engine::FindObjectsOfType<WarningBomb>()) warningY = w->GetTransform()->GetPosition().y;
    });
    EXPECT_GE(mostEggs, 2) << "eggs drop every 0.25 s in the air";
    EXPECT_GE(mostWarnings, 1);
    EXPECT_NEAR(warningY, boss->m_FirstPos.y, 0.01f) << "warnings sit at the height where the fight began";
    // Still true after the three seconds, so no other skill has overwritten the current shot
    // damage meanwhile.
    EXPECT_FLOAT_EQ(boss->m_ZombieDataCurrent->m_DamShot, boss->m_DamFireInTheEgg);
}

TEST_F(SheriffTest, KilledMidJumpItDropsNoMoreEggs) {
    Bench(-6);
    auto* boss = SpawnBoss<BossSheriff>("Sheriff", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    Start(*boss, Skill::FireInTheEgg);
    // The boss is spawned at y 0.05, so a height above 2 means it is well into the jump when it is
    // killed.
    ASSERT_TRUE(WatchUntil(3, [&] { return boss->GetTransform()->GetPosition().y > 2; }));
    Hit(*boss, boss->GetCurrentHP() + 1);
    ASSERT_TRUE(boss->IsDie());
    Watch(0.5f);
    const int eggs = Active<ZombieBomb>();
    // At one egg every 0.25 s, 0.6 s would bring at least two more if the rain went on.
    Watch(0.6f);
    // At most, not equal, because eggs already falling may be gone by the second count.
    EXPECT_LE(Active<ZombieBomb>(), eggs) << "no egg drops after death";
}

TEST_F(SheriffTest, SkillDamagesComeFromTheirRows) {
    Bench(-6);
    auto* boss = SpawnBoss<BossSheriff>("Sheriff", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    // Taken from m_ZombieData, because a skill overwrites m_DamShot in m_ZombieDataCurrent when it
    // starts.
    const float shot = boss->m_ZombieData->m_DamShot;
    struct Row {
        const char* name;
        float actual, multiplier;
    };
    // With a shot damage of 10, the three rows expect 10, 20 and 15.
    for (const Row& row : {Row{"Rulo6", boss->m_DamRulo6, 1}, Row{"WoodPicking", boss->m_DamWoodPicking, 2},
                           Row{"FireInTheEgg", boss->m_DamFireInTheEgg, 1.5f}})
        EXPECT_FLOAT_EQ(row.actual, shot * row.multiplier) << row.name;
}

}  // namespace
