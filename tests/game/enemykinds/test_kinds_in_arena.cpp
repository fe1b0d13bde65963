// Every enemy kind of this round, spawned by name in the "TestEnemy" bench against the real hero: it
// appears, moves as its kind moves, attacks on its cycle, takes the hero's damage and dies back to its
// pool. The bench's own spawn points are removed first, so each case meets one enemy alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "game/arena/EmptyBenchFixture.h"
#include "arena/TestEnemyDirector.h"
#include "bench/ArenaHarness.h"
#include "enemies/ItemChest.h"
#include "enemies/Z_Dog.h"
#include "enemies/Z_Runner.h"
#include "enemies/Z_DragonFly.h"
#include "enemies/Z_Flyer.h"
#include "enemies/Z_Shielder.h"
#include "enemies/Z_SmallKinds.h"
#include "enemies/Z_Thrower.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "weapons/DamModel.h"

namespace {

using benchtest::kPlentyHP;

// Objects put back in a pool still exist but are inactive, so the hierarchy check has to come
// before `alive` is asked; otherwise used shots would be counted.
template <typename T>
int LiveOf(const std::function<bool(T&)>& alive) {
    int count = 0;
    for (T* object : engine::FindObjectsOfType<T>())
        if (object->GetGameObject()->activeInHierarchy() && alive(*object)) ++count;
    return count;
}

// Several gunner kinds share this bullet class, so the template's name tells their shots apart. A
// part of the name is enough, which lets through names with something added.
int LiveBullets(const std::string& templateName) {
    return LiveOf<Z_GunnerBullet>([&](Z_GunnerBullet& b) {
        return b.IS_ALIVE && b.GetGameObject()->GetName().find(templateName) != std::string::npos;
    });
}

// IS_ALIVE is not asked here, unlike for bullets: a thrown bomb counts as long as its object is
// active.
int LiveThrown(const std::string& templateName) {
    return LiveOf<Z_ThrowerBullet>([&](Z_ThrowerBullet& b) {
        return b.GetGameObject()->GetName().find(templateName) != std::string::npos;
    });
}

// Counts live dropped bombs of every kind derived from ZombieBomb, whatever their template, so a
// case relies on its one enemy being the sole source of them.
int LiveDropped() {
    return LiveOf<ZombieBomb>([](ZombieBomb& b) { return b.IS_ALIVE; });
}

// A case opens a bench, spawns one enemy through SpawnAlive, watches it frame by frame through
// RunUntil and mostly ends in ShotDownAndPooled. Cases that go through several kinds open a new
// bench for each.
class KindsInArenaTest : public benchtest::EmptyBench<> {
protected:
    // A fresh bench with the hero ready and none of the bench's own enemies.
    void Bench() { OpenBench(); }

    // Facing -1 looks left, toward a hero standing to the left of the spawn point. The result is
    // null when the spawn fails or the enemy is of another class, so callers assert on it.
    template <typename T>
    T* SpawnAlive(const std::string& code, engine::Vec2 at, int facing = -1) {
        ZombieController* enemy = arena::ArenaHarness::Director()->SpawnEnemyByName(code, at, 0, facing);
        EXPECT_NE(enemy, nullptr) << code;
        if (!enemy) return nullptr;
        // At most 240 frames, four seconds at 60 a second. The hit points are raised only after
        // this wait, and the raised amount is the mark ShotDownAndPooled compares against later.
        for (int i = 0; i < 60 * 4 && !enemy->IS_APPEAR_FINISH; ++i) m_Arena->Frame();
        EXPECT_TRUE(enemy->IS_ALIVE) << code << " appears";
        EXPECT_TRUE(enemy->IS_APPEAR_FINISH) << code << " finishes appearing";
        // Plenty of hit points: the hero's gun hurts it without killing it while the case watches.
        if (enemy->m_ZombieDataCurrent) enemy->m_ZombieDataCurrent->m_HP = kPlentyHP;
        auto* kind = dynamic_cast<T*>(enemy);
        EXPECT_NE(kind, nullptr) << code << " is built from its kind";
        return kind;
    }

