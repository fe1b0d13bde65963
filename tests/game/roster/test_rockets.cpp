// The rocket family on its own: the grenade's throw and the homing rocket's flight.
#include <gtest/gtest.h>

#include <cmath>

#include "RosterFixture.h"

namespace {

using rostertest::HankTest;

class RocketTest : public HankTest {};

// The grenade starts at (0, 1), so the cases cover a target level with it, above it, below and
// behind it, straight above it and exactly on it. Only the side changes the result: the sign of x
// flips for the target at -10, while the upward part stays the same.
TEST_F(RocketTest, GrenadeLeavesUpwardAtOneAngleWhateverTheTarget) {
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(
        "Prefabs/GamePlay/Characters/Heroes/Assault/Hank/HankGrenade");
    ASSERT_TRUE(prefab);
    struct Case {
        const char* name;
        engine::Vec2 target;
        engine::Vec2 velocity;
    };
    // A throw speed of 15 is split so that the two parts keep that length: with x = 15 / sqrt(1 +
    // s * s) and y = x * s, the squares add up to 225 for whatever slope s is.
    const float vx = 15 / std::sqrt(1 + GrenadeController::kThrowSlope * GrenadeController::kThrowSlope);
    const Case cases[] = {
        {"level", {10, 1}, {vx, vx * GrenadeController::kThrowSlope}},
        {"above", {10, 8}, {vx, vx * GrenadeController::kThrowSlope}},
        {"below, to the left", {-10, -5}, {-vx, vx * GrenadeController::kThrowSlope}},
        {"straight above: thrown straight ahead, never along a zero vector", {0, 5}, {vx, vx * GrenadeController::kThrowSlope}},
        {"on the grenade itself: the same", {0, 1}, {vx, vx * GrenadeController::kThrowSlope}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* grenade = engine::Instantiate(prefab, engine::Vec3{0, 1, 0})->GetComponent<GrenadeController>();
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->GetTransform()->SetPosition({c.target.x, c.target.y, 0});
        grenade->Throw(nullptr, target, 10);
        const engine::Vec2 v = grenade->m_RigidBody->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        engine::Destroy(grenade->GetGameObject());
        engine::Destroy(target);
    }
}

// The two waits bracket the fuse: the grenade is still alive at 2.4 s and gone at 2.6 s. After the
// burst its body must also have left the physics simulation.
TEST_F(RocketTest, GrenadeGoesOffAtTheEndOfItsFuse) {
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(
        "Prefabs/GamePlay/Characters/Heroes/Assault/Hank/HankGrenade");
    ASSERT_TRUE(prefab);
    auto* grenade = engine::Instantiate(prefab, engine::Vec3{0, 3, 0})->GetComponent<GrenadeController>();
    ShootableObjectController* near = Box({0, 6}, {0.2f, 0.2f});  // within the blast, out of the way
    grenade->Throw(nullptr, nullptr, 40);
    Seconds(2.4f);
    EXPECT_TRUE(grenade->IS_ALIVE);
    Seconds(0.2f);
    EXPECT_FALSE(grenade->IS_ALIVE);
    EXPECT_FALSE(grenade->m_RigidBody->simulated());
    (void)near;
}

TEST_F(RocketTest, HomingRocketWithoutTargetFliesAheadAndGoesOffAfterFiveSeconds) {
    engine::GameObject* object = engine::GameObject::Create("Homing");
    object->GetTransform()->SetPosition({0, 10, 0});
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    // Without gravity the height stays at 10, so the later check on y can be far tighter than the
    // one on x.
    body->SetGravityScale(0);
    object->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
    auto* rocket = object->AddComponent<FollowRocket>();
    rocket->UPDATE_ROTATION = false;
    rocket->m_WeaponData->m_BulletSpeed = 10;
    rocket->StartLockTarget(nullptr);
    Seconds(1);
    // Speed 10 for one second from x = 0 gives 10; the 0.3 of slack is worth 0.03 s of flight.
    EXPECT_NEAR(object->GetTransform()->GetPosition().x, 10, 0.3f);
    EXPECT_NEAR(object->GetTransform()->GetPosition().y, 10, 1e-3f);
    EXPECT_TRUE(rocket->IS_ALIVE);
    // This brings the flight to 5.1 s in total, just past the five seconds.
    Seconds(4.1f);
    EXPECT_FALSE(rocket->IS_ALIVE);
}

}  // namespace
