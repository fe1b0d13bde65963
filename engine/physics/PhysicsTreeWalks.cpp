#include "engine/physics/PhysicsTreeWalks.h"

#include "engine/physics/PhysicsTreeQuery.h"
#include "engine/physics/PhysicsTreeUpdate.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

bool WalkFilter::Passes(const b2Fixture* fixture) const {
    if (((layers >> PhysicsWorld::Impl::FixtureLayer(fixture)) & 1u) == 0) return false;
    return sensors || !fixture->IsSensor();
}

const uint32_t* TreeLayers::For(const b2World& world, uint64_t epoch) {
    key.epoch = epoch;
    answer = nullptr;
    world.GetContactManager().m_broadPhase.Query(this, b2AABB());
    return answer;
}

namespace {

// The part of the ray still wanted, as b2DynamicTree::RayCast bounds it.
b2AABB SegmentBounds(b2Vec2 p1, b2Vec2 p2, float maxFraction) {
    const b2Vec2 t = p1 + maxFraction * (p2 - p1);
    return {b2Min(p1, t), b2Max(p1, t)};
}

// A stack entry of the ray walk: the node and which of the two walks it belongs to. Its children are
// in a walk when it is and they pass that walk's test, as the plain walks would have entered them.
constexpr int32 kOnRay = 1, kNearby = 2, kWalkBits = 2;

}  // namespace

}  // namespace engine

// Queries only in name, for the access to the broad phase's moves and the tree's counts and nodes.
template <>
void b2BroadPhase::Query<engine::TreeLayers>(engine::TreeLayers* layers, const b2AABB& aabb) const {
    layers->key.moves = m_moveCount;
    m_tree.Query(layers, aabb);
}

template <>
void b2DynamicTree::Query<engine::TreeLayers>(engine::TreeLayers* layers, const b2AABB&) const {
    engine::TreeLayers& l = *layers;
    l.key.insertions = m_insertionCount;
    l.key.nodes = m_nodeCount;
    if (l.built && l.builtKey == l.key) {
        l.answer = l.masks.data();
        return;
    }
    if (!l.seen || !(l.seenKey == l.key)) {
        l.seen = true;
        l.seenKey = l.key;
        return;
    }
    std::vector<uint32_t>& masks = l.masks;
    if (masks.size() < static_cast<size_t>(m_nodeCapacity)) masks.resize(static_cast<size_t>(m_nodeCapacity));
    if (m_root != b2_nullNode) engine::GatherTreeLayers(m_nodes, m_root, masks.data());
    l.built = true;
    l.builtKey = l.key;
    l.answer = masks.data();
}

template <>
void b2DynamicTree::Query<engine::BoxWalk>(engine::BoxWalk* walk, const b2AABB& aabb) const {
    const auto visit = [walk](int32, const b2TreeNode& leaf) {
        b2Fixture* fixture = static_cast<const b2FixtureProxy*>(leaf.userData)->fixture;
        return !walk->filter.Passes(fixture) || walk->visit(walk->context, fixture);
    };
    if (walk->nodeLayers)
        engine::WalkTreeUnder<true>(m_nodes, m_root, walk->nodeLayers, walk->filter.layers, aabb, visit);
    else
        engine::WalkTreeUnder<false>(m_nodes, m_root, nullptr, ~0u, aabb, visit);
}

// The ray part follows b2DynamicTree::RayCast test for test. There a node is tested when it leaves the
// stack, against the ray as far as it is still wanted; here its children are tested as they go on, and
// once the ray has been clipped a node is tested again as it leaves. The ray only ever shortens, so a
// node passing the later test passed the earlier: the same nodes are entered in the same order.
template <>
void b2DynamicTree::RayCast<engine::RayWalk>(engine::RayWalk* walk, const b2RayCastInput& input) const {
    using engine::kNearby;
    using engine::kOnRay;
    using engine::kWalkBits;
    const b2Vec2 p1 = input.p1;
    const b2Vec2 p2 = input.p2;
    b2Vec2 r = p2 - p1;
    r.Normalize();
    const b2Vec2 v = b2Cross(1.0f, r);  // perpendicular to the segment
    const b2Vec2 abs_v = b2Abs(v);
    float maxFraction = input.maxFraction;
    b2AABB segmentAABB = engine::SegmentBounds(p1, p2, maxFraction);
    bool clipped = false;  // the ray was shortened after the root was tested
    bool ended = false;    // the report ended the ray: only the nearby part goes on

    const b2TreeNode* nodes = m_nodes;
    const auto onRay = [&](const b2AABB& box) {
        if (!b2TestOverlap(box, segmentAABB)) return false;
        // Separating axis for segment: |dot(v, p1 - c)| > dot(|v|, h)
        const b2Vec2 c = box.GetCenter();
        const b2Vec2 h = box.GetExtents();
        const float separation = b2Abs(b2Dot(v, p1 - c)) - b2Dot(abs_v, h);
        return !(separation > 0.0f);
    };
    const uint32_t* layers = walk->nodeLayers;
    const auto walksOf = [&](int32 nodeId, int32 parentWalks) {
        if (nodeId == b2_nullNode) return 0;
        if (layers && (layers[nodeId] & walk->filter.layers) == 0) return 0;
        const b2AABB& box = nodes[nodeId].aabb;
        int32 walks = 0;
        if ((parentWalks & kOnRay) && !ended && onRay(box)) walks |= kOnRay;
        if ((parentWalks & kNearby) && b2TestOverlap(box, *walk->around)) walks |= kNearby;
        return walks;
    };

    b2GrowableStack<int32, 256> stack;
    const auto push = [&](int32 nodeId, int32 parentWalks) {
        if (const int32 walks = walksOf(nodeId, parentWalks)) stack.Push((nodeId << kWalkBits) | walks);
    };
    push(m_root, walk->around ? kOnRay | kNearby : kOnRay);
    while (stack.GetCount() > 0) {
        const int32 entry = stack.Pop();
        const int32 nodeId = entry >> kWalkBits;
        int32 walks = entry & (kOnRay | kNearby);
        const b2TreeNode& node = nodes[nodeId];
        if ((walks & kOnRay) && (ended || (clipped && !onRay(node.aabb)))) walks &= ~kOnRay;
        if (walks == 0) continue;
        if (!node.IsLeaf()) {
            push(node.child1, walks);
            push(node.child2, walks);
            continue;
        }
        const auto* proxy = static_cast<const b2FixtureProxy*>(GetUserData(nodeId));
        b2Fixture* fixture = proxy->fixture;
        if (!walk->filter.Passes(fixture)) continue;
        if (walks & kOnRay) {
            b2RayCastInput subInput;
            subInput.p1 = input.p1;
            subInput.p2 = input.p2;
            subInput.maxFraction = maxFraction;
            b2RayCastOutput output;
            if (fixture->RayCast(&output, subInput, proxy->childIndex)) {
                const float fraction = output.fraction;
                const b2Vec2 point = (1.0f - fraction) * subInput.p1 + fraction * subInput.p2;
                const float value = walk->report(walk->context, fixture, point, output.normal, fraction);
                if (value == 0.0f) {
                    ended = true;
                } else if (value > 0.0f && value < maxFraction) {
                    maxFraction = value;
                    segmentAABB = engine::SegmentBounds(p1, p2, maxFraction);
                    clipped = true;
                }
            }
        }
        if (walks & kNearby) walk->nearby(walk->context, fixture);
    }
}
