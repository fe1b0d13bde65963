#include "engine/physics/PhysicsTreeWalks.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsTreeQuery.h"
#include "engine/physics/PhysicsTreeUpdate.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

bool WalkFilter::Passes(const b2Fixture* fixture) const {
    if (((layers >> PhysicsWorld::Impl::FixtureLayer(fixture)) & 1u) == 0) return false;
    return sensors || !fixture->IsSensor();
}

namespace {

// The trees whose layers are kept, and by whom. A tree is only ever changed by the thread stepping its
// world, which also made its entry: the keeper is written after the tree's slot is won, and read only
// by the tree's own updates.
constexpr int kKeptTrees = 8;
std::atomic<const b2DynamicTree*> g_KeptTrees[kKeptTrees];
TreeLayers* g_Keepers[kKeptTrees];

}  // namespace

TreeLayers* TreeLayers::Of(const b2DynamicTree* tree) {
    for (int i = 0; i < kKeptTrees; ++i)
        if (g_KeptTrees[i].load(std::memory_order_acquire) == tree) return g_Keepers[i];
    return nullptr;
}

bool TreeLayers::Attach(const b2DynamicTree* tree) {
    if (Of(tree)) {
        LogError("TreeLayers: the layers of this world's tree are kept already; walks go without them");
        return false;
    }
    for (int i = 0; i < kKeptTrees; ++i) {
        const b2DynamicTree* empty = nullptr;
        if (!g_KeptTrees[i].compare_exchange_strong(empty, tree, std::memory_order_acq_rel)) continue;
        g_Keepers[i] = this;
        m_Tree = tree;
        return true;
    }
    LogError("TreeLayers: the layers of {} trees are kept already; this world's walks go without them", kKeptTrees);
    return false;
}

TreeLayers::~TreeLayers() {
    if (!m_Tree) return;
    for (int i = 0; i < kKeptTrees; ++i) {
        if (g_KeptTrees[i].load(std::memory_order_relaxed) != m_Tree || g_Keepers[i] != this) continue;
        g_Keepers[i] = nullptr;
        g_KeptTrees[i].store(nullptr, std::memory_order_release);
    }
}

const uint32_t* TreeLayers::For(const b2World& world) {
    return Follow(MovesOf(world.GetContactManager().m_broadPhase));
}

const uint32_t* TreeLayers::Follow(const BroadPhaseMoves& moves) {
    if (m_Refused) return nullptr;
    if (!m_Tree && !Attach(moves.tree)) {
        m_Refused = true;
        return nullptr;
    }
    if (m_Tree != moves.tree) return nullptr;  // made for another world's tree
    m_Moves = moves;
    moves.tree->Query(this, b2AABB{b2Vec2(0, 0), b2Vec2(0, 0)});
    return m_Masks.data();
}

void TreeLayers::Refresh(const b2TreeNode* nodes, int32 root, int32 nodeCapacity) {
    Fit(nodeCapacity);
    if (!m_Gathered) {
        if (root != b2_nullNode) GatherTreeLayers(nodes, root, m_Masks.data());
        m_Gathered = true;
        m_SettledMoves = m_Moves.count;
        return;
    }
    // A pair update nobody told of (a world stepped without the engine's contact manager).
    if (m_SettledMoves > m_Moves.count) m_SettledMoves = 0;
    for (int32 i = m_SettledMoves; i < m_Moves.count; ++i)
        if (m_Moves.buffer[i] != b2BroadPhase::e_nullProxy) RelayerLeaf(nodes, m_Moves.buffer[i]);
    m_SettledMoves = m_Moves.count;
}

// Every branch already holds its children's layers, so the walk up stops at the first branch the leaf's
// layer leaves as it was.
void TreeLayers::RelayerLeaf(const b2TreeNode* nodes, int32 leaf) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(nodes[leaf].userData);
    m_Masks[static_cast<size_t>(leaf)] = 1u << PhysicsWorld::Impl::FixtureLayer(proxy->fixture);
    for (int32 nodeId = nodes[leaf].parent; nodeId != b2_nullNode; nodeId = nodes[nodeId].parent)
        if (Join(nodes, nodeId)) return;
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

// Queries only in name, for the access to the broad phase's moves and the tree's nodes.
template <>
void b2BroadPhase::Query<engine::BroadPhaseMoves>(engine::BroadPhaseMoves* moves, const b2AABB&) const {
    *moves = {&m_tree, m_moveBuffer, m_moveCount};
}

