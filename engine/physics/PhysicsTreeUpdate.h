#pragma once
// The tree side of the broad phase (see PhysicsTreeUpdate.cpp).
#include <cstdint>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

namespace engine {

// The layers of the proxies under `nodeId` into `masks` (indexed by node), its own and its branches'
// (the tree is only a few dozen nodes deep); answers the node's.
uint32_t GatherTreeLayers(const b2TreeNode* nodes, int32 nodeId, uint32_t* masks);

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
