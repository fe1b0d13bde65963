/*
 * Builds a jagged line between anchor points and draws it as one or two strips. NewShape fills
 * m_Offsets with random sideways fractions, while BuildPoints applies them to the anchors' present
 * positions, so moving ends need no new shape. Update decides when a continuous bolt changes shape
 * or a triggered one runs out. Draw and CurrentPoints rebuild the points on each call and share
 * the same member buffers.
 */
#include "engine/render/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderGeometry.h"

namespace engine {

void LightningBolt::Awake() {
    SetSeed(m_Seed);
}

void LightningBolt::SetSeed(int seed) {
    m_Seed = seed;
    const uint32_t start = seed != 0 ? static_cast<uint32_t>(seed) : static_cast<uint32_t>(CreationOrder());
    // Unsigned arithmetic wraps, which is well defined; seed 1 gives the state 2654435762. A zero
    // state must be replaced because xorshift would return zero for ever.
    m_RandomState = start * 2654435761u + 1u;
    if (m_RandomState == 0) m_RandomState = 1;
    NewShape();
}

void LightningBolt::OnEnable() {
    Renderer::OnEnable();
    // A pooled bolt comes back with a fresh shape, not the one it was parked with.
    m_ShapeAge = 0;
    NewShape();
}

void LightningBolt::SetManualMode(bool manual) {
    // Switching in either direction drops a triggered shape still showing; entering manual mode
    // hides the bolt until the next Trigger.
    m_ManualMode = manual;
    m_TriggeredLeft = 0;
    m_ShapeAge = 0;
}

void LightningBolt::Trigger() {
    NewShape();
    m_ShapeAge = 0;
    // Only manual mode counts this down. In continuous mode a trigger just gives a new shape and
    // restarts its age.
    m_TriggeredLeft = std::max(m_Duration, 0.0f);
    // A zero duration still shows for the frame it was triggered in.
    if (m_TriggeredLeft == 0) m_TriggeredLeft = 1e-6f;
}

bool LightningBolt::IsShowing() const {
    return !m_ManualMode || m_TriggeredLeft > 0;
}

void LightningBolt::SetGenerations(int generations) {
    m_Generations = std::clamp(generations, 0, kMaxGenerations);
    // BuildPoints derives the spacing of the patterns in m_Offsets from m_Generations, so the
    // offsets must be rebuilt whenever that value changes.
    NewShape();
}

void LightningBolt::Update() {
    const float dt = Time::deltaTime();
    if (m_ManualMode) {
        m_TriggeredLeft = std::max(0.0f, m_TriggeredLeft - dt);
        return;
    }
    m_ShapeAge += dt;
    if (m_ShapeAge >= m_Duration) {
        // The age restarts at zero without carrying the excess, so one long frame makes one new
        // shape, not several. At 0.05 s and steps of 0.016 s the shape changes on the fourth
        // update.
        m_ShapeAge = 0;
        NewShape();
    }
}

float LightningBolt::NextRandom() {
    // xorshift32: cheap, and the same numbers on every machine.
    m_RandomState ^= m_RandomState << 13;
    m_RandomState ^= m_RandomState >> 17;
    m_RandomState ^= m_RandomState << 5;
    // Dividing by 2^31 maps the state to 0..2 before the shift to -1..1; a state of 2^30 gives
    // -0.5.
    return static_cast<float>(m_RandomState) / 2147483648.0f - 1.0f;
}

void LightningBolt::NewShape() {
    CollectAnchors(m_Anchors);
    const int generations = std::clamp(m_Generations, 0, kMaxGenerations);
    const int pieces = 1 << generations;
    // Counts at least one stretch even without anchors, so there is a pattern ready if the ends
    // appear before the next shape.
    const int stretches = std::max(static_cast<int>(m_Anchors.size()) - 1, 1);
    m_OffsetStretches = stretches;
    // Three generations give 8 pieces and so 9 values per stretch. The first and last stay 0,
    // which keeps the bolt attached to its anchors.
    m_Offsets.assign(static_cast<size_t>(stretches * (pieces + 1)), 0.0f);
    for (int s = 0; s < stretches; ++s) {
        float* offsets = &m_Offsets[static_cast<size_t>(s * (pieces + 1))];
        // Midpoint displacement: each midpoint moves sideways by at most chaos times its span.
        for (int step = pieces / 2; step >= 1; step /= 2) {
            const float span = 2.0f * step / pieces;
            for (int i = step; i < pieces; i += 2 * step) {
                // Coarse steps must come first, as each midpoint averages two neighbours already
                // set. With 8 pieces and chaos 0.15, index 4 moves by up to 0.15, then 2 and 6
                // move by up to 0.075 from their averages. With no generations the loop does not
                // run and the line is straight.
                offsets[i] = 0.5f * (offsets[i - step] + offsets[i + step]) + NextRandom() * m_ChaosFactor * span;
            }
        }
    }
}

void LightningBolt::CollectAnchors(std::vector<Vec3>& anchors) const {
    anchors.clear();
    int livePath = 0;
    for (const Handle<GameObject>& object : m_PathObjects) livePath += object ? 1 : 0;
    if (livePath >= 2) {
        for (const Handle<GameObject>& object : m_PathObjects) {
            // Dead objects are skipped, so a path A, B, C that lost B runs straight from A to C.
            if (object) anchors.push_back(object->GetTransform()->GetPosition());
        }
        return;
    }
    if (!m_PathObjects.empty()) return;  // a path bolt whose points are gone draws nothing
    const GameObject* start = m_StartObject.Get();
    const GameObject* end = m_EndObject.Get();
    // With a live object the position acts as an offset from it; otherwise it is the world
    // position itself.
    anchors.push_back(start ? start->GetTransform()->GetPosition() + m_StartPosition : m_StartPosition);
    anchors.push_back(end ? end->GetTransform()->GetPosition() + m_EndPosition : m_EndPosition);
}

void LightningBolt::BuildPoints(const std::vector<Vec3>& anchors, std::vector<Vec3>& out) const {
    out.clear();
    if (anchors.size() < 2) return;
    const int pieces = 1 << std::clamp(m_Generations, 0, kMaxGenerations);
    const int stretches = static_cast<int>(anchors.size()) - 1;
    for (int s = 0; s < stretches; ++s) {
        const Vec3 a = anchors[s];
        const Vec3 b = anchors[s + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // The pattern of this stretch; a path that grew since the shape was made reuses the last one.
        const int pattern = std::min(s, m_OffsetStretches - 1);
        const float* offsets = m_Offsets.empty() ? nullptr : &m_Offsets[static_cast<size_t>(pattern * (pieces + 1))];
        // Later stretches skip their first point because it is the last one of the stretch before.
        // Three anchors with 8 pieces give 9 + 8 = 17 points, with no doubled joint.
        for (int i = s == 0 ? 0 : 1; i <= pieces; ++i) {
            const float t = static_cast<float>(i) / pieces;
            const float side = offsets && length > 0 ? offsets[i] * length : 0.0f;
            // The unit normal in the xy plane; z is only interpolated. From (0, 0) to (10, 0) it
            // is (0, 1), so an offset of 0.1 lifts the point by 1 unit. Ends that coincide in xy
            // get no offset, which avoids dividing by zero.
            const float nx = length > 0 ? -dy / length : 0.0f, ny = length > 0 ? dx / length : 0.0f;
            out.push_back({a.x + dx * t + nx * side, a.y + dy * t + ny * side, a.z + (b.z - a.z) * t});
        }
    }
}

// The reference is to a member that the next call or Draw overwrites, so copy the points to keep
// them.
const std::vector<Vec3>& LightningBolt::CurrentPoints() {
    if (!IsShowing()) {
        m_Points.clear();
        return m_Points;
    }
    CollectAnchors(m_Anchors);
    BuildPoints(m_Anchors, m_Points);
    return m_Points;
}

std::optional<Rect> LightningBolt::GetWorldBounds() const {
    if (!IsShowing()) return std::nullopt;
    // This const method has its own mutable scratch list and leaves the shape and the drawn points
    // alone.
    std::vector<Vec3>& anchors = m_BoundsAnchors;
    CollectAnchors(anchors);
    if (anchors.size() < 2) return std::nullopt;
    Rect bounds = BoundsOf(anchors);
    // The zigzag strays at most chaos times the longest stretch to either side, plus the glow.
    float longest = 0;
    for (size_t i = 1; i < anchors.size(); ++i) longest = std::max(longest, Vec3::Distance(anchors[i - 1], anchors[i]));
    const float pad = std::abs(m_ChaosFactor) * longest + 0.5f * std::max(m_StartWidth, m_EndWidth) * std::max(m_GlowWidth, 1.0f);
    return Rect{bounds.x - pad, bounds.y - pad, bounds.w + 2 * pad, bounds.h + 2 * pad};
}

void LightningBolt::Draw(const RenderContext& context) {
    const std::vector<Vec3>& points = CurrentPoints();
    if (points.size() < 2) return;
    float total = 0;
    m_World.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) total += Vec3::Distance(points[i - 1], points[i]);
        m_World.push_back({points[i], 0, {}, total});
    }
    // Each pass overwrites width and colour from the start and end values, so the glow's alpha
    // factor does not carry over into the core. A bolt of zero length uses the start values
    // throughout.
    auto strip = [&](float widthFactor, float alphaFactor) {
        for (WorldStripPoint& p : m_World) {
            const float t = total > 0 ? p.u / total : 0.0f;
            p.width = Lerp(m_StartWidth, m_EndWidth, t) * widthFactor;
            p.color = Color::Lerp(m_StartColor, m_EndColor, t);
            p.color.a *= alphaFactor;
        }
        DrawWorldStrip(context, m_World, false, nullptr, m_Strip, m_Vertices);
    };
    // u holds the distance along the bolt for the ramps; an untextured strip does not read it.
    if (m_GlowWidth > 1 && m_GlowAlpha > 0) strip(m_GlowWidth, m_GlowAlpha);
    // The core is submitted after the glow so that it lies on top.
    strip(1.0f, 1.0f);
}

}  // namespace engine
