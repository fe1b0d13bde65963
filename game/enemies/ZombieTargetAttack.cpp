/*
 * Fills in the target's box from its own object unless one is set.
 */
#include "enemies/ZombieTargetAttack.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"

void ZombieTargetAttack::Awake() {
    if (!m_BoxCollider) m_BoxCollider = GetGameObject()->GetComponent<engine::BoxCollider2D>();
}
