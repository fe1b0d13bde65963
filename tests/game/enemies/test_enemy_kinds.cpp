// The shipped runner, chaser and gunner on real physics: the runner stops at a chasm, the chaser bites
// when close and jumps to a target above, the gunner fires its burst along the barrel, and both attack
// again after their cool-down. Also the gunner bullet's flight distance and speed floors, and its own copy
// of the shooter's record.
#include <gtest/gtest.h>

#include <cmath>

#include "content/GamePrefabManager.h"
#include "data/tables/EnemyTables.h"
#include "enemies/Z_Gunner.h"
#include "enemies/Z_Runner.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/enemies/EnemyFixture.h"
#include "run/InGameManager.h"

namespace {

// Puts shipped enemies, loaded by their name code, into the arena. The tests mostly set the timers
// and call the AI methods themselves, then step the engine to watch the outcome, so they need not
// wait for the enemy to decide on its own.
class EnemyKindsTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
    }

    template <typename T>
    T* SpawnKind(const std::string& code, engine::Vec2 at) {
        // The code is the template's file name. Spawn returns null if the template has no
        // component of type T, so T must be the kind's own class or a base of it.
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Enemy/" + code);
        T* enemy = Spawn<T>(prefab, at);
        // One second is enough for these kinds to finish appearing; before that they cannot be hit
        // or act as the tests expect.
        Step(1.0f);
        return enemy;
    }

    // A bare target without a hero: the trigger box and the marker are enough for enemies to find
    // it, and with no rigid body it stays where it is put, even in mid-air.
    ZombieTargetAttack* Target(engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create("Target");
        object->GetTransform()->SetPosition(engine::Vec3(at));
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        return object->AddComponent<ZombieTargetAttack>();
    }

    // Counts by the IS_ALIVE flag, because a bullet object can exist without being in flight.
    static int LiveBullets() {
        int count = 0;
        for (auto* bullet : engine::FindObjectsOfType<Z_GunnerBullet>())
            if (bullet->IS_ALIVE) ++count;
        return count;
    }
};

TEST_F(EnemyKindsTest, ShippedKindsAppearAliveAndIdle) {
    Block("Ground", -20, 20, 0);
    for (const char* code : {"poggy_3_0_0", "poggy_4_0_10", "gun_2_1_2"}) {
        SCOPED_TRACE(code);
        auto* enemy = SpawnKind<ZombieController>(code, {0, 0});
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(enemy->IS_ALIVE);
        EXPECT_TRUE(enemy->IS_APPEAR_FINISH);
        EXPECT_TRUE(enemy->CanHitted());
        EXPECT_GT(enemy->GetMaxHP(), 0);
    }
}

TEST_F(EnemyKindsTest, RunnerStopsAtAChasmOnlyInARoomWithOne) {
    for (const bool hasChasm : {true, false}) {
        SCOPED_TRACE(hasChasm);
        // Drops the ground and runner of the previous pass. The component types and the assets
        // path have to be set up again after it, before anything is loaded.
        ResetEngine();
        RegisterAll();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        InGameManager::HAS_CHASM = hasChasm;
        // The ground ends at x = 1 and the runner stands at 0.7, so a step to the right leads over
        // the edge. The place is the same in both passes; only the room's flag decides whether it
        // stops.
        Block("Ground", -10, 1, 0);
        auto* runner = SpawnKind<Z_Runner>("poggy_3_0_0", {0.7f, 0.5f});
        ASSERT_NE(runner, nullptr);
        runner->UpdateMove(MoveDirect::Right);
        EXPECT_EQ(runner->IS_TOWARD_TO_CHASM, hasChasm);
        if (hasChasm) {
            EXPECT_EQ(runner->m_CurrentState, ZombieState::Idle);
            EXPECT_FLOAT_EQ(runner->m_RigidBody->velocity().x, 0);
        } else {
            EXPECT_EQ(runner->m_CurrentState, ZombieState::Run);
            EXPECT_GT(runner->m_RigidBody->velocity().x, 0);
        }
    }
}

