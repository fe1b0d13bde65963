#pragma once
// The tree side of the broad phase (see PhysicsTreeUpdate.cpp).
#include <cstdint>
#include <vector>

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