    // Runs up to `seconds`, stopping once `done` answers true; true when it did.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            m_Arena->Frame();
            if (done()) return true;
        }
        return false;
    }

    float HeroX() const { return m_Hero->GetTransform()->GetPosition().x; }
    // Only the horizontal distance counts, so a flyer's height does not enter into it.
    static float DistanceTo(ZombieController& enemy, float x) {
        return std::fabs(enemy.GetTransform()->GetPosition().x - x);
    }

    // The hero's gun takes hit points off; a killing blow sends it back to its pool after its wait.
    void ShotDownAndPooled(ZombieController& enemy, const std::string& code) {
        // The first drop below kPlentyHP proves that the hero's own gun hit, within six seconds.
        // Only then does the test deal a blow of its own.
        RunUntil(6, [&] { return enemy.GetCurrentHP() < kPlentyHP || enemy.IsDie(); });
        EXPECT_TRUE(enemy.IsDie() || enemy.GetCurrentHP() < kPlentyHP) << code << " takes the hero's damage";
        if (!enemy.IsDie()) {
            DamModel blow;
            // Twice the raised hit points, so one blow kills however little the gun has taken off
            // before.
            blow.m_Dam = 2 * kPlentyHP;
            blow.m_DamType = DamType::Bullet;
            blow.m_InstanceID = 900000;
            enemy.DoHitted(blow);
        }
        EXPECT_TRUE(enemy.IsDie()) << code;
        // The body stays for the kind's own waiting time; the added second is slack for the return
        // to the pool.
        RunUntil(enemy.m_TimeWaitDisappear + 1, [&] { return !enemy.GetGameObject()->activeInHierarchy(); });
        EXPECT_FALSE(enemy.GetGameObject()->activeInHierarchy()) << code << " is back in its pool";
    }

};

TEST_F(KindsInArenaTest, FlyChasersHoverThenChaseTheHeroAndTheBatLeavesNoBody) {
    for (const char* code : {"fly_4_0_0", "fly_round_5_0_5"}) {
        SCOPED_TRACE(code);
        Bench();
        // An immortal hero outlasts the whole watch, so the enemy keeps its target and the hero
        // can go on shooting. The cases that measure damage to the hero leave this off.
        m_Hero->IS_IMMORTAL = true;
        auto* flyer = SpawnAlive<EnemyFlyChase>(code, {6, 5});
        ASSERT_NE(flyer, nullptr);
        EXPECT_FLOAT_EQ(flyer->m_RigidBody->gravityScale(), 0) << "no gravity";
        EXPECT_FALSE(flyer->m_PhysicsCollider->enabled()) << "floats through platforms once it has appeared";
        const float before = DistanceTo(*flyer, HeroX());
        bool hovered = false, chased = false, attacked = false;
        // Each flag stays set once it has been true in any frame, since the flyer switches between
        // hanging still and moving. The callback answers false so that all six seconds are
        // watched.
        RunUntil(6, [&] {
            const bool moving = flyer->m_CurState == EnemyFlyChase::State::Move;
            hovered = hovered || (!moving && flyer->m_RigidBody->velocity().SqrLength() == 0);
            const engine::Vec2 v = flyer->m_RigidBody->velocity();
            // The hero is to the left of the spawn point, so flying at him means a negative x
            // speed during the Move state.
            chased = chased || (moving && v.x < 0);
            attacked = attacked || flyer->m_Attacking;
            return false;
        });
        EXPECT_TRUE(hovered) << "it hangs still between its acting phases";
        EXPECT_TRUE(chased) << "it flies at the hero it sees, with no preset on its template";
        EXPECT_LT(DistanceTo(*flyer, HeroX()), before);
        EXPECT_TRUE(attacked) << "it bites on its cool-down";
        ShotDownAndPooled(*flyer, code);
        // Only the bat is checked for a hidden body; the other flyer passes through the same code
        // without this demand.
        if (std::string(code) == "fly_4_0_0") {
            EXPECT_FALSE(flyer->m_SpineHolder->activeSelf()) << "the bat vanishes";
        }
    }
}

