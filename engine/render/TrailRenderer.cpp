#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    m_Sprite = std::const_pointer_cast<Sprite>(std::move(sprite));
}

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) return {};
    return m_Points[index].position;
}

void TrailRenderer::DropExpired(double now) {
    auto alive = std::find_if(m_Points.begin(), m_Points.end(),
                              [&](const TrailPoint& p) { return now - p.born <= m_Time; });
    m_Points.erase(m_Points.begin(), alive);
}

size_t TrailRenderer::PointsToReserve(float seconds) {
    constexpr float kFramesPerSecond = 120;
    const float frames = std::ceil(std::clamp(seconds, 0.0f, static_cast<float>(kMaxPoints)) * kFramesPerSecond);
    return static_cast<size_t>(std::min(frames + 2, static_cast<float>(kMaxPoints)));
}

void TrailRenderer::Awake() {
    m_Points.reserve(PointsToReserve(m_Time));
}

void TrailRenderer::LateUpdate() {
    double now = Time::GameTimeExact();
    DropExpired(now);
    if (!m_Emitting) return;
    Vec3 here = GetTransform()->GetPosition();
    if (!m_Points.empty() && Vec3::Distance(m_Points.back().position, here) < m_MinVertexDistance) return;
    if (m_Points.size() >= static_cast<size_t>(kMaxPoints)) m_Points.erase(m_Points.begin());
    // A point is added at most once a frame and lives `time` seconds, so a trail holds about time x frame
    // rate points: room for that at 120 frames a second is made once and kept (Clear keeps it too); a
    // trail whose time was set after it woke makes it here.
    if (m_Points.capacity() == 0) m_Points.reserve(PointsToReserve(m_Time));
    m_Points.push_back({here, now});
}

bool TrailRenderer::HasHead() const {
    return m_Emitting && !m_Points.empty() && GetTransform() &&
           !(GetTransform()->GetPosition() == m_Points.back().position);
}

std::optional<Rect> TrailRenderer::GetWorldBounds() const {
    if (m_Points.size() + (HasHead() ? 1 : 0) < 2) return std::nullopt;
    Rect bounds{m_Points[0].position.x, m_Points[0].position.y, 0, 0};
    for (const TrailPoint& p : m_Points) bounds = Union(bounds, {p.position.x, p.position.y, 0, 0});
    if (HasHead()) {
        Vec3 head = GetTransform()->GetPosition();
        bounds = Union(bounds, {head.x, head.y, 0, 0});
    }
    float pad = 0.5f * std::max(std::abs(m_StartWidth), std::abs(m_EndWidth));
    return Rect{bounds.x - pad, bounds.y - pad, bounds.w + 2 * pad, bounds.h + 2 * pad};
}

void TrailRenderer::Draw(const RenderContext& context) {
    if (m_Points.empty()) return;
    double now = Time::GameTimeExact();
    m_World.clear();
    // The newest end rides on the object between added points.
    if (HasHead()) m_World.push_back({GetTransform()->GetPosition(), m_StartWidth, m_StartColor, 0});
    float along = 0;
    for (size_t i = m_Points.size(); i-- > 0;) {
        const TrailPoint& p = m_Points[i];
        if (!m_World.empty()) along += Vec3::Distance(m_World.back().position, p.position);
        float age = m_Time > 0 ? Clamp01(static_cast<float>((now - p.born) / m_Time)) : 1.0f;
        m_World.push_back({p.position, Lerp(m_StartWidth, m_EndWidth, age),
                           Color::Lerp(m_StartColor, m_EndColor, age), along});
    }
    DrawWorldStrip(context, m_World, false, m_Sprite.get(), m_Strip, m_Vertices);
}

}  // namespace engine
