// The tree side of the broad phase: the layers under each node, and the reinsertion of a moved leaf.
//
// Box2D reinserts a proxy's leaf whenever the proxy leaves its fat bounds, which fast bullets do nearly
// every step, and its walk back up to the root calls its balancing routine on every ancestor, although
// almost none of them can be rotated. These definitions take the place of the library's proxy move
// and leaf insertion and removal (the library calls them through its PLT, from every world); they make
// the same choices with the same float operations in the same order, and rotate a node only where the
// library's balancing would. The tree keeps the shape, node ids and bounds the library gives it. Walking
// back up they also keep the layers under each node of a tree whose layers are kept (TreeLayers): every
// node whose children changed takes their layers, the node a rotation moved down before the one it
// moved up.
#include "engine/physics/PhysicsTreeUpdate.h"

#include <atomic>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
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

// All lanes set for a child that is a leaf, lanes 0-1 for the first child and 2-3 for the second. A
// leaf's first child is none, and that field ends the 16 bytes after the bounds: one load and one
// comparison a child.
__m128 LeafLanes(const b2TreeNode& child1, const b2TreeNode& child2) {
    static_assert(offsetof(b2TreeNode, child1) == 28 && sizeof(b2TreeNode) >= 32);
    const auto tail = [](const b2TreeNode& node) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<const char*>(&node) + 16));
    };
    const __m128i none = _mm_set1_epi32(b2_nullNode);
    const __m128 leaf1 = _mm_castsi128_ps(_mm_cmpeq_epi32(tail(child1), none));
    const __m128 leaf2 = _mm_castsi128_ps(_mm_cmpeq_epi32(tail(child2), none));
    return _mm_shuffle_ps(leaf1, leaf2, _MM_SHUFFLE(3, 3, 3, 3));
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
    const __m128 area = Perimeters(upper, lower);
    const __m128 oldArea = _mm_andnot_ps(LeafLanes(child1, child2), area);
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

// A branch's bounds from its children's, as b2AABB::Combine(child1, child2) makes them.
void CombineChildren(b2AABB& box, const b2AABB& child1, const b2AABB& child2) {
#if defined(__SSE2__)
    // minps and maxps pick as b2Min and b2Max do (see CostsOfDescent): the lower corner from the
    // minimum, the upper from the maximum.
    const __m128 box1 = _mm_loadu_ps(&child1.lowerBound.x);
    const __m128 box2 = _mm_loadu_ps(&child2.lowerBound.x);
    const __m128 lower = _mm_min_ps(box1, box2), upper = _mm_max_ps(box1, box2);
    _mm_storeu_ps(&box.lowerBound.x, _mm_shuffle_ps(lower, upper, _MM_SHUFFLE(3, 2, 1, 0)));
#else
    box.Combine(child1, child2);
#endif
}

// Whether a refit left a branch's bounds with the bits they had: a NaN stays the same NaN, and a zero
// that changed its sign counts as changed.
bool SameBits(const b2AABB& box, const b2AABB& before) {
#if defined(__SSE2__)
    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&box));
    const __m128i then = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&before));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(now, then)) == 0xffff;
#else
    return std::memcmp(&box, &before, sizeof box) == 0;
#endif
}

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

namespace {

// Set once a rotation has left a branch's bounds other than its children's combined in their order
// (see RotateUp): from then on every refit walks up to the root, as the library's does. Shared by all
// trees, which only makes the walks of the others longer.
std::atomic<bool> g_BoundsOutOfOrder{false};

// The edits of one tree: its nodes (which do not move while an edit lasts: a node is allocated
// before), its root and the layers kept for it, if any.
struct TreeEdit {
    b2TreeNode* nodes;
    int32& root;
    engine::TreeLayers* layers;

