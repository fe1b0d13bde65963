#pragma once
// The walk of the broad phase's tree under a box (internal to engine/physics): the pair finder's
// queries and the world's box queries both go through it.
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <box2d/b2_dynamic_tree.h>

namespace engine {

// b2TestOverlap's answer for a node's box against the query's. It rejects when one of four differences
// is above zero, and for floats a - b > 0 holds exactly when a > b (NaN included, which fails both), so
// the four comparisons of one vector instruction give the same answer without its four branches.
class QueryBox {
public:
    explicit QueryBox(const b2AABB& aabb) {
#if defined(__SSE2__)
        m_Box = _mm_loadu_ps(&aabb.lowerBound.x);
#else
        m_Box = aabb;
#endif
    }
    bool Overlaps(const b2AABB& node) const {
#if defined(__SSE2__)
        const __m128 box = _mm_loadu_ps(&node.lowerBound.x);
        // Rejected when query.lower > node.upper or node.lower > query.upper, on either axis.
        const __m128 lower = _mm_shuffle_ps(m_Box, box, _MM_SHUFFLE(1, 0, 1, 0));
        const __m128 upper = _mm_shuffle_ps(box, m_Box, _MM_SHUFFLE(3, 2, 3, 2));
        return _mm_movemask_ps(_mm_cmpgt_ps(lower, upper)) == 0;
#else
        return b2TestOverlap(node, m_Box);
#endif
    }

private:
#if defined(__SSE2__)
    __m128 m_Box;
#else
    b2AABB m_Box;
#endif
};

// The nodes still to be entered. A balanced tree holds at most one pending node per level of the walk,
// so the inline room is all a world ever needs; a taller tree than that gets room on the heap. The count
// and the room stay plain locals of the walk, so that they live in registers.
constexpr int32 kInlinePending = 128;

inline int32* MorePending(std::vector<int32>& heap, int32* pending, int32 count, int32 capacity) {
    if (heap.empty()) heap.assign(pending, pending + count);
    heap.resize(static_cast<size_t>(capacity));
    return heap.data();
}

// Hands `visit(nodeId, leaf)` every leaf whose box meets `aabb`, in the order b2DynamicTree::Query
// reaches them, until it answers false. The plain query pops a node, tests it and pushes both children
// of a branch, so child2's branch is always the next one entered: this walk goes straight on into
// child2 and keeps only child1 pending, and a child is tested before it is kept, so the many a query
// rejects are never kept at all. With masks (the layers under each node, by node) a node is entered
// only when some layer under it is in `layers`.
template <bool kWithMasks, typename Visit>
void WalkTreeUnder(const b2TreeNode* nodes, int32 root, const uint32_t* masks, uint32_t layers, const b2AABB& aabb,
                   Visit&& visit) {
    const QueryBox box(aabb);
    const auto wanted = [&](int32 nodeId) {
        if constexpr (kWithMasks) {
            if ((masks[nodeId] & layers) == 0) return false;
        }
        return box.Overlaps(nodes[nodeId].aabb);
    };
    if (root == b2_nullNode || !wanted(root)) return;
    int32 inlinePending[kInlinePending];
    std::vector<int32> heapPending;
    int32* pending = inlinePending;
    int32 count = 0, capacity = kInlinePending;
    int32 nodeId = root;
    for (;;) {
        const b2TreeNode& node = nodes[nodeId];
        if (!node.IsLeaf()) {
            // Both children of a branch are real nodes.
            const bool first = wanted(node.child1), second = wanted(node.child2);
            if (second) {
                if (first) {
                    if (count == capacity) {
                        capacity *= 2;
                        pending = MorePending(heapPending, pending, count, capacity);
                    }
                    pending[count++] = node.child1;
                }
                nodeId = node.child2;
                continue;
            }
            if (first) {
                nodeId = node.child1;
                continue;
            }
        } else if (!visit(nodeId, node)) {
            return;
        }
        if (count == 0) return;
        nodeId = pending[--count];
    }
}

// The walk above, with the masks when there are any (without them every branch is entered).
template <typename Visit>
void WalkTreeWithLayers(const b2TreeNode* nodes, int32 root, const uint32_t* masks, uint32_t layers,
                        const b2AABB& aabb, Visit&& visit) {
    if (masks)
        WalkTreeUnder<true>(nodes, root, masks, layers, aabb, visit);
    else
        WalkTreeUnder<false>(nodes, root, nullptr, ~0u, aabb, visit);
}

}  // namespace engine
