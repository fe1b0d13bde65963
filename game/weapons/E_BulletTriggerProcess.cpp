/*
 * Passes trigger contacts on to a BulletController, which Awake looks up on the parent object
 * unless the handle is already set; while no bullet is held, contacts are dropped.
 */
#include "weapons/E_BulletTriggerProcess.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "weapons/BulletController.h"

void E_BulletTriggerProcess::Awake() {
    if (!m_BoxCollider) m_BoxCollider = GetGameObject()->GetComponent<engine::BoxCollider2D>();
    if (!m_BulletMain) {
        if (engine::Transform* parent = GetTransform()->GetParent())
            m_BulletMain = parent->GetGameObject()->GetComponent<BulletController>();
    }
}

void E_BulletTriggerProcess::OnTriggerEnter2D(engine::Collider2D& other) {
    if (BulletController* bullet = m_BulletMain.Get()) bullet->OnTriggerRelay(other);
}
