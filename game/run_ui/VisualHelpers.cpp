/*
 * Places, scales and draws small visual aids from the positions of other objects. The shadow is
 * refreshed in Update, the sprite stretcher and the upright keeper in FixedUpdate, while the
 * ground drop and the circle act when they are called. Targets are held by handle and checked on
 * use, so a destroyed target hides the shadow and leaves the stretched sprite as it was.
 */
#include "run_ui/VisualHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// ---- FollowedShadow ----

void FollowedShadow::SetShown(bool shown) {
    for (engine::SpriteRenderer* sprite : GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetEnabled(shown);
}

void FollowedShadow::UpdateFollowedShadow() {
    engine::GameObject* target = m_Target.Get();
    if (!target) {
        SetShown(false);
        return;
    }
    const engine::Vec3 at = target->GetTransform()->GetPosition();
    GetTransform()->SetPosition({at.x, 0, 0});
    if (m_ScaleWhenJump) {
        // The factor falls with height: 0.6 at y = 2, and from y = 3.5 upwards it stays at 0.3. On
        // or below the ground line it is 1.
        const float factor = at.y > 0 ? std::max(1 - at.y / kShrinkHeight, kSmallestFactor) : 1.0f;
        GetTransform()->SetLocalScale({factor, factor, 0});
        SetShown(true);
        return;
    }
    SetShown(at.y <= kHideHeight);
}

// ---- RotateToTarget ----

float RotateToTarget::RotationToward(engine::Vec3 d) {
    // The forward axis (0, 0, 1) turned towards d by at most one radian; its (x, y) part follows d.
    const float length = d.Length();
    if (length <= 0) return 0;
    const engine::Vec3 dir = d / length;
    const float between = std::acos(std::clamp(dir.z, -1.0f, 1.0f));
    // The cap does not change the resulting angle, because the flat part is normalised again
    // below. It keeps the sine above zero for directions that point almost straight back.
    const float turn = std::min(between, kMaxTurnRadians);
    const engine::Vec2 flat{dir.x, dir.y};
    const float flatLength = flat.Length();
    const engine::Vec2 turned = flatLength > 0 ? flat / flatLength * std::sin(turn) : engine::Vec2{};
    const float turnedLength = turned.Length();
    // Reached when the target lies exactly along the z axis, where there is no flat direction to
    // follow.
    if (turnedLength <= 0) return 0;
    // The arc cosine yields 0 to 180 degrees, so the sign has to come from y: a target straight
    // below gives 90 here and -90 as the result.
    const float a = std::acos(std::clamp(turned.x / turnedLength, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
    return turned.y > 0 ? a : -a;
}

void RotateToTarget::Start() {
    m_OriginScale = GetTransform()->GetLocalScale().x;
    if (!m_SpriteRender) m_SpriteRender = GetGameObject()->GetComponent<engine::SpriteRenderer>();
}

void RotateToTarget::UpdateRotation() {
    engine::GameObject* target = m_Target.Get();
    if (!target) return;
    GetTransform()->SetRotationZ(RotationToward(target->GetTransform()->GetPosition() - GetTransform()->GetPosition()));
}

void RotateToTarget::UpdateLength() {
    engine::GameObject* target = m_Target.Get();
    engine::SpriteRenderer* renderer = m_SpriteRender.Get();
    auto sprite = renderer ? renderer->GetSprite() : nullptr;
    if (!target || !sprite) return;
    const float width = sprite->WorldSize().x;
    if (width <= 0) return;
    const float distance = (target->GetTransform()->GetPosition() - GetTransform()->GetPosition()).Length();
    // A sprite 2 units wide with its target 6 units away gets an x scale of 3. The y and z scales
    // are reset to 1.
    GetTransform()->SetLocalScale({distance / width, 1, 1});
}

void RotateToTarget::FixedUpdate() {
    UpdateRotation();
    UpdateLength();
}

// ---- KeepRotation ----

void KeepRotation::Awake() { m_CacheTransform = GetTransform(); }

void KeepRotation::FixedUpdate() {
    if (m_CacheTransform) m_CacheTransform->SetRotationZ(0);
}

// ---- CastPosToGround ----

void CastPosToGround::SetPosToGround() {
    const engine::Vec3 at = GetTransform()->GetPosition();
    // Starting 2 above the object finds ground it has sunk slightly into: from y = 5 the ray runs
    // from 7 down to -23. Without a hit the object stays where it is.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({at.x, at.y + kCastFromAbove}, {0, -1}, kCastLength, engine::LayerMask::GetMask({"Ground"}));
    if (hit) GetTransform()->SetPosition({at.x, hit.point.y + m_Height, at.z});
}

// ---- DrawCircle ----

void DrawCircle::DoRenderer() {
    auto* line = GetGameObject()->GetComponent<engine::LineRenderer>();
    if (!line || m_NumSegments <= 0) return;
    line->SetStartColor(m_Color);
    line->SetEndColor(m_Color);
    line->SetWidth(m_Width, m_Width);
    line->SetUseWorldSpace(false);
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<size_t>(m_NumSegments) + 1);
    // One point more than there are segments, so the last repeats the first and closes the circle:
    // 4 segments give 0, 90, 180, 270 and 360 degrees.
    for (int i = 0; i <= m_NumSegments; ++i) {
        const float theta = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(m_NumSegments);
        points.push_back({m_Radius * std::cos(theta), m_Radius * std::sin(theta), 0});
    }
    line->SetPositionCount(static_cast<int>(points.size()));
    line->SetPositions(points);
}
