#include "level/PlatformController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"

void PlatformController::Awake() {
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
}
