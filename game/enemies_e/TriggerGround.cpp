/*
 * Turns trigger contacts into ground state and spider reactions. TriggerGround filters a collider
 * through Ignored, then Counts, and keeps a count behind m_HasGround. BackCheck and UpCheck use
 * the same filter but only set a touch flag; the shared FixedUpdate times that flag and calls
 * OnHeld once it has lasted long enough.
 */
#include "enemies_e/TriggerGround.h"

#include "enemies_e/E_ClassSpider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"

// --- TriggerGround ---------------------------------------------------------------------------------------

bool TriggerGround::Ignored(engine::Collider2D& other) {
    if (other.isTrigger()) return true;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag("Hero") || object->CompareTag("HeroHitBox")) return true;
    if (object->CompareTag("Default") || object->CompareTag("Bullet")) return true;
    const std::string& name = object->GetName();
    return name == "WallCheck_Left" || name == "WallCheck_Right";
}

// A jump check accepts ground alone. With m_IgnorePlatform set, whatever passed Ignored counts
// unless m_JustCheckGround limits it to ground. Otherwise platforms count beside ground, again
// unless m_JustCheckGround is set.
bool TriggerGround::Counts(engine::Collider2D& other) const {
    engine::GameObject* object = other.GetGameObject();
    const bool ground = object->CompareTag("Ground");
    if (m_JumpCheck) return ground;
    if (m_IgnorePlatform) return ground || !m_JustCheckGround;
    return ground || (object->CompareTag("Platform") && !m_JustCheckGround);
}

void TriggerGround::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Ignored(other)) return;
    engine::GameObject* object = other.GetGameObject();
    E_ClassSpider* spider = m_Spider.Get();
    // Applies only while the spider clings to something other than the bottom, and runs before
    // Counts, so it happens even if this sensor does not count platforms.
    if (m_IgnorePlatform && spider && object->CompareTag("Platform") &&
        spider->m_StickGeo != E_ClassSpider::StickGeo::Bottom)
        spider->ForgeJump(true);
    if (object->CompareTag("Platform")) m_PlatformDetected = true;
    if (m_JumpCheck && m_BeSpider && spider && object->CompareTag("ShootableObject")) {
        spider->ShortJump(false);
        return;
    }
    if (!Counts(other)) return;
    // Counting lets contacts overlap: on two ground colliders the count is 2, and leaving one
    // keeps m_HasGround true.
    ++countGround;
    m_HasGround = true;
}

void TriggerGround::OnTriggerExit2D(engine::Collider2D& other) {
    if (Ignored(other)) return;
    if (other.GetGameObject()->CompareTag("Platform")) m_PlatformDetected = false;
    if (!Counts(other)) return;
    if (--countGround <= 0) {
        // Clamped so that an exit with no counted entry cannot leave a negative count behind.
        countGround = 0;
        m_HasGround = false;
    }
}

// --- the spider's back and top sensors -------------------------------------------------------------------

void SpiderContactCheck::FixedUpdate() {
    if (!m_TouchGround) return;
    m_TimeOnGround += engine::Time::fixedDeltaTime();
    if (m_TimeOnGround <= kHoldTime) return;
    // Reset before the reaction, so the next hold is timed from zero.
    m_TimeOnGround = 0;
    if (E_ClassSpider* spider = m_Spider.Get()) OnHeld(*spider);
}

void BackCheck::OnTriggerEnter2D(engine::Collider2D& other) {
    if (TriggerGround::Ignored(other) || !other.GetGameObject()->CompareTag("Ground")) return;
    m_TouchGround = true;
    // Entering and leaving both restart the timer, so only an unbroken touch gets past kHoldTime,
    // unlike UpCheck: there, two touches of 0.6 of the hold time each add up and trigger during
    // the second.
    m_TimeOnGround = 0;
}

void BackCheck::OnTriggerExit2D(engine::Collider2D& other) {
    if (TriggerGround::Ignored(other) || !other.GetGameObject()->CompareTag("Ground")) return;
    m_TouchGround = false;
    m_TimeOnGround = 0;
}

void BackCheck::OnHeld(E_ClassSpider& spider) {
    spider.ForceTurn();
    // Dropping the flag means a new entry is needed before the spider can be turned again.
    m_TouchGround = false;
    spider.ForgeJump(false);
}

namespace {
bool GroundOrPlatform(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    return object->CompareTag("Ground") || object->CompareTag("Platform");
}
}  // namespace

// The time adds up over successive contacts: leaving does not reset it.
void UpCheck::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!TriggerGround::Ignored(other) && GroundOrPlatform(other)) m_TouchGround = true;
}

void UpCheck::OnTriggerExit2D(engine::Collider2D& other) {
    if (!TriggerGround::Ignored(other) && GroundOrPlatform(other)) m_TouchGround = false;
}

void UpCheck::OnHeld(E_ClassSpider& spider) {
    m_TouchGround = false;
    // The spider, its upright object and m_StickGeo change together, so the rotation and the
    // recorded surface agree.
    spider.GetTransform()->SetLocalRotationZ(0);
    if (engine::GameObject* upright = spider.m_UIZombie.Get()) upright->GetTransform()->SetLocalRotationZ(0);
    spider.m_StickGeo = E_ClassSpider::StickGeo::Bottom;
}
