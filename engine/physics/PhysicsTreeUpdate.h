#pragma once
// The tree side of the broad phase (see PhysicsTreeUpdate.cpp).
#include <cstdint>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

namespace engine {

// Gathers, for every node of a tree, the layers of the proxies under it.
struct LayerMaskBuilder {
    std::vector<uint32_t>* masks = nullptr;
    bool QueryCallback(int32) { return true; }
};

}  // namespace engine

// The masks are built bottom-up over the whole tree; this is a query only in name, for the access to
// the tree's nodes it gives.
template <>
void b2DynamicTree::Query<engine::LayerMaskBuilder>(engine::LayerMaskBuilder* builder, const b2AABB&) const;
