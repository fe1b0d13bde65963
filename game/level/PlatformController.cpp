#include "level/PlatformController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "run_ui/PhysicsManager.h"

void PlatformController::Awake() {
    engine::Vec3 position = GetTransform()->GetPosition();
    lastPos = {position.x, position.y};
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (m_IsMovablePlatform) m_PlatformType = PlatformType::Ground;
    if (CanJumpDown()) {
        int layer = engine::LayerMask::NameToLayer(PhysicsLayerName::Platform);
        if (layer >= 0) GetGameObject()->SetLayer(layer);
    }
}

void PlatformController::Update() {
    if (!m_IsMovablePlatform) return;
    engine::Vec3 position = GetTransform()->GetPosition();
    const float dt = engine::Time::deltaTime();
    if (dt > 0) m_Velocity = {(position.x - lastPos.x) / dt, (position.y - lastPos.y) / dt};
    lastPos = {position.x, position.y};
}