// The log names a walker holding at an edge once per approach, and only when it holds: a chaser that
// finds ground within its leap jumps across and is not reported as stopping.
TEST_F(EnemyKindsTest, OnlyAWalkerThatHoldsAtAChasmIsLoggedAsStopping) {
    struct Case {
        const char* kind;
        bool holds;
    };
    for (const Case& c : {Case{"poggy_3_0_0", true}, Case{"poggy_4_0_10", false}}) {
        SCOPED_TRACE(c.kind);
        ResetEngine();
        RegisterAll();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        InGameManager::HAS_CHASM = true;
        int stops = 0;
        engine::SetLogListener([&](engine::LogLevel, std::string_view text) {
            if (text.find("stops at a chasm edge") != std::string_view::npos) ++stops;
        });
        Block("Ground", -10, 1, 0);
        Block("Ground", 4, 30, 0);  // the far side, three units over the hole
        // A chaser is also a runner, so both kinds fit one variable. The cast keeps a failed spawn
        // null, which the assertion below then reports.
        Z_Runner* walker = c.holds ? SpawnKind<Z_Runner>(c.kind, {0.7f, 0.5f})
                                   : static_cast<Z_Runner*>(SpawnKind<Z_Chaser>(c.kind, {0.7f, 0.5f}));
        ASSERT_NE(walker, nullptr);
        // Called twice at the same edge: a message written on each call would give a count of 2
        // instead of 1.
        walker->UpdateMove(MoveDirect::Right);
        walker->UpdateMove(MoveDirect::Right);
        // The listener refers to `stops`, which ends with this pass, so it is taken off before the
        // counter goes away.
        engine::SetLogListener({});
        EXPECT_EQ(stops, c.holds ? 1 : 0);
        if (c.holds) EXPECT_FLOAT_EQ(walker->m_RigidBody->velocity().x, 0);
        else EXPECT_EQ(walker->m_CurrentState, ZombieState::Jump);
    }
    InGameManager::HAS_CHASM = false;
}

TEST_F(EnemyKindsTest, ChaserJumpSpeedRisesItsJumpHeight) {
    Block("Ground", -20, 20, 0);
    auto* chaser = SpawnKind<Z_Chaser>("poggy_4_0_10", {0, 0});
    const float gravity = std::fabs(engine::Physics2D::gravity().y);
    // The speed needed to rise a height h is the square root of 2 * g * h, here with h = 3.75 and
    // g multiplied by the chaser's gravity scale. With g = 9.81 and a scale of 1 that would be
    // about 8.58.
    EXPECT_NEAR(chaser->m_JumpSpeed, std::sqrt(2 * 3.75f * gravity * chaser->m_GravityScale), 1e-3f);

    engine::GameObject* object = engine::GameObject::Create("ChaserB");
    // Inactive while it is put together, so that the component already has its record when
    // activation starts it.
    object->SetActive(false);
    auto* chaserB = object->AddComponent<Z_Chaser_B>();
    chaserB->m_ZombieData = std::make_shared<ZombieModel>();
    object->SetActive(true);
    // Gravity cancels out in the ratio, which leaves the heights: the root of 5 / 3.75 is about
    // 1.155.
    EXPECT_NEAR(chaserB->m_JumpSpeed / chaser->m_JumpSpeed, std::sqrt(5 / 3.75f), 1e-3f);
}

TEST_F(EnemyKindsTest, ChaserBitesWhenCloseAndAgainAfterItsCooldown) {
    Block("Ground", -20, 20, 0);
    auto* chaser = SpawnKind<Z_Chaser>("poggy_4_0_10", {0, 0});
    Target({1.0f, 0.6f});
    for (int attack = 0; attack < 2; ++attack) {
        SCOPED_TRACE(attack);
        // Both timers are set to their limits, so the direct call below searches for a target at
        // once and finds the cool-down over.
        chaser->deltaTimeAttack = chaser->m_ZombieData->m_CoolDownATK;
        chaser->timeUpdateCount = chaser->m_ZombieData->m_TimeUpdate;
        chaser->UpdateFindTargetAttack();
        EXPECT_FALSE(chaser->CAN_MOVE) << "the attack holds the chaser";
        EXPECT_TRUE(chaser->m_Attacking);
        Step(0.7f);
        EXPECT_TRUE(chaser->CAN_MOVE) << "the end of the attack gives its movement back";
        EXPECT_FALSE(chaser->m_Attacking);
    }
    EXPECT_EQ(chaser->m_CountAttack, 2);
}

TEST_F(EnemyKindsTest, ChaserJumpsUpToATargetAbove) {
    Block("Ground", -20, 20, 0);
    auto* chaser = SpawnKind<Z_Chaser>("poggy_4_0_10", {0, 0});
    // At 3.5 the target is too high to bite but below the 3.75 the chaser can rise, and nearly
    // overhead, so it leaps.
    Target({0.5f, 3.5f});
    chaser->timeUpdateCount = chaser->m_ZombieData->m_TimeUpdate;
    chaser->UpdateFindTargetAttack();
    EXPECT_EQ(chaser->m_CurrentState, ZombieState::Jump);
    // Read before any physics step, while gravity has not yet slowed the jump.
    EXPECT_NEAR(chaser->m_RigidBody->velocity().y, chaser->m_JumpSpeed, 1e-3f);
}

