/*
 * Moves a content rectangle inside a viewport by drag, wheel, glide or code. The drag and wheel
 * handlers place the content directly, while LateUpdate runs the spring and the glide and raises
 * onValueChanged when the position differs from the previous frame's. Edge limits come from
 * CalculateOffset, which compares both bounds in the viewport's local space. m_Velocity links the
 * phases: sampled during a drag, spent after release, cleared by a new drag, the wheel or a
 * normalized jump.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float& AxisRef(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Overshoot shown while dragging past an edge: grows ever slower the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Tends towards viewSize as the pull grows: 100 units past the edge of a 400 unit view gives
    // 400 * (1 - 1 / 1.1375), about 48.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// Critically damped spring towards target (the classic smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that would pass the target ends exactly on it with zero velocity, so the spring does
    // not swing to the other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

void ScrollRect::Awake() {
    RectTransform::Ensure(GetGameObject());
}

RectTransform* ScrollRect::GetContent() const {
    return m_Content.Get();
}

RectTransform* ScrollRect::GetViewport() {
    if (RectTransform* viewport = m_Viewport.Get()) return viewport;
    return RectTransform::Ensure(GetGameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
    Rect r = GetViewport()->rect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() {
    RectTransform* content = m_Content.Get();
    if (!content) return ViewBounds();
    RectTransform* viewport = GetViewport();
    auto corners = content->GetWorldCorners();
    viewport->Refresh();
    Transform* vt = viewport->GetTransform();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec3& c : corners) {
        Vec2 p = vt->InverseTransformPoint(c).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, spread around the content's pivot.
    Bounds view = ViewBounds();
    Vec2 pivot = content->m_Pivot;
    for (int axis = 0; axis < 2; ++axis) {
        // A 100 unit high content in a 300 unit view has 200 to spare: with pivot y 1 all of it
        // goes below, so the content rests against the top edge.
        float excess = AxisOf(view.Size(), axis) - AxisOf(b.Size(), axis);
        if (excess > 0) {
            AxisRef(b.min, axis) -= excess * AxisOf(pivot, axis);
            AxisRef(b.max, axis) += excess * (1 - AxisOf(pivot, axis));
        }
    }
    return b;
}

Vec2 ScrollRect::ContentPosition() const {
    RectTransform* content = m_Content.Get();
    return content ? content->GetAnchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    Vec2 current = content->GetAnchoredPosition();
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 offset;
    if (m_MovementType == MovementType::Unrestricted || !m_Content) return offset;
    // Bounds are read where the content stands now, so delta has to be relative to its current
    // position.
    Bounds content = ContentBounds();
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !m_Horizontal : !m_Vertical) continue;
        float min = AxisOf(content.min, axis) + AxisOf(delta, axis);
        float max = AxisOf(content.max, axis) + AxisOf(delta, axis);
        // ContentBounds is at least as large as the view, so at most one side shows a gap. With
        // the view starting at 0 and the content's low edge moved to 30, the offset is -30.
        if (min > AxisOf(view.min, axis) + 0.001f) {
            AxisRef(offset, axis) = AxisOf(view.min, axis) - min;
        } else if (max < AxisOf(view.max, axis) - 0.001f) {
            AxisRef(offset, axis) = AxisOf(view.max, axis) - max;
        }
    }
    return offset;
}

Vec2 ScrollRect::GetNormalizedPosition() {
    return {GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition()};
}

float ScrollRect::GetHorizontalNormalizedPosition() {
    Bounds content = ContentBounds(), view = ViewBounds();
    float hidden = content.Size().x - view.Size().x;
    if (hidden <= 0.001f) return view.min.x > content.min.x ? 1.0f : 0.0f;
    // A 1000 unit content in a 400 unit view hides 600; shifted left by 150 it reads 0.25. The
    // result is not clamped, so an elastic overshoot reads below 0 or above 1.
    return (view.min.x - content.min.x) / hidden;
}

float ScrollRect::GetVerticalNormalizedPosition() {
    Bounds content = ContentBounds(), view = ViewBounds();
    float hidden = content.Size().y - view.Size().y;
    if (hidden <= 0.001f) return view.min.y > content.min.y ? 1.0f : 0.0f;
    return (view.min.y - content.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    // Each axis raises onValueChanged on its own when it moves, so a listener called for x still
    // sees the old y.
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    Bounds bounds = ContentBounds(), view = ViewBounds();
    float hidden = AxisOf(bounds.Size(), axis) - AxisOf(view.Size(), axis);
    // Inverse of the getters: 0.25 of 600 hidden units puts the content's low edge 150 below the
    // view's. Axis locks and movement type do not limit this, and value is not clamped.
    float wantedMin = AxisOf(view.min, axis) - value * hidden;
    float move = wantedMin - AxisOf(bounds.min, axis);
    if (std::fabs(move) < 0.001f) return;
    Vec2 position = content->GetAnchoredPosition();
    AxisRef(position, axis) += move;
    content->SetAnchoredPosition(position);
    m_Velocity = {};
    onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !m_Content) return;
    // From where the finger went down, so the content does not lag by the drag threshold.
    m_PointerStartLocal = GetViewport()->ScreenPointToLocal(data.pressPosition);
    m_ContentStartPosition = ContentPosition();
    m_Velocity = {};
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_Dragging || !isActiveAndEnabled() || !m_Content) return;
    Vec2 local = GetViewport()->ScreenPointToLocal(data.position);
    // Measured from the start of the drag, not the last event, so errors do not add up and the
    // rubber band is worked out afresh from the full pull.
    Vec2 position = m_ContentStartPosition + (local - m_PointerStartLocal);
    Vec2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    // The offset has just put the content back on its edge. Elastic mode returns part of the
    // overshoot; it subtracts because RubberDelta keeps the offset's sign, which is opposite to
    // the overshoot.
    if (m_MovementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.Size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !m_Content) return;
    Vec2 wheel = data.scrollDelta;
    // A view that scrolls one way takes whichever wheel axis is stronger, so a sideways wheel also
    // moves a vertical list.
    if (m_Vertical && !m_Horizontal) {
        if (std::fabs(wheel.x) > std::fabs(wheel.y)) wheel.y = wheel.x;
        wheel.x = 0;
    } else if (m_Horizontal && !m_Vertical) {
        if (std::fabs(wheel.y) > std::fabs(wheel.x)) wheel.x = wheel.y;
        wheel.y = 0;
    }
    // The wheel turned away from the user shows what lies above: the content moves down (y is up).
    Vec2 position = ContentPosition() + Vec2{wheel.x, -wheel.y} * (kWheelStep * m_ScrollSensitivity);
    if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
    m_Velocity = {};
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 before = ContentPosition();
    if (!m_Dragging && dt > 0) {
        Vec2 offset = CalculateOffset({});
        if (offset != Vec2{} || m_Velocity != Vec2{}) {
            Vec2 position = before;
            for (int axis = 0; axis < 2; ++axis) {
                float& v = AxisRef(m_Velocity, axis);
                float off = AxisOf(offset, axis);
                // The glide's speed feeds the spring, so a fast fling overshoots before it
                // returns. This branch runs without inertia too.
                if (m_MovementType == MovementType::Elastic && off != 0) {
                    AxisRef(position, axis) =
                        SmoothDamp(AxisOf(position, axis), AxisOf(position, axis) + off, v, m_Elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (m_Inertia) {
                    // The power of dt makes the slowdown independent of frame rate: at the default
                    // rate, 1000 units per second falls to 135 after one second.
                    v *= std::pow(m_DecelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    AxisRef(position, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            // Clamped content was moved freely above, so the step is cut at the edge here.
            if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - before);
            SetContentPosition(position);
        }
    }
    Vec2 after = ContentPosition();
    if (m_Dragging && m_Inertia && dt > 0 && m_HasPrev) {
        Vec2 frameVelocity = (after - m_PrevPosition) / dt;
        // Blending evens out jerky movement: at 0.02 seconds a frame the new sample weighs 0.2. A
        // finger held still lets the velocity fade before release.
        m_Velocity = Vec2::Lerp(m_Velocity, frameVelocity, std::min(1.0f, dt * 10));
    }
    // The first frame has no earlier position to compare with, so it gives neither a velocity nor
    // an event.
    if (m_HasPrev && after != m_PrevPosition) onValueChanged.Invoke(GetNormalizedPosition());
    m_PrevPosition = after;
    m_HasPrev = true;
}

}  // namespace engine
