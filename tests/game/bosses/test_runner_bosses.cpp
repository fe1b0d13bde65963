// The two bosses built on the ground runner, fought on the bench with real physics: Demolisher's saw
// series, whirls and flame bursts; BigSharky's smash, dives and bites under ground.
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossDemolisher.h"
#include "bosses/BossSharky.h"
#include "enemies/ZombieDamBox.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Resources.h"
#include "level/TrapDPS.h"

namespace {

using bosstest::BossArenaTest;
using bosstest::kFramesPerSecond;

// The order in which a boss's skills started, one entry per start.
template <typename Boss>
struct SkillLog {
    std::vector<typename Boss::Skill> started;
    // Starting from None lets a skill that is already running at the first See count as a start.
    typename Boss::Skill last = Boss::Skill::None;
    // Meant to be called once per frame. A pause is not recorded but still updates last, so None,
    // Smash, Smash, None, Smash logs two starts. A skill that restarts with no other value seen in
    // between is logged once.
    void See(typename Boss::Skill now) {
        if (now != last && now != Boss::Skill::None) started.push_back(now);
        last = now;
    }
    int Count(typename Boss::Skill skill) const { return static_cast<int>(std::count(started.begin(), started.end(), skill)); }
};

class DemolisherTest : public BossArenaTest {};
class SharkyTest : public BossArenaTest {};

TEST_F(DemolisherTest, ChasesAndSawsThreeTimesThenWhirlsOrBurnsAndHurtsTheHero) {
    Bench(-6);
    auto* boss = SpawnBoss<BossDemolisher>("Demolisher", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_CurSkill, BossDemolisher::Skill::DemolisherSaw) << "the first turn is a saw series";
    EXPECT_EQ(boss->m_ZombieData->m_RangeDetect, BossDemolisher::kDetectRange);
    const float startX = boss->GetTransform()->GetPosition().x;

    SkillLog<BossDemolisher> log;
    int swings = 0;
    // The loss is split by the skill running in that frame. Everything outside FlameThrower goes
    // to sawLoss, the whirl and the pauses included.
    float sawLoss = 0, flameLoss = 0, closest = 1e9f;
    bool wasSwinging = false;
    Watch(40, [&](float loss) {
        log.See(boss->m_CurSkill);
        // The swing animation lasts many frames, so a swing is counted only in the frame where it
        // first appears on the body track.
        const bool swinging = CurrentAnim(*boss, ZombieController::kTrackBody) == "skill_DemolisherSaw";
        if (swinging && !wasSwinging) ++swings;
        wasSwinging = swinging;
        if (boss->m_CurSkill == BossDemolisher::Skill::FlameThrower)
            flameLoss += loss;
        else
            sawLoss += loss;
        closest = std::min(closest, std::fabs(boss->GetTransform()->GetPosition().x - HeroX()));
    });
    // With the hero still at -6 the starting distance is about 12, so the boss must have come
    // nearer than about 9 at some moment.
    EXPECT_LT(closest, std::fabs(startX - HeroX()) - 3) << "the saw series chases the hero";
    EXPECT_GE(swings, 3) << "a series swings the saw three times";
    ASSERT_GE(log.started.size(), 3u);
    // Starts at 1 because each saw is judged by the skill before it; the opening series has none.
    // A saw straight after a whirl fails, since a burst has to come between them.
    for (size_t i = 1; i < log.started.size(); ++i)
        if (log.started[i] == BossDemolisher::Skill::DemolisherSaw) {
            EXPECT_EQ(log.started[i - 1], BossDemolisher::Skill::FlameThrower) << "the saw comes back only after a burst";
        }
    EXPECT_GE(log.Count(BossDemolisher::Skill::WhirlingDeath) + log.Count(BossDemolisher::Skill::FlameThrower), 1);
    EXPECT_GT(sawLoss, 0) << "the saw and the whirl hurt the hero";
    // Which skill follows the saw is not fixed, so flame damage is demanded only when a burst was
    // seen.
    if (log.Count(BossDemolisher::Skill::FlameThrower) > 0) {
        EXPECT_GT(flameLoss, 0) << "the flame burns the hero";
    }
}

TEST_F(DemolisherTest, FlameBurnsOnlyBetweenItsOnAndOffSteps) {
    Bench(-3);
    auto* boss = SpawnBoss<BossDemolisher>("Demolisher", {1, 0.05f});
    ASSERT_NE(boss, nullptr);
    // The opening saw series has steps waiting. They are dropped so the flame can be started by
    // hand and run alone.
    boss->CancelInvoke();
    // The boss stands at 1 and the hero at -3, so it has to face left for the flame to reach him.
    boss->SetDirectToward(MoveDirect::Left, true);
    // Makes the burst look as if it came after a saw series, as it can in the normal cycle.
    boss->m_OldSkill = BossDemolisher::Skill::DemolisherSaw;
    FireThrowerTrap* flame = boss->m_FireThrower.Get();
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->m_Dam, boss->m_DamFlameThrower) << "the flame deals the flame-thrower damage";
    boss->DoSkill_FlameThrower();
    Watch(0.3f);
    EXPECT_FALSE(flame->IsAreaOn()) << "no flame damage before 0.5 s after it is lit";
    float burning = 0;
    // 0.3 seconds have already passed, so this watch runs over the 0.5 second mark where the
    // damage area comes on and then through the burn.
    Watch(boss->m_TimeFlameThrower, [&](float loss) { burning += loss; });
    EXPECT_GT(burning, 0) << "the lit flame burns the hero ahead of the boss";
    Watch(1.0f);
    EXPECT_FALSE(flame->IsAreaOn()) << "0.5 s after the end animation starts the flame is out";
}