TEST_F(EnemyKindsTest, GunnerFiresItsBurstAndAttacksAgainAfterItsCooldown) {
    Block("Ground", -20, 20, 0);
    auto* gunner = SpawnKind<Z_Gunner>("gun_2_1_2", {0, 0});
    Target({-6, 1});
    ASSERT_NE(gunner->m_PrefBullet, nullptr);
    for (int attack = 0; attack < 2; ++attack) {
        SCOPED_TRACE(attack);
        gunner->deltaTimeAttack = gunner->m_ZombieData->m_CoolDownATK;
        gunner->AIUpdateAttack();
        EXPECT_FALSE(gunner->CAN_MOVE);
        Step(0.6f);
        // The first burst is still in flight when the second is counted, so the expected total
        // grows from one burst to two.
        EXPECT_EQ(LiveBullets(), gunner->m_BulletsPerShot * (attack + 1));
        EXPECT_TRUE(gunner->CAN_MOVE) << "a plain gunner attacks again after its cool-down";
    }
}

TEST_F(EnemyKindsTest, GunnerBulletFlightDistanceAndSpeedFloors) {
    engine::GameObject* object = engine::GameObject::Create("Bullet");
    auto* bullet = object->AddComponent<Z_GunnerBullet>();
    struct Case {
        float range, minRange, expected;
    };
    // The results equal the largest of the range, the minimum range and 3: a range of 0 with a
    // minimum of 2 still flies 3, while a range of 14 beats the minimum of 10.
    for (const Case c : {Case{0, 10, 10}, Case{0, 2, 3}, Case{14, 10, 14}, Case{5, 2, 5}}) {
        auto record = std::make_shared<ZombieModel>();
        record->m_Range = c.range;
        bullet->m_MinRange = c.minRange;
        bullet->SetData(record, ZombieBulletModel{});
        EXPECT_FLOAT_EQ(bullet->FlightDistance(), c.expected) << c.range << " / " << c.minRange;
    }
    auto record = std::make_shared<ZombieModel>();
    record->m_EnemyData = std::make_shared<DBEnemyData>();
    // A fresh row has speed 0, which counts as not set.
    record->m_EnemyData->bullet = std::make_shared<DBZombieBullet>();
    ZombieBulletModel given;
    given.m_BulletSpeed = 0.5f;
    bullet->SetData(record, given);
    EXPECT_FLOAT_EQ(bullet->m_BulletData.m_BulletSpeed, 8) << "the row's speed 0 falls back; 0.5 becomes 8";
    // A speed in the row wins over the one given with the shot: 12 replaces 0.5.
    record->m_EnemyData->bullet->speed = 12;
    bullet->SetData(record, given);
    EXPECT_FLOAT_EQ(bullet->m_BulletData.m_BulletSpeed, 12);
}

TEST_F(EnemyKindsTest, GunnerBulletRefillsItsOwnCopyOfTheShootersRecordAndNeverSharesIt) {
    auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<Z_GunnerBullet>();
    bullet->SetData(nullptr, ZombieBulletModel{});
    ASSERT_NE(bullet->m_ZombieData, nullptr) << "no shooter: a default record";
    EXPECT_FLOAT_EQ(bullet->m_ZombieData->m_DamShot, ZombieModel{}.m_DamShot);

    auto shooter = std::make_shared<ZombieModel>();
    shooter->m_DamShot = 7;
    // A raw pointer, so that the test does not become an owner of the copy; a second owner would
    // make the bullet take a new record on the next shot.
    ZombieModel* copy = bullet->m_ZombieData.get();
    bullet->SetData(shooter, ZombieBulletModel{});
    EXPECT_EQ(bullet->m_ZombieData.get(), copy) << "the next shot refills the same copy";
    EXPECT_FLOAT_EQ(copy->m_DamShot, 7);
    copy->m_DamShot = 99;  // a boss sets one shot's damage on the bullet's copy
    EXPECT_FLOAT_EQ(shooter->m_DamShot, 7);

    // Now the test does share ownership. The next SetData must leave this record at 99 and build
    // another one holding the shooter's 5.
    const std::shared_ptr<ZombieModel> held = bullet->m_ZombieData;
    shooter->m_DamShot = 5;
    bullet->SetData(shooter, ZombieBulletModel{});
    EXPECT_NE(bullet->m_ZombieData, held) << "a copy someone else holds is left as it was";
    EXPECT_FLOAT_EQ(held->m_DamShot, 99);
    EXPECT_FLOAT_EQ(bullet->m_ZombieData->m_DamShot, 5);
}

}  // namespace