TEST_F(KindsInArenaTest, TickyWalksUpAndBlowsItselfUpBesideTheHero) {
    Bench();
    // The hero is left mortal here, because his hit points have to fall. The value is noted before
    // the spawn so that the blast cannot come first.
    const float heroHP = m_Hero->m_HeroDataCurrent->m_HP;
    auto* ticky = SpawnAlive<Z_Ticky>("spider_3_0_0", {HeroX() + 7, 0.05f});
    ASSERT_NE(ticky, nullptr);
    const float before = DistanceTo(*ticky, HeroX());
    float closest = before;
    RunUntil(8, [&] {
        // Distance is taken only while the ticky lives, so `closest` tells how far it walked and
        // not where its body ended up. From about 7 units it has to come within 4.
        if (!ticky->IsDie()) closest = std::min(closest, DistanceTo(*ticky, HeroX()));
        return ticky->IsDie();
    });
    EXPECT_LT(closest, before - 3) << "it walks toward the hero";
    EXPECT_TRUE(ticky->IsDie()) << "its attack is its own blast";
    // Twenty frames, a third of a second, give the blast time to reach the hero after the ticky
    // itself counts as dead.
    m_Arena->Frames(20);
    EXPECT_LT(m_Hero->m_HeroDataCurrent->m_HP, heroHP) << "the blast hurts the hero beside it";
    RunUntil(ticky->m_TimeWaitDisappear + 1, [&] { return !ticky->GetGameObject()->activeInHierarchy(); });
    EXPECT_FALSE(ticky->GetGameObject()->activeInHierarchy());
}

TEST_F(KindsInArenaTest, TransDeathPatrolsInStepsAndDropsBombsAtEachStop) {
    Bench();
    m_Hero->IS_IMMORTAL = true;
    auto* bomber = SpawnAlive<Z_TransDeath>("fly_round_2_1_1", {8, 6});
    ASSERT_NE(bomber, nullptr);
    const float spawnX = bomber->m_SpawnPos.x;
    // Waits out one whole move plus a short margin, so the bomber is at its first stop. Spawned at
    // 8 and facing left, it should have gone 5 units, to about 3.
    RunUntil(bomber->m_DurationMove + 0.3f, [] { return false; });
    EXPECT_EQ(bomber->m_CurStep, 1);
    EXPECT_NEAR(bomber->GetTransform()->GetPosition().x, spawnX - bomber->m_DeltaMove, 0.3f)
        << "one step of 5 units the way it was spawned facing";
    // Both waits follow on from where the last one stopped: a bomb within two seconds of the stop,
    // then the second step within four more.
    EXPECT_TRUE(RunUntil(2, [] { return LiveDropped() > 0; })) << "it drops bombs at the stop";
    EXPECT_TRUE(RunUntil(4, [&] { return bomber->m_CurStep == 2; })) << "and steps on";
    ShotDownAndPooled(*bomber, "fly_round_2_1_1");
}

TEST_F(KindsInArenaTest, TurretFiresOnItsCycleAndNeverAims) {
    Bench();
    m_Hero->IS_IMMORTAL = true;
    // Lower than the hero: a gunner would bend its aim up; the turret keeps its aim layer off.
    auto* turret = SpawnAlive<Z_Turret>("gun_3_2_1", {HeroX() + 8, 0.05f});
    ASSERT_NE(turret, nullptr);
    // The hero is lifted three units only after the turret has appeared, which sets up the height
    // difference that would make an aiming gunner tilt.
    m_Hero->GetTransform()->SetPosition(m_Hero->GetTransform()->GetPosition() + engine::Vec3(0, 3, 0));
    int volleys = 0;
    bool sawNone = true, aimed = false;
    RunUntil(6, [&] {
        aimed = aimed || turret->m_IsAiming;
        const int live = LiveBullets("Z_TurretBullet");
        // A volley counts when bullets show up after a frame with none, so several bullets in the
        // air are one volley. Volleys that overlap also merge into one, which makes the count a
        // lower bound.
        if (live > 0 && sawNone) ++volleys;
        sawNone = live == 0;
        return false;
    });
    EXPECT_FALSE(aimed) << "its aim layer never comes on";
    EXPECT_GE(volleys, 2) << "it fires again after its cool-down";
    ShotDownAndPooled(*turret, "gun_3_2_1");
}