template <>
void b2DynamicTree::Query<engine::TreeLayers>(engine::TreeLayers* layers, const b2AABB&) const {
    layers->Refresh(m_nodes, m_root, m_nodeCapacity);
}

template <>
void b2DynamicTree::Query<engine::BoxWalk>(engine::BoxWalk* walk, const b2AABB& aabb) const {
    const auto visit = [walk](int32, const b2TreeNode& leaf) {
        b2Fixture* fixture = static_cast<const b2FixtureProxy*>(leaf.userData)->fixture;
        return !walk->filter.Passes(fixture) || walk->visit(walk->context, fixture);
    };
    engine::WalkTreeWithLayers(m_nodes, m_root, walk->nodeLayers, walk->filter.layers, aabb, visit);
}

// The ray part follows b2DynamicTree::RayCast test for test. There a node is tested when it leaves the
// stack, against the ray as far as it is still wanted; here its children are tested before the walk
// enters them, and once the ray has been clipped a node kept pending is tested again as it is taken
// up. The ray only ever shortens, so a node passing the later test passed the earlier: the same nodes
// are entered in the same order. As in the box walk, the second child of a branch is entered straight
// on (the plain walk would pop it next, with the ray unchanged) and only the first is kept pending.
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
    engine::QueryBox segmentBox(engine::SegmentBounds(p1, p2, maxFraction));
    bool clipped = false;  // the ray was shortened after the root was tested
    bool ended = false;    // the report ended the ray: only the nearby part goes on

    const b2TreeNode* nodes = m_nodes;
    const auto onRay = [&](const b2AABB& box) {
        if (!segmentBox.Overlaps(box)) return false;
        // Separating axis for segment: |dot(v, p1 - c)| > dot(|v|, h)
        const b2Vec2 c = box.GetCenter();
        const b2Vec2 h = box.GetExtents();
        const float separation = b2Abs(b2Dot(v, p1 - c)) - b2Dot(abs_v, h);
        return !(separation > 0.0f);
    };
    const uint32_t* layers = walk->nodeLayers;
    const uint32_t wantedLayers = walk->filter.layers;
    const engine::QueryBox aroundBox(walk->around ? *walk->around : b2AABB{b2Vec2(0, 0), b2Vec2(0, 0)});
    const auto walksOf = [&](int32 nodeId, int32 parentWalks) {
        if (layers && (layers[nodeId] & wantedLayers) == 0) return 0;
        const b2AABB& box = nodes[nodeId].aabb;
        int32 walks = 0;
        if ((parentWalks & kOnRay) && !ended && onRay(box)) walks |= kOnRay;
        if ((parentWalks & kNearby) && aroundBox.Overlaps(box)) walks |= kNearby;
        return walks;
    };

    if (m_root == b2_nullNode) return;
    int32 nodeId = m_root;
    int32 walks = walksOf(m_root, walk->around ? kOnRay | kNearby : kOnRay);
    if (walks == 0) return;
    int32 inlinePending[engine::kInlinePending];
    std::vector<int32> heapPending;
    int32* pending = inlinePending;
    int32 count = 0, capacity = engine::kInlinePending;
    for (;;) {
        const b2TreeNode& node = nodes[nodeId];
        if (!node.IsLeaf()) {
            // Both children of a branch are real nodes.
            const int32 first = walksOf(node.child1, walks), second = walksOf(node.child2, walks);
            if (second != 0) {
                if (first != 0) {
                    if (count == capacity) {
                        capacity *= 2;
                        pending = engine::MorePending(heapPending, pending, count, capacity);
                    }
                    pending[count++] = (node.child1 << kWalkBits) | first;
                }
                nodeId = node.child2;
                walks = second;
                continue;
            }
            if (first != 0) {
                nodeId = node.child1;
                walks = first;
                continue;
            }
        } else {
            const auto* proxy = static_cast<const b2FixtureProxy*>(node.userData);
            b2Fixture* fixture = proxy->fixture;
            if (walk->filter.Passes(fixture)) {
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
                            segmentBox = engine::QueryBox(engine::SegmentBounds(p1, p2, maxFraction));
                            clipped = true;
                        }
                    }
                }
                if (walks & kNearby) walk->nearby(walk->context, fixture);
            }
        }
        // The next pending node still in a walk.
        do {
            if (count == 0) return;
            const int32 entry = pending[--count];
            nodeId = entry >> kWalkBits;
            walks = entry & (kOnRay | kNearby);
            if ((walks & kOnRay) && (ended || (clipped && !onRay(nodes[nodeId].aabb)))) walks &= ~kOnRay;
        } while (walks == 0);
    }
}
