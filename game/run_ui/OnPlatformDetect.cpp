#include "run_ui/OnPlatformDetect.h"
#include "app/GameConstants.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "level/PlatformController.h"

void OnPlatformDetect::Awake() {
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponentInParent<engine::Rigidbody2D>();
    m_LayerGround = engine::LayerMask::GetMask({GameTag::GROUND});
    m_LayerPlatform = engine::LayerMask::GetMask({GameTag::PLATFORM});
    m_LayerPhysicsObject = engine::LayerMask::GetMask({GameTag::PHYSICS_OBJECT});
}

bool OnPlatformDetect::SolidDisabled() const {
    const engine::Collider2D* solid = m_SolidCollider.Get();
    return solid && !solid->enabled();
}

bool OnPlatformDetect::IsOnPlatform() const { return m_IsOnPlatform && !SolidDisabled(); }

bool OnPlatformDetect::IsOnPhysicsObject() const { return m_IsOnPhysicsObject && !SolidDisabled(); }

bool OnPlatformDetect::IsOnMovablePlatform() const {
    const PlatformController* platform = m_CurPlatform.Get();
    return IsOnPlatform() && platform && platform->GetVelocity() != engine::Vec2{};
}

bool OnPlatformDetect::CanJumpDown() const {
    const PlatformController* platform = m_CurPlatform.Get();
    return IsOnPlatform() && platform && platform->CanJumpDown();
}

namespace {
// The sensor runs every physics step for every character: single-answer queries that skip triggers keep
// it free of allocations.
class SolidQueries {
public:
    SolidQueries() : m_Saved(engine::Physics2D::queriesHitTriggers()) { engine::Physics2D::SetQueriesHitTriggers(false); }
    ~SolidQueries() { engine::Physics2D::SetQueriesHitTriggers(m_Saved); }
    SolidQueries(const SolidQueries&) = delete;
    SolidQueries& operator=(const SolidQueries&) = delete;

private:
    bool m_Saved;
};
}  // namespace

engine::Collider2D* OnPlatformDetect::FindGround(engine::LayerMask mask) const {
    const engine::Vec2 at = const_cast<OnPlatformDetect*>(this)->GetTransform()->GetPosition().xy();
    SolidQueries solidOnly;
    engine::Collider2D* collider = engine::Physics2D::OverlapBox(at, {kBoxWidth, kBoxHeight}, 0, mask);
    return collider && collider->ClosestPoint(at).y <= at.y ? collider : nullptr;
}

void OnPlatformDetect::FixedUpdate() {
    const float vy = m_RigidBody ? m_RigidBody->velocity().y : 0;
    engine::Collider2D* ground = FindGround(m_LayerGround);
    if (!ground) ground = FindGround(m_LayerPlatform);
    if (CHECK_ON_PHYSICS_OBJ) m_IsOnPhysicsObject = FindGround(m_LayerPhysicsObject) != nullptr;
    if (ground && vy <= kMaxLandingSpeed)
        Land(*ground);
    else
        TakeOff();
    UpdateWallHug();
}

void OnPlatformDetect::Land(engine::Collider2D& ground) {
    m_CurPlatform = ground.GetGameObject()->GetComponent<PlatformController>();
    if (m_IsOnPlatform) return;
    m_IsOnPlatform = true;
    if (m_OnLanding) m_OnLanding();
}

void OnPlatformDetect::TakeOff() {
    if (!m_IsOnPlatform) return;
    m_IsOnPlatform = false;
    if (m_OnTakeOff) m_OnTakeOff();
}

void OnPlatformDetect::UpdateWallHug() {
    m_IsWallHug = false;
    m_WallHugDirect = MoveDirect::None;
    if (m_IsOnPlatform) return;
    const engine::LayerMask mask = m_JustCheckGround ? m_LayerGround : m_LayerGround | m_LayerPlatform;
    auto touches = [&](const engine::Handle<engine::GameObject>& check) {
        const engine::GameObject* point = check.Get();
        if (!point) return false;
        const engine::Vec2 at = const_cast<engine::GameObject*>(point)->GetTransform()->GetPosition().xy();
        SolidQueries solidOnly;
        return engine::Physics2D::OverlapPoint(at, mask) != nullptr;
    };
    if (touches(m_WallLeftCheck)) {
        m_IsWallHug = true;
        m_WallHugDirect = MoveDirect::Right;
    } else if (touches(m_WallRightCheck)) {
        m_IsWallHug = true;
        m_WallHugDirect = MoveDirect::Left;
    }
}

std::vector<engine::Collider2D*> OnPlatformDetect::GetListGroundOnLanding() const {
    const engine::Vec2 at = const_cast<OnPlatformDetect*>(this)->GetTransform()->GetPosition().xy();
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(at, kLandingRadius, m_LayerGround);
    if (found.empty()) found = engine::Physics2D::OverlapCircleAll(at, kLandingRadius, m_LayerPlatform);
    std::vector<engine::Collider2D*> droppable;
    for (engine::Collider2D* collider : found)
        if (auto* platform = collider->GetGameObject()->GetComponent<PlatformController>();
            platform && platform->CanJumpDown())
            droppable.push_back(collider);
    return droppable;
}