    int32 FindSibling(int32 leaf) const;
    void Attach(int32 leaf, int32 sibling, int32 newParent);
    int32 Detach(int32 leaf);
    void Relink(int32 parentId, int32 from, int32 to);
    void RefitUpFrom(int32 nodeId, bool firstIsNew);
    int32 Rotate(int32 iA);
    int32 RotateUp(int32 iA, int32 iUp, int32 iKept, bool upIsChild2);
};

// Goes down from the root by the cheapest growth of bounds, to the node the leaf will share a new
// parent with.
int32 TreeEdit::FindSibling(int32 leaf) const {
    const b2AABB leafBox = nodes[leaf].aabb;
    const LeafBox leafBoxes(leafBox);
    // A node's perimeters are the ones its parent's costs took, only with the leaf's box combined the
    // other way round: for numbers min and max pick the same value either way (a zero may change its
    // sign, which no sum or comparison below can tell), but with a NaN they pick the other operand. A
    // leaf box holding a NaN takes the library's steps throughout, and a NaN from a child's box is
    // worked out again.
    const bool reuse = leafBox.lowerBound.x == leafBox.lowerBound.x && leafBox.lowerBound.y == leafBox.lowerBound.y &&
                       leafBox.upperBound.x == leafBox.upperBound.x && leafBox.upperBound.y == leafBox.upperBound.y;
    int32 index = root;
    float area = 0.0f, combinedArea = 0.0f;
    bool known = false;
    while (!nodes[index].IsLeaf()) {
        const b2TreeNode& node = nodes[index];
        const b2TreeNode& child1 = nodes[node.child1];
        const b2TreeNode& child2 = nodes[node.child2];
        if (!known) {
            area = Perimeter(node.aabb);
            b2AABB combined;
            combined.Combine(node.aabb, leafBox);
            combinedArea = Perimeter(combined);
        }
        // A new parent for this node and the leaf, against going further down.
        const float cost = 2.0f * combinedArea;
        const float inheritanceCost = 2.0f * (combinedArea - area);
        const DescentCosts down = CostsOfDescent(child1, child2, leafBoxes, inheritanceCost);
        if (cost < down.child1 && cost < down.child2) break;
        const bool first = down.child1 < down.child2;
        index = first ? node.child1 : node.child2;
        area = first ? down.area1 : down.area2;
        combinedArea = first ? down.combinedArea1 : down.combinedArea2;
        known = reuse && combinedArea == combinedArea;
    }
    return index;
}

// Gives the leaf and its sibling the new parent (a node just allocated, every field of which is set
// here) in the sibling's place, and fixes the nodes above.
void TreeEdit::Attach(int32 leaf, int32 sibling, int32 newParent) {
    const int32 oldParent = nodes[sibling].parent;
    b2TreeNode& parent = nodes[newParent];
    parent.parent = oldParent;
    parent.userData = nullptr;
    CombineChildren(parent.aabb, nodes[leaf].aabb, nodes[sibling].aabb);
    parent.height = nodes[sibling].height + 1;
    parent.moved = false;
    Relink(oldParent, sibling, newParent);
    parent.child1 = sibling;
    parent.child2 = leaf;
    nodes[sibling].parent = newParent;
    nodes[leaf].parent = newParent;
    // The leaf's own layers may not be known yet (see TreeLayers); its parents take whatever it holds.
    RefitUpFrom(newParent, true);
}

// Takes the leaf and its parent out of the tree, the sibling taking the parent's place, and fixes the
// nodes above. Answers the parent, now out of the tree, for the caller to free or to use again (none
// when the leaf was the root).
int32 TreeEdit::Detach(int32 leaf) {
    if (leaf == root) {
        root = b2_nullNode;
        return b2_nullNode;
    }
    const int32 parent = nodes[leaf].parent;
    const int32 grandParent = nodes[parent].parent;
    const int32 sibling = nodes[parent].child1 == leaf ? nodes[parent].child2 : nodes[parent].child1;
    nodes[sibling].parent = grandParent;
    Relink(grandParent, parent, sibling);
    if (grandParent != b2_nullNode) RefitUpFrom(grandParent, false);
    return parent;
}

// Puts node `to` in the place `from` held under `parentId` (at the root when there is no parent).
void TreeEdit::Relink(int32 parentId, int32 from, int32 to) {
    if (parentId == b2_nullNode) {
        root = to;
        return;
    }
    b2TreeNode& parent = nodes[parentId];
    if (parent.child1 == from)
        parent.child1 = to;
    else
        parent.child2 = to;
}

// Walks up towards the root fixing heights and bounds, after the library's balancing of each node (only
// called where it rotates: it returns every other node untouched). The library walks on to the root;
// this walk stops at the first node it did not rotate whose height, bounds and layers come out as they
// were, for every node above it would come out as it is, too:
// - each branch's height, bounds and layers are what its children give it, the bounds as
//   Combine(child1, child2) (every change walks up through the branch, or stops below it where nothing
//   changed); the one exception, a rotation leaving bounds combined the other way round with other
//   bits (RotateUp), ends all early stops;
// - no node above needs a rotation: every walk leaves the children's heights of each node it passes
//   within one of each other (a walk changes a height by one at most, and a rotation of a difference
//   of two leaves none), and the nodes above were left so by the walks that passed them last.
// `firstIsNew`: the first node was just made, so what it holds tells nothing.
void TreeEdit::RefitUpFrom(int32 nodeId, bool firstIsNew) {
    b2TreeNode* const tree = nodes;
    engine::TreeLayers* const kept = layers;
    bool mayStop = !firstIsNew;
    for (int32 index = nodeId; index != b2_nullNode; index = tree[index].parent) {
        bool rotated = false;
        if (MayRotate(tree, index)) {
            const int32 top = Rotate(index);
            if (kept) kept->Join(tree, index);
            index = top;
            rotated = true;
        }
        b2TreeNode& node = tree[index];
        const b2TreeNode& child1 = tree[node.child1];
        const b2TreeNode& child2 = tree[node.child2];
        const b2AABB boundsBefore = node.aabb;
        const int32 heightBefore = node.height;
        node.height = 1 + b2Max(child1.height, child2.height);
        CombineChildren(node.aabb, child1.aabb, child2.aabb);
        const bool layersKept = !kept || kept->Join(tree, index);
        if (mayStop && !rotated && layersKept && node.height == heightBefore && SameBits(node.aabb, boundsBefore) &&
            !g_BoundsOutOfOrder.load(std::memory_order_relaxed))
            return;
        mayStop = true;
    }
}

// The library's balancing of a branch whose children's heights differ by more than one: the taller
// child takes the branch's place, the branch becoming its first child.
int32 TreeEdit::Rotate(int32 iA) {
    const b2TreeNode& a = nodes[iA];
    const int32 balance = nodes[a.child2].height - nodes[a.child1].height;
    return balance > 1 ? RotateUp(iA, a.child2, a.child1, true) : RotateUp(iA, a.child1, a.child2, false);
}

// `iUp` (child2 of A when `upIsChild2`) goes up in A's place; A takes the shorter of its children in
// the place it held and keeps `iKept`; the taller one stays under the risen node, as its second child.
int32 TreeEdit::RotateUp(int32 iA, int32 iUp, int32 iKept, bool upIsChild2) {
    b2TreeNode& a = nodes[iA];
    b2TreeNode& up = nodes[iUp];
    const b2TreeNode& kept = nodes[iKept];
    const int32 iF = up.child1, iG = up.child2;
    const b2TreeNode& f = nodes[iF];
    const b2TreeNode& g = nodes[iG];

    up.child1 = iA;
    up.parent = a.parent;
    a.parent = iUp;
    Relink(up.parent, iA, iUp);

    const bool firstTaller = f.height > g.height;
    const int32 iStays = firstTaller ? iF : iG, iMoves = firstTaller ? iG : iF;
    const b2TreeNode& stays = nodes[iStays];
    b2TreeNode& moves = nodes[iMoves];
    up.child2 = iStays;
    (upIsChild2 ? a.child2 : a.child1) = iMoves;
    moves.parent = iA;
    CombineChildren(a.aabb, kept.aabb, moves.aabb);
    // When the first child rises, A's bounds are its children's combined the other way round, which
    // differs from their combination in order only where a NaN or zeros of both signs meet; no later
    // walk may then stop below A before the library's refits it.
    if (!upIsChild2) {
        b2AABB inOrder;
        CombineChildren(inOrder, moves.aabb, kept.aabb);
        if (!SameBits(inOrder, a.aabb)) g_BoundsOutOfOrder.store(true, std::memory_order_relaxed);
    }
    CombineChildren(up.aabb, a.aabb, stays.aabb);
    a.height = 1 + b2Max(kept.height, moves.height);
    up.height = 1 + b2Max(a.height, stays.height);
    return iUp;
}

}  // namespace

