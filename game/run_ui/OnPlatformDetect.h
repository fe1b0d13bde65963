#pragma once
// The ground sensor of a walking character (the hero and ground enemies). Each physics step it decides
// whether the character stands on ground or a platform, tells its owner when it lands and takes off,
// and whether it hugs a wall; it answers whether the character may drop through what it stands on and
// whether that moves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "hero/HeroTypes.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

class PhysicsManager;
class PlatformController;
class TriggerGround;

class OnPlatformDetect : public engine::Component {
public:
    // The probe: a box this wide and high, centred on the character.
    static constexpr float kProbeWidth = 0.1f;
    static constexpr float kProbeHeight = 0.5f;
    // Rising faster than this leaves (or never lands on) a platform.
    static constexpr float kMaxLandingSpeedY = 3;

    engine::Handle<engine::Rigidbody2D> m_RigidBody2D;
    engine::Handle<engine::Collider2D> m_PhysicsCollider;
    engine::Handle<PlatformController> m_CurPlatform;
    float m_Radius = 0.3f;
    engine::Handle<TriggerGround> m_WallLeftCheck;
    engine::Handle<TriggerGround> m_WallRightCheck;
    bool m_IsOnPlatform = false;
    bool m_IsWallHug = false;
    bool m_IsOnPhysicsObject = false;
    bool CHECK_ON_PHYSICS_OBJ = false;
    engine::UiEvent<> m_OnLanding;
    engine::UiEvent<> m_OnTakeOff;
    MoveDirect m_WallHugDirect = MoveDirect::None;

    void FixedUpdate() override;

    void DetectByCircle();
    void CheckWallHug();

    bool IsOnPlatform() const;
    bool IsOnPhysicsObject() const;
    bool CanJumpDown() const;
    bool IsOnMovablePlatform() const;
    // The colliders under the character that may be dropped through, in the order the physics engine
    // returned them.
    std::vector<engine::Collider2D*> GetListGroundOnLanding() const;
    PhysicsManager* GetPhysicsManager();

private:
    bool BodyColliderOn() const;
    void TakeOff();
    float VelocityY() const;

    engine::Handle<PhysicsManager> m_PhysicsManager;
};