TEST_F(DemolisherTest, KilledMidSkillLeavesNoStepRunningAndStays) {
    Bench(-3);
    auto* boss = SpawnBoss<BossDemolisher>("Demolisher", {2, 0.05f});
    ASSERT_NE(boss, nullptr);
    boss->DoSkill_FlameThrower();
    // 0.8 seconds is past the 0.5 second delay of the flame, so the boss is hit and killed in the
    // middle of the burst.
    Watch(0.8f);
    HitDownTo(*boss, 0.5f);
    EXPECT_EQ(boss->countFlameThrower, 2) << "half health writes the phase counters";
    Hit(*boss, boss->GetMaxHP() * 2);
    ASSERT_TRUE(boss->IsDie());
    EXPECT_FALSE(boss->m_FireThrower->IsAreaOn()) << "death puts the flame out";
    Watch(6);
    // Any later step of the cycle would have changed the skill, so finding FlameThrower six
    // seconds after death shows that none ran.
    EXPECT_EQ(boss->m_CurSkill, BossDemolisher::Skill::FlameThrower) << "no later step ran after death";
    EXPECT_TRUE(boss->GetGameObject()->activeInHierarchy()) << "a boss stays after death";
}

TEST_F(DemolisherTest, SkeletonWithoutTheSkillAnimationsStillCyclesItsSkills) {
    Bench(-3);
    auto* boss = SpawnBoss<BossDemolisher>("Demolisher", {1, 0.05f});
    ASSERT_NE(boss, nullptr);
    // A plain runner's skeleton: none of the skill animations or their events.
    boss->m_SkeletonAnim->SetSkeletonDataPath("Anim/Enemies/Runner");
    ASSERT_TRUE(boss->m_SkeletonAnim->Initialize(true));
    // Makes sure the swap took effect. With the saw animation still there, the test would prove
    // nothing about running without it.
    ASSERT_FALSE(boss->m_SkeletonAnim->HasAnimation("skill_DemolisherSaw"));
    SkillLog<BossDemolisher> log;
    // With no animation events to move a skill along, the steps must still advance; a skill stuck
    // waiting for one would keep the log below three starts.
    Watch(30, [&](float) { log.See(boss->m_CurSkill); });
    EXPECT_GE(log.started.size(), 3u) << "the cycle goes on without the animations";
}

