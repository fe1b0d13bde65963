#pragma once
// The ground sensor of a character. Each physics step a small box at the sensor is tested against the
// ground layer, then the platform layer: a solid collider below the sensor while the character is not
// rising faster than 3 makes it land; nothing, only triggers, or rising faster than 3 makes it take off.
// Off the ground its two wall checks tell whether it hugs a wall and on which side.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "hero/HeroTypes.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine
class PlatformController;

class OnPlatformDetect : public engine::Component {
public:
    static constexpr float kBoxWidth = 0.1f, kBoxHeight = 0.5f, kMaxLandingSpeed = 3, kLandingRadius = 0.3f;

    bool m_IsOnPlatform = false;
    bool m_IsOnPhysicsObject = false;
    bool CHECK_ON_PHYSICS_OBJ = false;
    engine::Handle<PlatformController> m_CurPlatform;
    // The character's body and solid collider; template, else found on the parents.
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::Collider2D> m_SolidCollider;
    // Wall checks: a trigger-free test point on each side; with m_JustCheckGround only ground counts.
    engine::Handle<engine::GameObject> m_WallLeftCheck, m_WallRightCheck;
    bool m_JustCheckGround = false;
    bool m_IsWallHug = false;
    MoveDirect m_WallHugDirect = MoveDirect::None;
    std::function<void()> m_OnLanding;
    std::function<void()> m_OnTakeOff;

    bool IsOnPlatform() const;
    bool IsOnPhysicsObject() const;
    bool IsOnMovablePlatform() const;
    bool CanJumpDown() const;
    // The colliders within 0.3 on the ground layer, else on the platform layer, that can be dropped through.
    std::vector<engine::Collider2D*> GetListGroundOnLanding() const;

    void Awake() override;
    void FixedUpdate() override;

private:
    // The solid collider under the sensor on these layers, or nullptr.
    engine::Collider2D* FindGround(engine::LayerMask mask) const;
    void Land(engine::Collider2D& ground);
    void TakeOff();
    void UpdateWallHug();
    bool SolidDisabled() const;

    engine::LayerMask m_LayerGround, m_LayerPlatform, m_LayerPhysicsObject;
};
