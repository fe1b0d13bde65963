#include "engine/physics/PhysicsAxisRay.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsTreeQuery.h"

namespace engine {

bool AxisRayWalk::Prepare() {
    const b2Vec2 p1 = m_Input.p1, p2 = m_Input.p2;
    const b2Vec2 along = p2 - p1;
    // The ray walk makes a unit direction of the ray only when it is long enough, and reads it in its
    // axis test; every ray the game casts is far longer.
    constexpr float kShortest = 1e-3f;
    if (!(along.Length() >= kShortest)) return false;
    if (along.x == 0)
        m_Across = 0;
    else if (along.y == 0)
        m_Across = 1;
    else
        return false;
    b2Vec2 r = along;
    r.Normalize();
    m_V = b2Cross(1.0f, r);
    m_AbsV = b2Abs(m_V);
    const b2Vec2 t = p1 + m_Input.maxFraction * along;
    m_Segment = {b2Min(p1, t), b2Max(p1, t)};
    m_Around = m_Walk.around ? *m_Walk.around : b2AABB{b2Vec2(0, 0), b2Vec2(0, 0)};
    m_Reach = m_Segment;
    if (m_Walk.around) m_Reach.Combine(m_Around);
    return true;
}

// The ray walk's test of a node against the ray, which stays whole.
bool AxisRayWalk::OnRay(const b2AABB& box) const {
    if (!QueryBox(m_Segment).Overlaps(box)) return false;
    const b2Vec2 c = box.GetCenter();
    const b2Vec2 h = box.GetExtents();
    const float separation = b2Abs(b2Dot(m_V, m_Input.p1 - c)) - b2Dot(m_AbsV, h);
    return !(separation > 0.0f);
}

bool AxisRayWalk::Grazes(const b2AABB& box, float tolerance) const {
    const float p = m_Across == 0 ? m_Input.p1.x : m_Input.p1.y;
    const float low = m_Across == 0 ? box.lowerBound.x : box.lowerBound.y;
    const float high = m_Across == 0 ? box.upperBound.x : box.upperBound.y;
    return !(p - low > tolerance && high - p > tolerance);
}

bool AxisRayWalk::Cast(b2Fixture* fixture, int32 childIndex) {
    b2RayCastOutput output;
    if (!fixture->RayCast(&output, m_Input, childIndex)) return true;
    const float fraction = output.fraction;
    const b2Vec2 point = (1.0f - fraction) * m_Input.p1 + fraction * m_Input.p2;
    const float value = m_Walk.report(m_Walk.context, fixture, point, output.normal, fraction);
    return !(value == 0.0f || (value > 0.0f && value < m_Input.maxFraction));
}

void AxisRayWalk::Walk(const b2TreeNode* nodes, int32 root, const b2AABB& reach) {
    // The axis test's rounding grows with the coordinates it subtracts, which the root's bounds hold:
    // it is below 8 float epsilons of the largest, and a ray clearly inside a leaf across the axis is
    // inside every branch above it by as much.
    const b2AABB& top = nodes[root].aabb;
    const float largest = std::max({std::fabs(top.lowerBound.x), std::fabs(top.lowerBound.y),
                                    std::fabs(top.upperBound.x), std::fabs(top.upperBound.y),
                                    std::fabs(m_Input.p1.x), std::fabs(m_Input.p1.y), 1.0f});
    if (!std::isfinite(largest)) {
        m_Undecided = true;
        return;
    }
    const float tolerance = largest * 1e-6f;
    const QueryBox aroundBox(m_Around);
    const bool withAround = m_Walk.around != nullptr;
    const auto visit = [&](int32, const b2TreeNode& leaf) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(leaf.userData);
        b2Fixture* fixture = proxy->fixture;
        if (!m_Walk.filter.Passes(fixture)) return true;
        if (OnRay(leaf.aabb)) {
            if (Grazes(leaf.aabb, tolerance) || !Cast(fixture, proxy->childIndex)) {
                m_Undecided = true;
                return false;
            }
        }
        if (withAround && aroundBox.Overlaps(leaf.aabb)) m_Walk.nearby(m_Walk.context, fixture);
        return true;
    };
    WalkTreeWithLayers(nodes, root, m_Walk.nodeLayers, m_Walk.filter.layers, reach, visit);
}

bool WalkAxisRay(const b2World& world, const b2RayCastInput& input, RayWalk& walk) {
    AxisRayWalk ray(input, walk);
    if (!ray.Prepare()) return false;
    world.GetContactManager().m_broadPhase.Query(&ray, ray.Reach());
    return ray.Decided();
}

}  // namespace engine

// A query only in name, for the tree's nodes.
template <>
void b2DynamicTree::Query<engine::AxisRayWalk>(engine::AxisRayWalk* ray, const b2AABB& aabb) const {
    if (m_root != b2_nullNode) ray->Walk(m_nodes, m_root, aabb);
}