TEST_F(KindsInArenaTest, GunnersShootOutOfTheMuzzleTowardTheHeroTheyFace) {
    for (const auto& [code, bullet] : {std::pair{"gun_2_1_2", "Z_GunnerBullet"}, std::pair{"gun_3_2_1", "Z_TurretBullet"},
                                       std::pair{"gun_6_1_4", "Z_ShielderBullet"}}) {
        SCOPED_TRACE(code);
        Bench();
        m_Hero->IS_IMMORTAL = true;
        // The turret and the shielder are taken as Z_Gunner as well, so one body of code checks
        // the muzzle direction for all three.
        auto* gunner = SpawnAlive<Z_Gunner>(code, {HeroX() + 8, 0.05f});
        ASSERT_NE(gunner, nullptr);
        int toward = 0, away = 0;
        RunUntil(6, [&] {
            for (Z_GunnerBullet* shot : engine::FindObjectsOfType<Z_GunnerBullet>()) {
                // Bullets no longer alive are passed over, as their direction may be left from an
                // earlier flight. The tallies grow once per bullet per frame, so they say whether
                // shots flew a way, not how many, and a shot with no sideways motion counts as
                // away.
                if (!shot->IS_ALIVE || shot->GetGameObject()->GetName().find(bullet) == std::string::npos) continue;
                (shot->m_MoveDirect.x < 0 ? toward : away) += 1;
            }
            return false;
        });
        EXPECT_GT(toward, 0) << "its shots fly at the hero on its left";
        EXPECT_EQ(away, 0) << "none leaves backwards out of its shoulder";
    }
}

TEST_F(KindsInArenaTest, ThrowersLobTheirOwnBombsAtTheHero) {
    for (const auto& [code, bomb] : {std::pair{"gun_4_3_1", "Z_ThrowerBullet"}, std::pair{"gun_5_1_3", "Z_BouncerBullet"}}) {
        SCOPED_TRACE(code);
        Bench();
        m_Hero->IS_IMMORTAL = true;
        auto* thrower = SpawnAlive<Z_Thrower>(code, {HeroX() + 9, 0.05f});
        ASSERT_NE(thrower, nullptr);
        // The wait is the kind's own cool-down plus two seconds, so it follows the data when that
        // changes. It stops at the first bomb, while that bomb is still in flight for the
        // direction check below.
        EXPECT_TRUE(RunUntil(thrower->m_ZombieData->m_CoolDownATK + 2, [&] { return LiveThrown(bomb) > 0; }));
        bool leftward = false;
        for (Z_ThrowerBullet* thrown : engine::FindObjectsOfType<Z_ThrowerBullet>())
            if (thrown->GetGameObject()->activeInHierarchy() && thrown->m_MoveDirect.x < 0) leftward = true;
        EXPECT_TRUE(leftward) << "the bomb leaves along the barrel, toward the hero";
        ShotDownAndPooled(*thrower, code);
    }
}

