#include "enemies_e/TriggerGround.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"

bool TriggerGround::Ignored(engine::Collider2D& other) {
    if (other.isTrigger()) return true;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag("Hero") || object->CompareTag("HeroHitBox")) return true;
    if (object->CompareTag("Default") || object->CompareTag("Bullet")) return true;
    const std::string& name = object->GetName();
    return name == "WallCheck_Left" || name == "WallCheck_Right";
}

bool TriggerGround::Counts(engine::Collider2D& other) const {
    engine::GameObject* object = other.GetGameObject();
    const bool ground = object->CompareTag("Ground");
    if (m_JumpCheck) return ground;
    if (m_IgnorePlatform) return ground || !m_JustCheckGround;
    return ground || (object->CompareTag("Platform") && !m_JustCheckGround);
}

void TriggerGround::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Ignored(other)) return;
    if (other.GetGameObject()->CompareTag("Platform")) m_PlatformDetected = true;
    if (!Counts(other)) return;
    ++countGround;
    m_HasGround = true;
}

void TriggerGround::OnTriggerExit2D(engine::Collider2D& other) {
    if (Ignored(other)) return;
    if (other.GetGameObject()->CompareTag("Platform")) m_PlatformDetected = false;
    if (!Counts(other)) return;
    if (--countGround <= 0) {
        countGround = 0;
        m_HasGround = false;
    }
}
