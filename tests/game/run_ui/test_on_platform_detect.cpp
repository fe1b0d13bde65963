// The ground sensor on real physics: landing, take-off, the body collider switch, a trigger hiding the
// ground, and which pieces may be dropped through.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/app/AppTestEnv.h"
#include "level/LevelComponents.h"
#include "level/PlatformController.h"
#include "run_ui/OnPlatformDetect.h"
#include "run_ui/PhysicsManager.h"
#include "run_ui/RunUiComponents.h"

namespace {

// Places boxes and a gravity-free walker with the sensor, sets the walker's vertical speed and
// runs single frames to see when the sensor reports ground. Landings and take-offs are counted by
// listeners on the sensor's events. Piece and Character build the scene, and m_Body and m_Collider
// point at the latest walker, so a test that resets the engine must build both again.
class OnPlatformDetectTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunUiComponents();
        RegisterLevelComponents();
    }

    // A box whose top is at y = 0.5.
    engine::GameObject* Piece(const char* layer, const char* tag, bool trigger = false,
                              PlatformType type = PlatformType::Ground, bool withPlatform = true) {
        engine::GameObject* piece = engine::GameObject::Create(tag);
        piece->SetLayer(engine::LayerMask::NameToLayer(layer));
        piece->SetTag(tag);
        auto* box = piece->AddComponent<engine::BoxCollider2D>();
        // Centred at the origin with a height of 1, which puts the top at 0.5.
        box->SetSize({10, 1});
        box->SetTrigger(trigger);
        // The component is optional, because ground may also be a bare collider.
        if (withPlatform) piece->AddComponent<PlatformController>()->m_PlatformType = type;
        return piece;
    }

    OnPlatformDetect* Character(float y = 0.7f) {
        engine::GameObject* body = engine::GameObject::Create("Walker");
        body->GetTransform()->SetPosition({0, y, 0});
        m_Body = body->AddComponent<engine::Rigidbody2D>();
        // Without gravity the vertical speed during a frame is the one the test has set.
        m_Body->SetGravityScale(0);
        m_Collider = body->AddComponent<engine::BoxCollider2D>();
        // As a trigger the walker's box can overlap a piece without being pushed out, so its
        // height stays under the test's control.
        m_Collider->SetTrigger(true);
        auto* sensor = body->AddComponent<OnPlatformDetect>();
        sensor->m_RigidBody2D = m_Body;
        sensor->m_PhysicsCollider = m_Collider;
        // The counters belong to the fixture and not to the engine, so they survive ResetEngine
        // and have to be cleared by hand.
        sensor->m_OnLanding.AddListener([this] { ++m_Landings; });
        sensor->m_OnTakeOff.AddListener([this] { ++m_TakeOffs; });
        return sensor;
    }

    // Sets the speed again before each frame, so the sensor never sees one left over from an
    // earlier step.
    void StepWithVelocityY(float vy) {
        m_Body->SetVelocity({0, vy});
        engine::Engine::Instance().Frame(0.02f);
    }

    engine::Rigidbody2D* m_Body = nullptr;
    engine::BoxCollider2D* m_Collider = nullptr;
    int m_Landings = 0;
    int m_TakeOffs = 0;
};

TEST_F(OnPlatformDetectTest, LandsOnlyWhenNotRisingFasterThanThree) {
    struct Case {
        float vy;
        bool lands;
    };
    // The limit itself still lands: 3 is accepted and 4 is rising too fast.
    for (const Case c : {Case{4, false}, Case{3, true}, Case{-2, true}}) {
        SCOPED_TRACE(c.vy);
        // Each case needs a fresh world, or the earlier walker would land as well and add to the
        // count. The components are registered again after the reset.
        ResetEngine();
        RegisterRunUiComponents();
        RegisterLevelComponents();
        m_Landings = 0;
        Piece("Platform", "Platform", false, PlatformType::CanJumpDown);
        OnPlatformDetect* sensor = Character();
        StepWithVelocityY(c.vy);
        EXPECT_EQ(sensor->IsOnPlatform(), c.lands);
        EXPECT_EQ(m_Landings, c.lands ? 1 : 0);
    }
}

