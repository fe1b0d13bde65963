/*
 * Ties a platform to its physics layer, to an optional MovablePlatform and to the velocity that
 * other code reads. Awake collects the handles, and SetupMovable hooks a range detector whose
 * first contact with the hero's hitbox starts the movement and removes the detector. Update
 * derives m_Velocity from the change of position alone, so it holds whatever moved the object.
 */
#include "level/PlatformController.h"

#include <cmath>

#include "app/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "level/Platforms.h"
#include "level/ZoneTriggers.h"
#include "run_ui/PhysicsManager.h"

void PlatformController::Awake() {
    engine::Vec3 position = GetTransform()->GetPosition();
    lastPos = {position.x, position.y};
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    // Must come before the CanJumpDown test: it can turn the type into Ground, and a moving
    // platform then keeps its own layer.
    SetupMovable();
    if (CanJumpDown()) {
        int layer = engine::LayerMask::NameToLayer(PhysicsLayerName::Platform);
        if (layer >= 0) GetGameObject()->SetLayer(layer);
    }
}

void PlatformController::SetupMovable() {
    if (!m_IsMovablePlatform) return;
    if (!m_MovablePlatform) m_MovablePlatform = GetGameObject()->GetComponent<MovablePlatform>();
    if (m_MovablePlatform) m_PlatformType = PlatformType::Ground;
    if (ColliderDetector* detector = m_TriggerDistance.Get()) {
        engine::Handle<PlatformController> self(this);
        // Awake and OnValidate both lead here, so earlier handlers are dropped first; otherwise
        // one contact would call OnDetect twice.
        detector->m_OnEnter.clear();
        detector->m_OnEnter.push_back([self](engine::Collider2D& other) {
            if (self) self->OnDetect(other);
        });
        detector->SetupRangeDetect(m_RangeDetect);
    }
}

void PlatformController::OnValidate() {
    if (!m_MovablePlatform) m_MovablePlatform = GetGameObject()->GetComponent<MovablePlatform>();
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
    m_IsMovablePlatform = static_cast<bool>(m_MovablePlatform);
    SetupMovable();
}

void PlatformController::OnDetect(engine::Collider2D& other) {
    if (!m_TriggerDistance || !other.GetGameObject()->CompareTag(GameTag::HERO_HITBOX)) return;
    StartMove();
    if (ColliderDetector* detector = m_TriggerDistance.Get()) engine::Destroy(detector->GetGameObject());
    // With the handle cleared, a later contact returns at the check above, so the start is not
    // repeated.
    m_TriggerDistance = nullptr;
}

bool PlatformController::IsMovable() const { return m_IsMovablePlatform && m_MovablePlatform; }

void PlatformController::StartMove() {
    if (MovablePlatform* platform = m_MovablePlatform.Get()) platform->StartMove();
}

void PlatformController::EndMove() {
    if (MovablePlatform* platform = m_MovablePlatform.Get()) platform->PauseMove();
}

void PlatformController::Update() {
    if (!m_MovablePlatform) return;
    const engine::Vec3 position = GetTransform()->GetPosition();
    const float dt = engine::Time::deltaTime();
    // A frame without time (a paused run) moves nothing: the platform stands still.
    engine::Vec2 velocity{0, 0};
    // Moving from x 2.0 to x 2.1 in 0.02 seconds gives 5 units per second.
    if (dt > 0) velocity = {(position.x - lastPos.x) / dt, (position.y - lastPos.y) / dt};
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) velocity = {0, 0};
    m_Velocity = velocity;
    lastPos = {position.x, position.y};
}