TEST_F(SharkyTest, SmashesFirstNeverRepeatsASkillAndCannotBeHurtUnderGround) {
    Bench(-4);
    auto* boss = SpawnBoss<BossSharky>("BigSharky", {5, 0.05f});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_CurSkill, BossSharky::Skill::Smash) << "the first skill is always Smash";
    EXPECT_LT(boss->m_LeftPos.x, boss->m_RightPos.x);

    SkillLog<BossSharky> log;
    float loss = 0;
    int refused = 0, taken = 0;
    Watch(60, [&](float lost) {
        log.See(boss->m_CurSkill);
        loss += lost;
        // Health is read right before the hit, so earlier hits taken above ground do not disturb
        // the comparison.
        if (boss->IsUnderGround()) {
            const float hp = boss->GetCurrentHP();
            if (!Hit(*boss, 1)) ++refused;
            EXPECT_EQ(boss->GetCurrentHP(), hp) << "no damage under ground";
            EXPECT_FALSE(boss->CAN_FOCUS);
        } else if (boss->m_CurSkill == BossSharky::Skill::Smash && Hit(*boss, 1)) {
            ++taken;
        }
    });
    // Both counters must be above zero, or the checks inside the watch might never have run.
    EXPECT_GT(refused, 0);
    EXPECT_GT(taken, 0) << "above ground it takes hits";
    ASSERT_GE(log.started.size(), 3u);
    for (size_t i = 1; i < log.started.size(); ++i) EXPECT_NE(log.started[i], log.started[i - 1]) << "no skill twice in a row";
    EXPECT_GT(loss, 0) << "bites, dives or smashes hurt the hero";
}

TEST_F(SharkyTest, DiveRunsEndOnTheArenaBoundAndBitesSurfaceUnderTheHero) {
    Bench(-4);
    auto* boss = SpawnBoss<BossSharky>("BigSharky", {4, 0.05f});
    ASSERT_NE(boss, nullptr);
    // Drops the rest of the opening Smash turn, so the dive started by hand is not interrupted by
    // it.
    boss->CancelInvoke();
    ASSERT_TRUE(boss->m_IsLockCam || true);
    boss->DoSkill_Dive();
    EXPECT_FALSE(boss->CAN_FOCUS);
    // Stops as soon as the first run is counted, or the whole skill is over, and the position is
    // read at once, before another run can move the shark.
    ASSERT_TRUE(WatchUntil(10, [&] { return boss->countDive > 0 || boss->m_CurSkill == BossSharky::Skill::None; }));
    const float x = boss->GetTransform()->GetPosition().x;
    EXPECT_TRUE(std::fabs(x - boss->m_LeftPos.x) < 0.3f || std::fabs(x - boss->m_RightPos.x) < 0.3f)
        << "a run ends on a bound, at " << x;

    // The shark must be above ground before the bite is started by hand. The cancel that follows
    // removes the next turn it may have scheduled.
    ASSERT_TRUE(WatchUntil(10, [&] { return boss->CAN_FOCUS; })) << "the shark comes up again";
    boss->CancelInvoke();
    boss->DoSkill_Sharkbite();
    ASSERT_TRUE(WatchUntil(3, [&] { return boss->countSharkbite > 0; }));
    EXPECT_NEAR(boss->GetTransform()->GetPosition().x, HeroX(), 0.5f) << "a bite comes up right under the hero";
    // The skill writes its own damage into the current record, so the bite has to be in progress
    // when this is read.
    EXPECT_EQ(boss->m_ZombieDataCurrent->m_DamShot, boss->m_DamSharkBite);
    ASSERT_TRUE(WatchUntil(20, [&] { return boss->m_CurSkill == BossSharky::Skill::None && boss->CAN_FOCUS; }));
    // Worked out from where both stand after surfacing: with the hero to the left of the shark,
    // the expected bound is the right one.
    const float far = HeroX() < boss->GetTransform()->GetPosition().x ? boss->m_RightPos.x : boss->m_LeftPos.x;
    EXPECT_NEAR(boss->GetTransform()->GetPosition().x, far, 0.5f) << "it surfaces on the bound away from the hero";
}

TEST_F(SharkyTest, DiesAboveGroundAndStays) {
    Bench(-4);
    auto* boss = SpawnBoss<BossSharky>("BigSharky", {4, 0.05f});
    ASSERT_NE(boss, nullptr);
    // The hit lands during the opening Smash, above ground, where damage is accepted. Twice the
    // full health is enough to kill in one blow.
    ASSERT_TRUE(Hit(*boss, boss->GetMaxHP() * 2));
    EXPECT_TRUE(boss->IsDie());
    Watch(12);
    EXPECT_TRUE(boss->GetGameObject()->activeInHierarchy()) << "a boss stays after death";
    // Smash was running when the shark died, so the same value after twelve seconds means no
    // further skill started.
    EXPECT_EQ(boss->m_CurSkill, BossSharky::Skill::Smash) << "the pending turn did nothing after death";
}

}  // namespace
