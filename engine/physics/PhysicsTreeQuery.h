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
        m_Lowers = _mm_movelh_ps(m_Box, m_Box);
        m_Uppers = _mm_movehl_ps(m_Box, m_Box);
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
    // Overlaps of two nodes at once (a branch's children): bit 0 for the first, bit 1 for the second.
    int OverlapsEach(const b2AABB& first, const b2AABB& second) const {
#if defined(__SSE2__)
        const __m128 box1 = _mm_loadu_ps(&first.lowerBound.x);
        const __m128 box2 = _mm_loadu_ps(&second.lowerBound.x);
        const __m128 lowers = _mm_shuffle_ps(box1, box2, _MM_SHUFFLE(1, 0, 1, 0));
        const __m128 uppers = _mm_shuffle_ps(box1, box2, _MM_SHUFFLE(3, 2, 3, 2));
        // The same comparisons as Overlaps, operands swapped: node.upper < query.lower for
        // query.lower > node.upper, query.upper < node.lower for node.lower > query.upper.
        const __m128 apart = _mm_or_ps(_mm_cmplt_ps(uppers, m_Lowers), _mm_cmplt_ps(m_Uppers, lowers));
        // Two lanes a node: a node overlaps when neither of its lanes is apart.
        static constexpr unsigned char kMet[16] = {3, 2, 2, 2, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        return kMet[_mm_movemask_ps(apart)];
#else
        return static_cast<int>(Overlaps(first)) | static_cast<int>(Overlaps(second)) << 1;
#endif
    }

private:
#if defined(__SSE2__)
    __m128 m_Box;
    __m128 m_Lowers, m_Uppers;  // the query's lower and upper corners, twice over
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
            const int32 child1 = node.child1, child2 = node.child2;
            int entered = box.OverlapsEach(nodes[child1].aabb, nodes[child2].aabb);
            if constexpr (kWithMasks) {
                const int layered1 = (masks[child1] & layers) != 0, layered2 = (masks[child2] & layers) != 0;
                entered &= layered1 | layered2 << 1;
            }
            const bool first = (entered & 1) != 0, second = (entered & 2) != 0;
            if (second) {
                if (first) {
                    if (count == capacity) {
                        capacity *= 2;
                        pending = MorePending(heapPending, pending, count, capacity);
                    }
                    pending[count++] = child1;
                }
                nodeId = child2;
                continue;
            }
            if (first) {
                nodeId = child1;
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