TEST_F(KindsInArenaTest, FlyingShootersAimAndFireTheirOwnBullets) {
    for (const auto& [code, bullet] : {std::pair{"fly_aim_5_0_6", "Z_GunnerBullet"}, std::pair{"fly_aim_3_0_8", "Z_FireBatBullet"},
                                       std::pair{"fly_aim_4_0_9", "Z_GunnerBullet"}}) {
        SCOPED_TRACE(code);
        Bench();
        m_Hero->IS_IMMORTAL = true;
        auto* shooter = SpawnAlive<Z_DragonFly>(code, {HeroX() + 9, 4});
        ASSERT_NE(shooter, nullptr);
        EXPECT_FLOAT_EQ(shooter->m_RigidBody->gravityScale(), 0);
        bool aimed = false;
        // Watching stops with the first bullet, so `aimed` can only become true if the aim layer
        // was on before or as the burst left.
        const bool fired = RunUntil(shooter->m_ZombieData->m_CoolDownATK + 3, [&] {
            aimed = aimed || shooter->m_IsAiming;
            return LiveBullets(bullet) > 0;
        });
        EXPECT_TRUE(aimed) << "the aim layer is on while it has a target";
        EXPECT_TRUE(fired) << "its burst flies";
        // Only a shooter that is a Z_Quadrone has a lock-on marker; for the others the cast gives
        // null and the check is skipped.
        if (auto* drone = dynamic_cast<Z_Quadrone*>(shooter)) {
            ASSERT_NE(drone->m_AnimLockTarget.Get(), nullptr);
            EXPECT_TRUE(drone->m_AnimLockTarget->GetGameObject()->activeSelf()) << "the lock-on marker hangs on the hero";
        }
        ShotDownAndPooled(*shooter, code);
        if (std::string(code) == "fly_aim_3_0_8") {
            EXPECT_FALSE(shooter->m_SpineHolder->activeSelf()) << "the fire bat burns away";
        }
    }
}

TEST_F(KindsInArenaTest, ShielderAbsorbsHitsWhileClosedThenOpensAndFires) {
    Bench();
    m_Hero->IS_IMMORTAL = true;
    auto* shielder = SpawnAlive<Z_Shielder>("gun_6_1_4", {HeroX() + 9, 0.05f});
    ASSERT_NE(shielder, nullptr);
    ASSERT_EQ(shielder->m_ShielderState, Z_Shielder::ShielderState::Close);
    DamModel hit;
    hit.m_Dam = 50;
    hit.m_DamType = DamType::Bullet;
    hit.m_InstanceID = 800000;
    // A shielded hit still answers true, so the result of DoHitted does not tell whether hit
    // points were lost. They are compared separately.
    EXPECT_TRUE(shielder->DoHitted(hit));
    EXPECT_FLOAT_EQ(shielder->GetCurrentHP(), kPlentyHP) << "the shield takes the hit";
    // The waits trace one cycle in order: open, fire, aim released, aim locked again. Each starts
    // in the frame where the last one ended, so a step that comes out of turn runs into its time
    // limit.
    EXPECT_TRUE(RunUntil(3, [&] { return shielder->IsOpen(); })) << "it opens a second after appearing";
    EXPECT_TRUE(RunUntil(3, [] { return LiveBullets("Z_ShielderBullet") > 0; })) << "and fires its first volley";
    EXPECT_TRUE(RunUntil(2, [&] { return shielder->IsOpen() && !shielder->IS_LOCK_AIM; }))
        << "after the shot its aim is free again for the next volley";
    EXPECT_TRUE(RunUntil(2, [&] { return shielder->IS_LOCK_AIM; })) << "and locks again before that shot";
    // The first volley has already been seen and may still be in the air. Starting with `sawNone`
    // false keeps it from being counted twice: the air has to clear before another one counts.
    int volleys = 1;
    bool sawNone = false;
    RunUntil(4, [&] {
        const int live = LiveBullets("Z_ShielderBullet");
        if (live > 0 && sawNone) ++volleys;
        sawNone = live == 0;
        return false;
    });
    EXPECT_GE(volleys, 2) << "each volley aims and fires again, the lock does not freeze it";
    // A closed shield would swallow the gun's hits and the killing blow alike, so the final part
    // has to begin while it is open.
    ASSERT_TRUE(RunUntil(3, [&] { return shielder->IsOpen(); }));
    ShotDownAndPooled(*shielder, "gun_6_1_4");
    // It died open; back in the pool it waits closed, so its next life opens on its cycle again.
    EXPECT_EQ(shielder->m_ShielderState, Z_Shielder::ShielderState::Close);
    EXPECT_FALSE(shielder->IS_OPENING || shielder->IS_CLOSING || shielder->IS_LOCK_AIM);
}