TEST_F(OnPlatformDetectTest, JumpingOffCallsTakeOffOnce) {
    Piece("Ground", "Ground");
    OnPlatformDetect* sensor = Character();
    StepWithVelocityY(0);
    ASSERT_TRUE(sensor->IsOnPlatform());
    ASSERT_NE(sensor->m_CurPlatform.Get(), nullptr);
    // 5 is above the landing limit of 3, so the walker stays off the ground in all three frames.
    // Only the first of them may report a take-off.
    StepWithVelocityY(5);
    StepWithVelocityY(5);
    StepWithVelocityY(5);
    EXPECT_FALSE(sensor->IsOnPlatform());
    EXPECT_EQ(m_TakeOffs, 1);
    EXPECT_EQ(sensor->m_CurPlatform.Get(), nullptr);
}

TEST_F(OnPlatformDetectTest, ASwitchedOffBodyColliderStandsNowhereWithoutATakeOff) {
    Piece("Ground", "Ground");
    OnPlatformDetect* sensor = Character();
    StepWithVelocityY(0);
    ASSERT_TRUE(sensor->IsOnPlatform());
    m_Collider->SetEnabled(false);
    // Asked without running another frame: the answer depends on the collider's present state, not
    // on the last one the sensor remembered.
    EXPECT_FALSE(sensor->IsOnPlatform());
    EXPECT_EQ(m_TakeOffs, 0);
}

TEST_F(OnPlatformDetectTest, ATriggerOnTheGroundLayerHidesThePlatformBelow) {
    // Both pieces fill the same space. The trigger is found first and does not count as ground,
    // and the sensor does not go on to the solid platform.
    Piece("Ground", "Ground", true);
    Piece("Platform", "Platform", false, PlatformType::CanJumpDown);
    OnPlatformDetect* sensor = Character();
    StepWithVelocityY(0);
    EXPECT_FALSE(sensor->IsOnPlatform());
    EXPECT_EQ(m_Landings, 0);
}

TEST_F(OnPlatformDetectTest, OnlyDropThroughPiecesAreListedForJumpingDown) {
    Piece("Ground", "Ground");
    OnPlatformDetect* sensor = Character(0.6f);
    StepWithVelocityY(0);
    EXPECT_FALSE(sensor->CanJumpDown());
    EXPECT_TRUE(sensor->GetListGroundOnLanding().empty());

    // The second half needs a world without the plain ground. The reset ends the old walker, so
    // sensor is assigned anew before it is used.
    ResetEngine();
    RegisterRunUiComponents();
    RegisterLevelComponents();
    engine::GameObject* platform = Piece("Platform", "Platform", false, PlatformType::CanJumpDown);
    sensor = Character(0.6f);
    StepWithVelocityY(0);
    EXPECT_TRUE(sensor->CanJumpDown());
    auto list = sensor->GetListGroundOnLanding();
    // The size is asserted first because the next line reads the first entry.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetGameObject(), platform);
    EXPECT_FALSE(sensor->IsOnMovablePlatform());
}

TEST_F(OnPlatformDetectTest, GroundWithoutAPlatformComponentStandsButCannotBeDroppedThrough) {
    Piece("Ground", "Ground", false, PlatformType::Ground, false);
    OnPlatformDetect* sensor = Character();
    StepWithVelocityY(0);
    // A second frame shows the difference from ground with a component, where the remembered
    // platform keeps the landing from being reported again.
    StepWithVelocityY(0);
    EXPECT_TRUE(sensor->IsOnPlatform());
    EXPECT_EQ(sensor->m_CurPlatform.Get(), nullptr);
    EXPECT_FALSE(sensor->CanJumpDown());
    EXPECT_EQ(m_Landings, 2);  // no platform to remember: it lands again on every step
}

TEST_F(OnPlatformDetectTest, TheManagerBuildsEachMaskFromItsLayerName) {
    PhysicsManager* manager = PhysicsManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->GetName(), "PhysicsManager");
    // NameToLayer gives a layer's index and Of turns it into a mask, so the fields hold masks that
    // can be compared directly.
    EXPECT_EQ(manager->m_LayerGround, engine::LayerMask::Of(engine::LayerMask::NameToLayer("Ground")));
    // The enemy mask is built from the layer called "Zombie"; the field and the layer do not share
    // a name.
    EXPECT_EQ(manager->m_LayerEnemy, engine::LayerMask::Of(engine::LayerMask::NameToLayer("Zombie")));
    EXPECT_EQ(manager->m_LayerShootableObject,
              engine::LayerMask::Of(engine::LayerMask::NameToLayer("ShootableObject")));
    EXPECT_EQ(PhysicsManager::getInstance(), manager);
}

}  // namespace
