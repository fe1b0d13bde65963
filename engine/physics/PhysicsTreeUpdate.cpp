// The tree side of the broad phase: the layers under each node, and the reinsertion of a moved leaf.
//
// Box2D reinserts a proxy's leaf whenever the proxy leaves its fat bounds, which fast bullets do nearly
// every step, and its walk back up to the root calls its balancing routine on every ancestor, although
// almost none of them can be rotated. These definitions take the place of the library's leaf insertion
// and removal (the library calls them through its PLT, from every world); they make the same choices
// with the same float operations in the same order and leave the balancing to the library's own
// routine, only not calling it for a node it would leave as it is. The tree keeps the shape, node ids
// and bounds the library gives it. Walking back up they also keep the layers under each node of a tree
// whose layers are kept (TreeLayers): every node whose children changed takes their layers, the node a
// rotation moved down before the one it moved up.
#include "engine/physics/PhysicsTreeUpdate.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/PhysicsTreeWalks.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace {

// A rotation needs a branch whose children's heights differ by more than one; the library's balancing
// returns every other node untouched. The heights are the ones stored before the walk fixes them, as
// the library reads them.
bool MayRotate(const b2TreeNode* nodes, int32 nodeId) {
    const b2TreeNode& node = nodes[nodeId];
    if (node.IsLeaf() || node.height < 2) return false;
    const int32 balance = nodes[node.child2].height - nodes[node.child1].height;
    return balance > 1 || balance < -1;
}

float Perimeter(const b2AABB& box) {
    const float wx = box.upperBound.x - box.lowerBound.x;
    const float wy = box.upperBound.y - box.lowerBound.y;
    return 2.0f * (wx + wy);
}

// What the leaf costs when it goes down into each child: the growth of the child's bounds, or, for a
// child that is a leaf, the bounds of the new parent the two would share.
// With them, the perimeters the library works out again one level down, when it stands on a child that
// is a branch: the child's own (lanes 0 and 2 of the SSE version's old areas) and the child's combined
// with the leaf's.
struct DescentCosts {
    float child1, child2;
    float area1, area2;
    float combinedArea1, combinedArea2;
};

#if defined(__SSE2__)
// The leaf's bounds twice over, [x, y, x, y], for both children at once.
struct LeafBox {
    explicit LeafBox(const b2AABB& box)
        : lower(_mm_setr_ps(box.lowerBound.x, box.lowerBound.y, box.lowerBound.x, box.lowerBound.y)),
          upper(_mm_setr_ps(box.upperBound.x, box.upperBound.y, box.upperBound.x, box.upperBound.y)) {}
    __m128 lower, upper;
};

