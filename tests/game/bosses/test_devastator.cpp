// Devastator on the bench: the first turn 2 s after it appears, drums and grenades that land between each
// other and alternate by 3.75 units, drums that ignore the hero and burn on the ground, the shorter burn
// from half health on (its own, not its template's), a grenade series a hit cannot cut short, the saw
// blade's flight to the left edge and back, its skill damages, and nothing after death.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossDevastator.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/TrapDPS.h"

namespace {

using bosstest::BossArenaTest;
using Skill = BossDevastator::Skill;

// Most tests here start a skill by hand and then watch what it leaves in the arena, so they need a
// boss whose own timetable is silent.
class DevastatorTest : public BossArenaTest {
protected:
    // Cancelling the pending calls keeps the first turn from starting by itself and mixing with
    // the skill a test starts. A failed spawn is passed on as null for the caller's ASSERT_NE to
    // report.
    BossDevastator* Boss(float heroX = -8, float bossX = 9) {
        Bench(heroX);
        auto* boss = SpawnBoss<BossDevastator>("Devastator", {bossX, 0.05f});
        if (boss) boss->CancelInvoke();
        return boss;
    }
    // Takes its argument by value, so the caller's list keeps its order.
    static std::vector<float> Sorted(std::vector<float> xs) {
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

TEST_F(DevastatorTest, TheFirstTurnStartsTwoSecondsAfterItAppears) {
    Bench(-8);
    // Spawned directly, since the Boss() helper would cancel the very timer this test measures.
    auto* boss = SpawnBoss<BossDevastator>("Devastator", {9, 0.05f});
    ASSERT_NE(boss, nullptr);
    // The checks at 1.9 s and 2.1 s enclose the 2 s mark from both sides.
    Watch(1.9f);
    EXPECT_EQ(boss->m_CurSkill, Skill::None) << "nothing before 2 s";
    Watch(0.2f);
    EXPECT_NE(boss->m_CurSkill, Skill::None) << "a turn by 2 s";
    EXPECT_FLOAT_EQ(boss->m_ZombieData->m_RangeDetect, BossDevastator::kDetectRange);
}

TEST_F(DevastatorTest, DrumsAndGrenadesLandBetweenEachOtherAndAlternateBy375) {
    auto* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // Expected landings are measured from where the boss really stands. With x = 9 the first turn
    // puts drums at -8.75 and -1.25 and grenades at -5 and 2.5.
    const float x = boss->GetTransform()->GetPosition().x;
    // Two turns in a row: the first lands drums 10.25 and 17.75 to the left, grenades 6.5 and 14; the
    // second swaps them.
    struct Turn {
        float deltaX;
        std::vector<float> drums, grenades;
    };
    // Both lists run from left to right, the farthest landing first, to match the sorted drums.
    // The offset explains the swap: 6.5 + 3.75 = 10.25 and 14 + 3.75 = 17.75.
    const Turn turns[] = {{3.75f, {x - 17.75f, x - 10.25f}, {x - 14, x - 6.5f}},
                          {0, {x - 14, x - 6.5f}, {x - 17.75f, x - 10.25f}}};
    for (const Turn& turn : turns) {
        boss->DoSkill_FuelTank();
        EXPECT_FLOAT_EQ(boss->m_DeltaX, turn.deltaX);
        std::vector<float> drums;
        ASSERT_TRUE(WatchUntil(3, [&] {
            // Rebuilt on every poll, so the list holds just the drums alive at that moment and the
            // wait ends when their number equals the number of spots.
            drums.clear();
            for (DevastatorDrum* drum : Live<DevastatorDrum>())
                if (drum->IS_ALIVE) drums.push_back(drum->m_TargetPos.x);
            return drums.size() == boss->m_ListDrumPos.size();
        })) << "one drum per spot";
        // The search for live objects promises no order, so the positions are sorted before they
        // are compared.
        const std::vector<float> got = Sorted(drums);
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], turn.drums[i], 0.01f) << "drum " << i;
        // Grenade 0 lands nearer the boss than grenade 1, while the list starts with the farther
        // spot; hence the reversed index 1 - k.
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(boss->GrenadeLandingX(k), turn.grenades[1 - k], 0.01f) << "grenade " << k;
        // The rest of this turn is called off and the skill cleared by hand, so the next
        // DoSkill_FuelTank starts from an idle boss.
        boss->CancelInvoke();
        boss->m_CurSkill = Skill::None;
        // Drums still alive from this turn would be counted as the next turn's, so they get time
        // to go.
        Watch(2.5f);
    }
    EXPECT_EQ(boss->m_DamFuelTank, boss->m_ZombieData->m_DamShot * 1.5f) << "the drum fire's damage is the row's";
}

TEST_F(DevastatorTest, ADrumIgnoresTheHeroAndOnlyItsGroundFireHurts) {
    auto* boss = Boss(0, 9);
    ASSERT_NE(boss, nullptr);
    // The throw switches the offset first: 3.75 becomes 0, which gives the nearer pair of drum
    // spots, 6.5 and 14.
    boss->m_DeltaX = 3.75f;  // the next throw lands drum 0 at 6.5 left of the boss
    const float landing = boss->GetTransform()->GetPosition().x - 6.5f;
    m_Hero->GetTransform()->SetPosition({landing, 0.05f, 0});
    boss->DoSkill_FuelTank();
    float lossInFlight = 0, lossInFire = 0;
    bool burning = false;
    // The hero is put back on the landing spot every frame, so he is there both when the drum
    // comes down and while the fire burns.
    Watch(4, [&](float loss) {
        m_Hero->GetTransform()->SetPosition({landing, 0.05f, 0});
        // Set before the loss is booked and not cleared again, so damage in the frame where a fire
        // first shows counts as fire damage.
        burning |= !Live<DevastatorDrumFire>().empty();
        (burning ? lossInFire : lossInFlight) += loss;
    });
    ASSERT_TRUE(burning) << "the drums burst into fire on the ground";
    EXPECT_FLOAT_EQ(lossInFlight, 0) << "a drum passing the hero neither bursts nor hurts";
    EXPECT_GT(lossInFire, 0) << "its fire burns the hero standing in it";
}

TEST_F(DevastatorTest, FromHalfHealthLaterFiresBurnShorterAndAReusedBossBurnsFullAgain) {
    auto* boss = Boss();
    ASSERT_NE(boss, nullptr);
    boss->DoSkill_FuelTank();
    std::vector<DevastatorDrumFire*> early;
    // The assignment inside the condition leaves in early the fires of the poll that reached the
    // full number.
    ASSERT_TRUE(WatchUntil(4, [&] { return (early = Live<DevastatorDrumFire>()).size() == boss->m_ListDrumPos.size(); }));
    // Exactly half health must already count as the second phase.
    HitDownTo(*boss, 0.5f);
    EXPECT_FLOAT_EQ(boss->m_DeltaTimeGrenade, BossDevastator::kGrenadePausePhase2);
    // The burn time is given to a fire when it starts, so the change to the boss must not reach
    // fires already on the ground.
    for (DevastatorDrumFire* fire : early) EXPECT_FLOAT_EQ(fire->m_TimeBurn, 8) << "a burning fire keeps its time";
    boss->CancelInvoke();
    Watch(3);
    boss->DoSkill_FuelTank();
    std::vector<DevastatorDrumFire*> late;
    DevastatorDrumFire* newest = nullptr;
    // Fires of the first throw may still burn, so new ones are told apart by pointer. Those
    // already in late are skipped too, or one fire would be counted on every poll.
    ASSERT_TRUE(WatchUntil(4, [&] {
        for (DevastatorDrumFire* fire : Live<DevastatorDrumFire>())
            if (std::find(early.begin(), early.end(), fire) == early.end() &&
                std::find(late.begin(), late.end(), fire) == late.end()) {
                late.push_back(fire);
                newest = fire;
            }
        return late.size() == boss->m_ListDrumPos.size();
    }));
    for (DevastatorDrumFire* fire : late) EXPECT_FLOAT_EQ(fire->m_TimeBurn, BossDevastator::kBurnPhase2);
    // A fire goes out after its time and is gone 2 s later.
    engine::Handle<DevastatorDrumFire> watched(newest);
    // The checks fall 0.3 s before the end of the burn, 0.3 s after it and 2.5 s after it, around
    // the burn time and the 2 s the burnt-out fire stays.
    Watch(BossDevastator::kBurnPhase2 - 0.3f);
    // The handle turns false when the fire is destroyed, so it is tested before anything is read
    // through it.
    ASSERT_TRUE(watched);
    EXPECT_TRUE(watched->IsBurning());
    Watch(0.6f);
    ASSERT_TRUE(watched);
    EXPECT_FALSE(watched->IsBurning());
    EXPECT_FALSE(watched->m_BeamTrap->IsAreaOn());
    Watch(2.2f);
    EXPECT_FALSE(watched) << "the fire is destroyed 2 s after it goes out";
    // The shorter burn belongs to that fight: a boss taken from its pool again burns the full time.
    boss->ResetData();
    EXPECT_FLOAT_EQ(boss->m_TimeBurn, DevastatorDrumFire::kDefaultBurn);
    EXPECT_FLOAT_EQ(boss->m_DeltaTimeGrenade, 1);
}

TEST_F(DevastatorTest, AHitAtHalfHealthDoesNotCutAGrenadeSeriesShort) {
    auto* boss = Boss();
    ASSERT_NE(boss, nullptr);
    boss->DoSkill_BouncingGrenade();
    // Lets the series get under way, so the drop below half health falls in the middle of it.
    Watch(0.3f);
    HitDownTo(*boss, 0.4f);
    int volleys = 0;
    Skill last = boss->m_CurSkill;
    const bool ended = WatchUntil(12, [&] {
        // Read on each poll before the test for the end, so the value of the frame in which the
        // series closes is the one kept.
        volleys = boss->countBouncingGrenade;
        // The end is the step from BouncingGrenade to None. Watching for None alone would not show
        // that the grenade series was what ended.
        const bool done = last == Skill::BouncingGrenade && boss->m_CurSkill == Skill::None;
        last = boss->m_CurSkill;
        return done;
    });
    ASSERT_TRUE(ended) << "the series ends";
    EXPECT_GE(volleys, 4) << "the second phase throws its own count of volleys";
    // The count is compared with the boss's own target after the phase change, so a series that
    // stopped at the hit would fall short.
    EXPECT_EQ(volleys, boss->numberBouncingGrenade);
}

TEST_F(DevastatorTest, TheSawFliesToTheLeftEdgeWarnsThereAndComesBack) {
    auto* boss = Boss();
    ASSERT_NE(boss, nullptr);
    engine::GameObject* saw = boss->m_SawBlade.Get();
    ASSERT_NE(saw, nullptr);
    // Taken before the throw, as the place the blade has to return to.
    const float rest = saw->GetTransform()->GetPosition().x;
    boss->DoSkill_BouncingSawBlade();
    // The blade hurts through its own damage box, so the skill must have written its damage into
    // that box's data by the time it starts.
    EXPECT_FLOAT_EQ(boss->m_SawDamBox_1->m_ZombieData->m_DamShot, boss->m_DamBouncingSawBlade);
    float leftMost = rest;
    const bool ended = WatchUntil(6, [&] {
        // The turning point is passed in mid-flight, so the smallest x is gathered over the whole
        // skill.
        leftMost = std::min(leftMost, saw->GetTransform()->GetPosition().x);
        return boss->m_CurSkill == Skill::None;
    });
    ASSERT_TRUE(ended);
    EXPECT_NEAR(leftMost, boss->m_LeftCam, 0.3f) << "the blade turns at the left screen edge";
    EXPECT_NEAR(saw->GetTransform()->GetPosition().x, rest, 0.3f) << "and comes back";
    EXPECT_EQ(boss->countBouncingSawBlade, 1);
}

TEST_F(DevastatorTest, KilledMidTurnItThrowsNothingMoreAndStays) {
    auto* boss = Boss();
    ASSERT_NE(boss, nullptr);
    boss->DoSkill_FuelTank();
    // 0.2 s into the turn its later steps are still to come, which is what the death has to stop.
    Watch(0.2f);
    Hit(*boss, boss->GetMaxHP() * 2);
    ASSERT_TRUE(boss->IsDie());
    Watch(6);
    const auto drums = Live<DevastatorDrum>();
    // Spent drums may still be found in the scene, so what is tested is that none of them is
    // alive.
    EXPECT_TRUE(std::none_of(drums.begin(), drums.end(), [](DevastatorDrum* d) { return d->IS_ALIVE; }))
        << "no drum thrown after death";
    // The step that would set the skill back to None belongs to the turn as well, so FuelTank
    // staying in place shows that it did not run.
    EXPECT_EQ(boss->m_CurSkill, Skill::FuelTank) << "no later step ran";
    EXPECT_TRUE(boss->GetGameObject()->activeInHierarchy()) << "a boss stays after death";
}

}  // namespace
