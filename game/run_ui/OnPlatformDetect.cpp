/*
 * Senses what a character stands on and which wall it touches, and keeps the answers for others to
 * ask. Each physics step a small box probe picks a ground or platform collider, the vertical speed
 * decides whether that counts as standing, and the landing and take-off events follow from it. The
 * wall check then uses the fresh standing state. The public queries combine that stored state with
 * whether the body's own collider is switched on.
 */
#include "run_ui/OnPlatformDetect.h"

#include <iterator>
#include <span>

#include "enemies_e/TriggerGround.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "level/PlatformController.h"
#include "run_ui/PhysicsManager.h"

namespace {
engine::Vec2 PositionOf(const engine::Component& c) {
    engine::Vec3 p = c.GetTransform()->GetPosition();
    return {p.x, p.y};
}
}  // namespace

PhysicsManager* OnPlatformDetect::GetPhysicsManager() {
    // Asked on every physics step: one handle look-up once the manager is known.
    if (PhysicsManager* manager = m_PhysicsManager.Get()) return manager;
    m_PhysicsManager = PhysicsManager::getInstance();
    return m_PhysicsManager.Get();
}

// The order matters: CheckWallHug reads the m_IsOnPlatform that DetectByCircle has just set.
void OnPlatformDetect::FixedUpdate() {
    DetectByCircle();
    CheckWallHug();
}

float OnPlatformDetect::VelocityY() const { return m_RigidBody2D ? m_RigidBody2D->velocity().y : 0.0f; }

// May be called on every airborne step, since the event fires only when the character was
// standing. Listeners run before the state is cleared, so they can still read the platform being
// left.
void OnPlatformDetect::TakeOff() {
    if (m_IsOnPlatform) m_OnTakeOff.Invoke();
    m_CurPlatform.Reset();
    m_IsOnPlatform = false;
}

void OnPlatformDetect::DetectByCircle() {
    PhysicsManager* layers = GetPhysicsManager();
    const engine::Vec2 center = PositionOf(*this);
    const engine::Vec2 size{kProbeWidth, kProbeHeight};
    // One walk of the world answers the probe under each mask; ground wins over a platform.
    const engine::LayerMask masks[] = {layers->m_LayerGround, layers->m_LayerPlatform, layers->m_LayerPhysicsObject};
    engine::Collider2D* firsts[std::size(masks)] = {};
    // The physics-object mask stands last so that a count of 2 leaves it out of the query;
    // firsts[2] is read only when it was asked for.
    const size_t asked = CHECK_ON_PHYSICS_OBJ ? 3 : 2;
    engine::Physics2D::OverlapBoxFirstOfEach(center, size, 0, std::span(masks, asked), std::span(firsts, asked));
    if (CHECK_ON_PHYSICS_OBJ) m_IsOnPhysicsObject = firsts[2] != nullptr;

    engine::Collider2D* ground = firsts[0] ? firsts[0] : firsts[1];
    if (!ground || ground->isTrigger()) {
        TakeOff();
        return;
    }
    // Still on the platform already landed on: no new landing event, and only a rise faster than 3
    // ends the stand.
    if (m_IsOnPlatform && m_CurPlatform && m_CurPlatform->m_Collider.Get() == ground) {
        if (VelocityY() > kMaxLandingSpeedY) TakeOff();
        return;
    }
    const engine::Vec2 closest = ground->ClosestPoint(center);
    // The centre must be above the collider's nearest point, so touching it from below is no
    // landing. If either test fails, the standing state stays as it was.
    if (center.y > closest.y && VelocityY() <= kMaxLandingSpeedY) {
        m_CurPlatform = ground->GetGameObject()->GetComponent<PlatformController>();
        m_IsOnPlatform = true;
        m_OnLanding.Invoke();
    }
}

void OnPlatformDetect::CheckWallHug() {
    if (!m_WallLeftCheck || !m_WallRightCheck) return;
    if (m_IsOnPlatform) {
        m_IsWallHug = false;
        m_WallHugDirect = MoveDirect::None;
        return;
    }
    const bool left = m_WallLeftCheck->m_HasGround;
    const bool right = m_WallRightCheck->m_HasGround;
    m_IsWallHug = left || right;
    // The direction points away from the wall: a left wall gives Right. With walls on both sides
    // the left one decides.
    m_WallHugDirect = left ? MoveDirect::Right : right ? MoveDirect::Left : MoveDirect::None;
}

// With no body collider assigned, the stored state counts as it is.
bool OnPlatformDetect::BodyColliderOn() const {
    return !m_PhysicsCollider || m_PhysicsCollider->isActiveAndEnabled();
}

bool OnPlatformDetect::IsOnPlatform() const { return m_IsOnPlatform && BodyColliderOn(); }

bool OnPlatformDetect::IsOnPhysicsObject() const { return m_IsOnPhysicsObject && BodyColliderOn(); }

bool OnPlatformDetect::CanJumpDown() const { return IsOnPlatform() && m_CurPlatform && m_CurPlatform->CanJumpDown(); }

bool OnPlatformDetect::IsOnMovablePlatform() const {
    return IsOnPlatform() && m_CurPlatform && m_CurPlatform->IsMovable();
}

// Searches a circle of m_Radius, not the box probe. Platforms are searched only when no ground
// overlaps at all, even if none of that ground can be dropped through.
std::vector<engine::Collider2D*> OnPlatformDetect::GetListGroundOnLanding() const {
    PhysicsManager* layers = PhysicsManager::getInstance();
    const engine::Vec2 center = PositionOf(*this);
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(center, m_Radius, layers->m_LayerGround);
    if (found.empty()) found = engine::Physics2D::OverlapCircleAll(center, m_Radius, layers->m_LayerPlatform);
    std::vector<engine::Collider2D*> result;
    for (engine::Collider2D* collider : found) {
        PlatformController* platform = collider->GetGameObject()->GetComponent<PlatformController>();
        if (platform && platform->CanJumpDown()) result.push_back(collider);
    }
    return result;
}