void b2DynamicTree::InsertLeaf(int32 leaf) {
    ++m_insertionCount;
    engine::TreeLayers* layers = engine::TreeLayers::Of(this);
    if (layers) layers->Fit(m_nodeCapacity);
    if (m_root == b2_nullNode) {
        m_root = leaf;
        m_nodes[m_root].parent = b2_nullNode;
        return;
    }
    const int32 sibling = TreeEdit{m_nodes, m_root, layers}.FindSibling(leaf);
    const int32 newParent = AllocateNode();  // may move the nodes
    if (layers) layers->Fit(m_nodeCapacity);
    TreeEdit{m_nodes, m_root, layers}.Attach(leaf, sibling, newParent);
}

void b2DynamicTree::RemoveLeaf(int32 leaf) {
    const int32 parent = TreeEdit{m_nodes, m_root, engine::TreeLayers::Of(this)}.Detach(leaf);
    if (parent != b2_nullNode) FreeNode(parent);
}

// The library's move: the same fat bounds, the same test of whether the tree must change, then the
// leaf taken out and put back in. The parent a removal frees is the node the insertion allocates
// next (it heads the free list), so it is used again as it is, without going through the free list.
bool b2DynamicTree::MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement) {
    if (proxyId < 0 || proxyId >= m_nodeCapacity || !m_nodes[proxyId].IsLeaf() || m_nodes[proxyId].height != 0) {
        engine::LogError("b2DynamicTree::MoveProxy: {} is not a proxy of this tree; left where it was", proxyId);
        return false;
    }
    const b2AABB fatAABB = engine::FatBoundsOf(aabb, displacement);
    b2TreeNode& leafNode = m_nodes[proxyId];
    if (engine::FatBoundsHold(leafNode.aabb, aabb, fatAABB)) return false;

    engine::TreeLayers* layers = engine::TreeLayers::Of(this);
    if (layers) layers->Fit(m_nodeCapacity);
    TreeEdit edit{m_nodes, m_root, layers};
    const int32 parent = edit.Detach(proxyId);
    leafNode.aabb = fatAABB;
    ++m_insertionCount;
    if (parent == b2_nullNode) {  // the only proxy: the root again
        m_root = proxyId;
        leafNode.parent = b2_nullNode;
    } else {
        edit.Attach(proxyId, edit.FindSibling(proxyId), parent);
    }
    leafNode.moved = true;
    return true;
}

// The library's, with the tree's move and the push onto the move buffer inlined (the buffer only
// grows through the library's own code).
void b2BroadPhase::MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement) {
    if (!m_tree.MoveProxy(proxyId, aabb, displacement)) return;
    if (m_moveCount == m_moveCapacity) {
        BufferMove(proxyId);
        return;
    }
    m_moveBuffer[m_moveCount++] = proxyId;
}
