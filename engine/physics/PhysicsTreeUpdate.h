#pragma once
// The tree side of the broad phase (see PhysicsTreeUpdate.cpp).
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <box2d/b2_common.h>
#include <box2d/b2_dynamic_tree.h>

namespace engine {

// The layers of the proxies under `nodeId` into `masks` (indexed by node), its own and its branches'
// (the tree is only a few dozen nodes deep); answers the node's.
uint32_t GatherTreeLayers(const b2TreeNode* nodes, int32 nodeId, uint32_t* masks);

// The fat bounds the tree gives a proxy with bounds `aabb` that moved by `displacement`: grown by the
// extension all round and by the predicted move ahead of it, with the library's float steps.
inline b2AABB FatBoundsOf(const b2AABB& aabb, const b2Vec2& displacement) {
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    b2AABB fat;
    fat.lowerBound = aabb.lowerBound - r;
    fat.upperBound = aabb.upperBound + r;
    const b2Vec2 d = b2_aabbMultiplier * displacement;
    if (d.x < 0.0f)
        fat.lowerBound.x += d.x;
    else
        fat.upperBound.x += d.x;
    if (d.y < 0.0f)
        fat.lowerBound.y += d.y;
    else
        fat.upperBound.y += d.y;
    return fat;
}

// Whether a leaf's present fat bounds `leaf` can stay for a proxy now at `aabb` whose fat bounds would
// be `fat`: they still hold it and are not too large (the fat bounds grown by four times the extension
// hold them). The tree changes nothing then.
inline bool FatBoundsHold(const b2AABB& leaf, const b2AABB& aabb, const b2AABB& fat) {
    if (!leaf.Contains(aabb)) return false;
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    b2AABB huge;
    huge.lowerBound = fat.lowerBound - 4.0f * r;
    huge.upperBound = fat.upperBound + 4.0f * r;
    return huge.Contains(leaf);
}

// FatBoundsHold(leaf, aabb, FatBoundsOf(aabb, displacement)), asked of every synchronised proxy, in a
// few vector steps. Only the comparisons' answers come out, and they are the library's: each bound takes
// the same float steps, and a bound the library adds no displacement to takes a zero, which leaves its
// value as it is (it may only turn a negative zero positive).
inline bool LeafStays(const b2AABB& leaf, const b2AABB& aabb, const b2Vec2& displacement) {
#if defined(__SSE2__)
    const __m128 box = _mm_loadu_ps(&aabb.lowerBound.x);
    const __m128 held = _mm_loadu_ps(&leaf.lowerBound.x);
    // [lower x, lower y, upper x, upper y] of each box; a <= b in every lane is what Contains asks.
    const auto contains = [](__m128 outer, __m128 inner) {
        const __m128 a = _mm_shuffle_ps(outer, inner, _MM_SHUFFLE(3, 2, 1, 0));
        const __m128 b = _mm_shuffle_ps(inner, outer, _MM_SHUFFLE(3, 2, 1, 0));
        return _mm_cmple_ps(a, b);
    };
    const float e = b2_aabbExtension;
    const __m128 d = _mm_mul_ps(_mm_set1_ps(b2_aabbMultiplier),
                                _mm_setr_ps(displacement.x, displacement.y, displacement.x, displacement.y));
    // A negative displacement goes to the lower bound, any other (a NaN too) to the upper.
    const __m128 toLower = _mm_cmplt_ps(d, _mm_setzero_ps());
    const __m128 lanes = _mm_xor_ps(toLower, _mm_castsi128_ps(_mm_setr_epi32(0, 0, -1, -1)));
    const __m128 fat = _mm_add_ps(_mm_add_ps(box, _mm_setr_ps(-e, -e, e, e)), _mm_and_ps(lanes, d));
    const __m128 huge = _mm_add_ps(fat, _mm_setr_ps(-4.0f * e, -4.0f * e, 4.0f * e, 4.0f * e));
    return _mm_movemask_ps(_mm_and_ps(contains(held, box), contains(huge, held))) == 0xf;
#else
    return FatBoundsHold(leaf, aabb, FatBoundsOf(aabb, displacement));
#endif
}

// Gathers, for every node of a tree, the layers of the proxies under it, from scratch (what the layers
// TreeLayers keeps must always equal).
struct LayerMaskBuilder {
    std::vector<uint32_t>* masks = nullptr;
    bool QueryCallback(int32) { return true; }
};

}  // namespace engine

// The masks are built bottom-up over the whole tree; this is a query only in name, for the access to
// the tree's nodes it gives.
template <>
void b2DynamicTree::Query<engine::LayerMaskBuilder>(engine::LayerMaskBuilder* builder, const b2AABB&) const;