TEST_F(KindsInArenaTest, SlamDogLeapsAtAFarHeroAndLandsWhereItStood) {
    Bench();
    m_Hero->IS_IMMORTAL = true;
    auto* dog = SpawnAlive<Z_Dog>("poggy_2_1_1", {HeroX() + 9, 0.05f});
    ASSERT_NE(dog, nullptr);
    EXPECT_FLOAT_EQ(dog->m_GravityScale, Z_Dog::kGravity);
    bool leapt = false;
    const float start = DistanceTo(*dog, HeroX());
    // A positive `timeAttack` means landing only after the leap has been seen; without `leapt` in
    // the condition a count already running before the slam would end the wait early.
    const bool landed = RunUntil(8, [&] {
        leapt = leapt || dog->m_SlamState == Z_Dog::SlamState::Up;
        return leapt && dog->timeAttack > 0;
    });
    EXPECT_TRUE(leapt) << "a far target gets the slam";
    EXPECT_TRUE(landed) << "its landing ends the slam";
    // From about 9 units away the dog has to end up within 6, which leaves room for a landing that
    // is not exact.
    EXPECT_LT(DistanceTo(*dog, HeroX()), start - 3) << "it lands near where the hero stood";
    ShotDownAndPooled(*dog, "poggy_2_1_1");
}

TEST_F(KindsInArenaTest, FrostSentryTurnsToTheHeroAndStrikesButNeverLeavesItsSpot) {
    Bench();
    const float heroHP = m_Hero->m_HeroDataCurrent->m_HP;
    // Spawned beside the hero, looking away from it.
    auto* sentry = SpawnAlive<EnemyStableController>("ice_block_1_0_0", {HeroX() + 1.2f, 0.05f}, 1);
    ASSERT_NE(sentry, nullptr);
    const float spot = sentry->GetTransform()->GetPosition().x;
    float drift = 0;
    bool turned = false;
    RunUntil(6, [&] {
        // The largest distance from its spot over all six seconds is kept, so a sentry that
        // wandered off and came back would still fail.
        drift = std::max(drift, std::fabs(sentry->GetTransform()->GetPosition().x - spot));
        turned = turned || sentry->m_TowardDirect == MoveDirect::Left;
        return false;
    });
    EXPECT_TRUE(turned) << "it turns to face the hero";
    EXPECT_LT(drift, 0.1f) << "its walking move type never carries it off its spot";
    EXPECT_LT(m_Hero->m_HeroDataCurrent->m_HP, heroHP) << "its fist hurts the hero beside it";
    ShotDownAndPooled(*sentry, "ice_block_1_0_0");
}

TEST_F(KindsInArenaTest, AshLeaperJumpsFiveHighAndRunsTheHeroDown) {
    Bench();
    m_Hero->IS_IMMORTAL = true;
    auto* leaper = SpawnAlive<Z_Chaser_B>("poggy_boss_3_C", {HeroX() + 8, 0.05f});
    ASSERT_NE(leaper, nullptr);
    EXPECT_FLOAT_EQ(leaper->m_JumpHeight, 5);
    // Rising h against gravity g takes a launch speed of the square root of 2gh. At a gravity
    // scale of 1 that is the root of 98.1, about 9.9 units a second; a larger scale needs a faster
    // launch for the same five units.
    EXPECT_NEAR(leaper->m_JumpSpeed, std::sqrt(2 * 5 * 9.81f * leaper->m_GravityScale), 0.01f)
        << "its launch rises exactly five units";
    const float start = DistanceTo(*leaper, HeroX());
    // From about 8 units away it has to halve the distance within five seconds. Only sideways
    // distance counts, so jumping on the spot would not pass.
    EXPECT_TRUE(RunUntil(5, [&] { return DistanceTo(*leaper, HeroX()) < start - 4; })) << "it runs at the hero";
    ShotDownAndPooled(*leaper, "poggy_boss_3_C");
}

}  // namespace