// The perimeters of two boxes given as [x1, y1, x2, y2] corners, in lanes 0 and 2: each lane takes the
// scalar steps (width, height, their sum, doubled), so the floats are the scalar ones.
__m128 Perimeters(__m128 upper, __m128 lower) {
    const __m128 extent = _mm_sub_ps(upper, lower);
    const __m128 sum = _mm_add_ps(extent, _mm_shuffle_ps(extent, extent, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_add_ps(sum, sum);
}

DescentCosts CostsOfDescent(const b2TreeNode& child1, const b2TreeNode& child2, const LeafBox& leaf,
                            float inheritanceCost) {
    const __m128 box1 = _mm_loadu_ps(&child1.aabb.lowerBound.x);
    const __m128 box2 = _mm_loadu_ps(&child2.aabb.lowerBound.x);
    const __m128 lower = _mm_shuffle_ps(box1, box2, _MM_SHUFFLE(1, 0, 1, 0));
    const __m128 upper = _mm_shuffle_ps(box1, box2, _MM_SHUFFLE(3, 2, 3, 2));
    // Combined with the leaf's bounds as b2AABB::Combine(leaf, child) does: b2Min and b2Max pick as
    // minps and maxps do, the first operand unless the second is smaller (larger).
    const __m128 newArea = Perimeters(_mm_max_ps(leaf.upper, upper), _mm_min_ps(leaf.lower, lower));
    // A leaf child's own perimeter is not taken off; x - 0 is x.
    const __m128 branches = _mm_castsi128_ps(_mm_setr_epi32(child1.IsLeaf() ? 0 : -1, 0, child2.IsLeaf() ? 0 : -1, 0));
    const __m128 area = Perimeters(upper, lower);
    const __m128 oldArea = _mm_and_ps(area, branches);
    const __m128 cost = _mm_add_ps(_mm_sub_ps(newArea, oldArea), _mm_set1_ps(inheritanceCost));
    return {_mm_cvtss_f32(cost),    _mm_cvtss_f32(_mm_movehl_ps(cost, cost)),
            _mm_cvtss_f32(area),    _mm_cvtss_f32(_mm_movehl_ps(area, area)),
            _mm_cvtss_f32(newArea), _mm_cvtss_f32(_mm_movehl_ps(newArea, newArea))};
}
#else
using LeafBox = b2AABB;

DescentCosts CostsOfDescent(const b2TreeNode& child1, const b2TreeNode& child2, const b2AABB& leafBox,
                            float inheritanceCost) {
    b2AABB combined1, combined2;
    combined1.Combine(leafBox, child1.aabb);
    combined2.Combine(leafBox, child2.aabb);
    DescentCosts down{};
    down.area1 = Perimeter(child1.aabb);
    down.area2 = Perimeter(child2.aabb);
    down.combinedArea1 = Perimeter(combined1);
    down.combinedArea2 = Perimeter(combined2);
    down.child1 = (child1.IsLeaf() ? down.combinedArea1 : down.combinedArea1 - down.area1) + inheritanceCost;
    down.child2 = (child2.IsLeaf() ? down.combinedArea2 : down.combinedArea2 - down.area2) + inheritanceCost;
    return down;
}
#endif

}  // namespace

uint32_t engine::GatherTreeLayers(const b2TreeNode* nodes, int32 nodeId, uint32_t* masks) {
    const b2TreeNode& node = nodes[nodeId];
    if (node.IsLeaf()) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(node.userData);
        return masks[nodeId] = 1u << PhysicsWorld::Impl::FixtureLayer(proxy->fixture);
    }
    return masks[nodeId] = GatherTreeLayers(nodes, node.child1, masks) | GatherTreeLayers(nodes, node.child2, masks);
}

template <>
void b2DynamicTree::Query<engine::LayerMaskBuilder>(engine::LayerMaskBuilder* builder, const b2AABB&) const {
    std::vector<uint32_t>& masks = *builder->masks;
    // Only the nodes under the root are read, and each of them is written below.
    if (masks.size() < static_cast<size_t>(m_nodeCapacity)) masks.resize(static_cast<size_t>(m_nodeCapacity));
    if (m_root != b2_nullNode) engine::GatherTreeLayers(m_nodes, m_root, masks.data());
}

