// Destroyer on the bench: the strict bullet and laser phases with their pauses, the sweeping beam drawn
// from where the gun points now, no shots outside the bullet phase, and the beam dark at death.
#include <cmath>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossDestroyer.h"
#include "enemies/Z_Gunner.h"
#include "enemies_e/LaserBoss.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/LaserBeamController.h"

namespace {

using bosstest::BossArenaTest;
using bosstest::kFramesPerSecond;
using Phase = BossDestroyer::AttackPhase;

// Bench, SpawnBoss, Watch, WatchUntil and Hit come from the base class; this fixture adds the
// bullet count that the firing test compares before and after a shot.
class DestroyerTest : public BossArenaTest {
protected:
    static int LiveBullets() {
        int live = 0;
        // IS_ALIVE is added as 0 or 1, so a bullet object that is found but already spent does not
        // count.
        for (Z_GunnerBullet* bullet : engine::FindObjectsOfType<Z_GunnerBullet>()) live += bullet->IS_ALIVE;
        return live;
    }
};

TEST_F(DestroyerTest, BulletSixPauseTwoLaserNinePauseTwoInTurn) {
    Bench(-6);
    auto* boss = SpawnBoss<BossDestroyer>("Destroyer", {6, 4});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_CurPhase, Phase::Bullet) << "the first phase is always the bullet phase";
    struct Span {
        Phase phase;
        float seconds;
    };
    // Seeded with the current phase at zero seconds, so back() is valid in the first callback.
    std::vector<Span> spans{{boss->m_CurPhase, 0}};
    // The five expected spans add up to 6 + 2 + 9 + 2 + 6 = 25 s, so 30 s leaves time for the
    // fifth one to end and have its length checked.
    Watch(30, [&](float) {
        // The new span is opened before the frame's time is added, so the frame of the change
        // counts toward the new phase.
        if (boss->m_CurPhase != spans.back().phase) spans.push_back({boss->m_CurPhase, 0});
        spans.back().seconds += 1.0f / kFramesPerSecond;
    });
    const std::vector<std::pair<Phase, float>> expected = {
        {Phase::Bullet, 6}, {Phase::None, 2}, {Phase::Laser, 9}, {Phase::None, 2}, {Phase::Bullet, 6}};
    ASSERT_GE(spans.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(spans[i].phase, expected[i].first) << "span " << i;
        // A span has its full length only once another has followed it; the last one may be cut
        // off by the end of the watch.
        if (i + 1 < spans.size()) {
            EXPECT_NEAR(spans[i].seconds, expected[i].second, 0.1f) << "span " << i;
        }
    }
    EXPECT_EQ(boss->m_CountPhaseLaser, 1);
}

TEST_F(DestroyerTest, BeamComesOnWithinASecondAndFollowsTheSweep) {
    Bench(-6);
    auto* boss = SpawnBoss<BossDestroyer>("Destroyer", {6, 4});
    ASSERT_NE(boss, nullptr);
    LaserBoss* beam = boss->m_LaserBeam.Get();
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->m_Dam, boss->m_DamLaser);
    EXPECT_FLOAT_EQ(beam->m_BulletData.m_Dam, boss->m_DamLaser) << "the beam's tick deals the laser damage";
    // Bullet phase and pause take 6 + 2 = 8 s, which leaves one second of slack.
    ASSERT_TRUE(WatchUntil(9, [&] { return boss->m_CurPhase == Phase::Laser; }));
    EXPECT_FALSE(beam->m_IsOn);
    float onAfter = 0;
    ASSERT_TRUE(WatchUntil(1.2f, [&] {
        onAfter += 1.0f / kFramesPerSecond;
        return beam->m_IsOn;
    }));
    EXPECT_LE(onAfter, BossDestroyer::kBeamOnAfter + 0.05f);
    LaserBeamController* drawn = beam->m_LaserBeam.Get();
    ASSERT_NE(drawn, nullptr);
    // Kept by value, so the later positions are measured from one fixed point while the controller
    // moves its own.
    const engine::Vec3 firstEnd = drawn->m_EndPos;
    float moved = 0;
    Watch(1.5f, [&](float) {
        // The largest distance counts, not the last, because a sweep may end near where it began.
        moved = std::max(moved, (drawn->m_EndPos - firstEnd).Length());
        const engine::Vec3 end = beam->m_EndPos->GetTransform()->GetPosition();
        // The drawn line ends where the beam's end transform is, or short of it where the ground stops it.
        EXPECT_LE((drawn->m_EndPos.xy() - drawn->m_StartPos.xy()).Length(),
                  (end.xy() - drawn->m_StartPos.xy()).Length() + 0.01f);
    });
    EXPECT_GT(moved, 1) << "the drawn beam follows the sweep";
}

TEST_F(DestroyerTest, FireOutsideTheBulletPhaseShootsNothing) {
    Bench(-6);
    auto* boss = SpawnBoss<BossDestroyer>("Destroyer", {6, 4});
    ASSERT_NE(boss, nullptr);
    for (Phase phase : {Phase::None, Phase::Laser}) {
        Watch(1);
        // Counted just before the forced phase. Bullets already flying may burst meanwhile, so the
        // count may fall but must not rise.
        const int before = LiveBullets();
        boss->m_CurPhase = phase;
        boss->OnFire();
        Watch(0.3f);
        EXPECT_LE(LiveBullets(), before) << "phase " << static_cast<int>(phase);
    }
    // The same call in the right phase must add bullets; without this half the test would also
    // pass if OnFire did nothing at all.
    boss->m_CurPhase = Phase::Bullet;
    const int before = LiveBullets();
    boss->OnFire();
    Watch(0.3f);
    EXPECT_GT(LiveBullets(), before) << "the bullet phase fires a burst";
}

TEST_F(DestroyerTest, DyingInTheLaserPhaseSwitchesTheBeamOffAtOnce) {
    Bench(-6);
    auto* boss = SpawnBoss<BossDestroyer>("Destroyer", {6, 4});
    ASSERT_NE(boss, nullptr);
    // 6 s of bullets, 2 s of pause and at most about a second until the beam comes on fit into 10
    // s.
    ASSERT_TRUE(WatchUntil(10, [&] { return boss->m_LaserBeam->m_IsOn; }));
    Hit(*boss, boss->GetCurrentHP() + 1);
    ASSERT_TRUE(boss->IsDie());
    // No frame runs between the hit and this check, so the death itself has to switch the beam
    // off, not a later update.
    EXPECT_FALSE(boss->m_LaserBeam->m_IsOn);
    // 12 s outlasts a whole laser phase and the pause after it, 9 + 2 = 11 s, so a phase change
    // still pending at death would have come due.
    Watch(12);
    EXPECT_FALSE(boss->m_LaserBeam->m_IsOn) << "no later phase switches it on again";
    EXPECT_EQ(boss->m_CountPhaseLaser, 1);
}

TEST_F(DestroyerTest, LaserDamageComesFromTheLaserRow) {
    Bench(-6);
    auto* boss = SpawnBoss<BossDestroyer>("Destroyer", {6, 4});
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->m_DamLaser, boss->m_ZombieData->m_DamShot * 2);
}

}  // namespace