// Goes down from the root by the cheapest growth of bounds, gives the leaf and the node it stopped at a
// new parent, and walks back up fixing heights and bounds.
void b2DynamicTree::InsertLeaf(int32 leaf) {
    ++m_insertionCount;
    engine::TreeLayers* layers = engine::TreeLayers::Of(this);
    if (layers) layers->Fit(m_nodeCapacity);
    if (m_root == b2_nullNode) {
        m_root = leaf;
        m_nodes[m_root].parent = b2_nullNode;
        return;
    }

    const b2AABB leafBox = m_nodes[leaf].aabb;
    const LeafBox leafBoxes(leafBox);
    // A node's perimeters are the ones its parent's costs took, only with the leaf's box combined the
    // other way round: for numbers min and max pick the same value either way (a zero may change its
    // sign, which no sum or comparison below can tell), but with a NaN they pick the other operand. A
    // leaf box holding a NaN takes the library's steps throughout, and a NaN from a child's box is
    // worked out again.
    const bool reuse = leafBox.lowerBound.x == leafBox.lowerBound.x && leafBox.lowerBound.y == leafBox.lowerBound.y &&
                       leafBox.upperBound.x == leafBox.upperBound.x && leafBox.upperBound.y == leafBox.upperBound.y;
    int32 index = m_root;
    float area = 0.0f, combinedArea = 0.0f;
    bool known = false;
    while (!m_nodes[index].IsLeaf()) {
        const b2TreeNode& node = m_nodes[index];
        if (!known) {
            area = Perimeter(node.aabb);
            b2AABB combined;
            combined.Combine(node.aabb, leafBox);
            combinedArea = Perimeter(combined);
        }
        // A new parent for this node and the leaf, against going further down.
        const float cost = 2.0f * combinedArea;
        const float inheritanceCost = 2.0f * (combinedArea - area);
        const DescentCosts down = CostsOfDescent(m_nodes[node.child1], m_nodes[node.child2], leafBoxes, inheritanceCost);
        if (cost < down.child1 && cost < down.child2) break;
        const bool first = down.child1 < down.child2;
        index = first ? node.child1 : node.child2;
        area = first ? down.area1 : down.area2;
        combinedArea = first ? down.combinedArea1 : down.combinedArea2;
        known = reuse && combinedArea == combinedArea;
    }
    const int32 sibling = index;

    const int32 oldParent = m_nodes[sibling].parent;
    const int32 newParent = AllocateNode();  // may move the nodes
    if (layers) layers->Fit(m_nodeCapacity);
    b2TreeNode& parent = m_nodes[newParent];
    parent.parent = oldParent;
    parent.userData = nullptr;
    parent.aabb.Combine(leafBox, m_nodes[sibling].aabb);
    parent.height = m_nodes[sibling].height + 1;
    if (oldParent != b2_nullNode) {
        b2TreeNode& grandParent = m_nodes[oldParent];
        if (grandParent.child1 == sibling)
            grandParent.child1 = newParent;
        else
            grandParent.child2 = newParent;
    } else {
        m_root = newParent;
    }
    parent.child1 = sibling;
    parent.child2 = leaf;
    m_nodes[sibling].parent = newParent;
    m_nodes[leaf].parent = newParent;

    // The leaf's own layers may not be known yet (see TreeLayers); its parents take whatever it holds.
    for (index = m_nodes[leaf].parent; index != b2_nullNode; index = m_nodes[index].parent) {
        if (MayRotate(m_nodes, index)) {
            const int32 top = Balance(index);
            if (layers && top != index) layers->Join(m_nodes, index);
            index = top;
        }
        b2TreeNode& node = m_nodes[index];
        const b2TreeNode& child1 = m_nodes[node.child1];
        const b2TreeNode& child2 = m_nodes[node.child2];
        node.height = 1 + b2Max(child1.height, child2.height);
        node.aabb.Combine(child1.aabb, child2.aabb);
        if (layers) layers->Join(m_nodes, index);
    }
}

// Takes the leaf and its parent out, the sibling taking the parent's place, and walks back up fixing
// bounds and heights.
void b2DynamicTree::RemoveLeaf(int32 leaf) {
    if (leaf == m_root) {
        m_root = b2_nullNode;
        return;
    }
    const int32 parent = m_nodes[leaf].parent;
    const int32 grandParent = m_nodes[parent].parent;
    const int32 sibling = m_nodes[parent].child1 == leaf ? m_nodes[parent].child2 : m_nodes[parent].child1;
    if (grandParent == b2_nullNode) {
        m_root = sibling;
        m_nodes[sibling].parent = b2_nullNode;
        FreeNode(parent);
        return;
    }
    if (m_nodes[grandParent].child1 == parent)
        m_nodes[grandParent].child1 = sibling;
    else
        m_nodes[grandParent].child2 = sibling;
    m_nodes[sibling].parent = grandParent;
    FreeNode(parent);

    engine::TreeLayers* layers = engine::TreeLayers::Of(this);
    for (int32 index = grandParent; index != b2_nullNode; index = m_nodes[index].parent) {
        if (MayRotate(m_nodes, index)) {
            const int32 top = Balance(index);
            if (layers && top != index) layers->Join(m_nodes, index);
            index = top;
        }
        b2TreeNode& node = m_nodes[index];
        const b2TreeNode& child1 = m_nodes[node.child1];
        const b2TreeNode& child2 = m_nodes[node.child2];
        node.aabb.Combine(child1.aabb, child2.aabb);
        node.height = 1 + b2Max(child1.height, child2.height);
        if (layers) layers->Join(m_nodes, index);
    }
}
