#pragma once
// Walks of the broad phase's tree for the world's queries (internal to engine/physics).
//
// Box2D's own walks (b2World::QueryAABB, b2World::RayCast) hand every proxy whose fat bounds meet the
// query to a virtual callback, and for a ray run the fixture's exact ray test before the callback can
// refuse it. The game's queries are masked by layer, and most proxies they meet are on layers they do
// not want (a character's own hit boxes and sensors, bullets, zones). These walks reach the same
// proxies in the same order, with the same ray clipping, but test a node's children before they go on
// the stack (the many a query rejects never pass through it) and drop a proxy whose fixture the filter
// refuses before anything else is asked of it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

// The fixtures a walk hands on, by the layer of their tag (PhysicsWorld::Impl::FixtureTag).
struct WalkFilter {
    uint32_t layers = ~0u;
    bool sensors = true;

    bool Passes(const b2Fixture* fixture) const;
};

// The moves a broad phase holds (the proxies made, reinserted or touched since its last pair update)
// and its tree, as the broad phase's own code hands them over.
struct BroadPhaseMoves {
    const b2DynamicTree* tree = nullptr;
    const int32* buffer = nullptr;
    int32 count = 0;
};

// The layers of the proxies under each node of a world's tree, for walks that pass over the branches
// holding none they want (a ground probe need not enter the branches of a crowd's hit boxes, a bullet's
// pair query those of the other bullets). Gathered once, when first asked for; from then on the tree's
// own leaf insertion and removal (PhysicsTreeUpdate.cpp) keep every branch's layers its children's.
// A leaf's layer is read from its fixture, which a proxy being made does not have yet, and which a
// layer change alters under an unchanged tree; both leave the proxy among the broad phase's moves. So
// the leaves moved since the layers were last read take their layer again before they are read, and
// the broad phase's pair update, which forgets the moves, must say so (ForgetMoves). One TreeLayers per
// tree, and not outliving the world: the tree's updates find it by the tree's address.
class TreeLayers {
public:
    TreeLayers() = default;
    TreeLayers(const TreeLayers&) = delete;
    TreeLayers& operator=(const TreeLayers&) = delete;
    ~TreeLayers();

    // The layers under each node (indexed by node), or null when they cannot be kept for this world
    // (another TreeLayers keeps them, or too many worlds are kept at once). They follow every change of
    // the tree.
    const uint32_t* For(const b2World& world);
    // The same for the broad phase's own code, which holds the moves.
    const uint32_t* Follow(const BroadPhaseMoves& moves);
    // Room for the layers of a tree of this many nodes, grown by doubling, so that a world that keeps
    // room as its colliders are made does not allocate when it first steps.
    void Reserve(size_t nodes) {
        if (m_Masks.capacity() < nodes) m_Masks.reserve(std::max(nodes, 2 * m_Masks.capacity()));
    }
    // The broad phase has forgotten its moves (a pair update): the next moved leaf is at the start.
    void ForgetMoves() { m_SettledMoves = 0; }

    // What the tree's updates use.
    static TreeLayers* Of(const b2DynamicTree* tree);
    void Fit(int32 nodeCapacity) {
        if (m_Masks.size() < static_cast<size_t>(nodeCapacity)) m_Masks.resize(static_cast<size_t>(nodeCapacity));
    }
    // A branch's layers from its children's; answers whether they are the ones it held.
    bool Join(const b2TreeNode* nodes, int32 nodeId) {
        const b2TreeNode& node = nodes[nodeId];
        uint32_t& mask = m_Masks[static_cast<size_t>(nodeId)];
        const uint32_t before = mask;
        mask = m_Masks[static_cast<size_t>(node.child1)] | m_Masks[static_cast<size_t>(node.child2)];
        return mask == before;
    }
    // Filled in by the tree's own code (its nodes are its own): gathers every node's layers once, then
    // gives the moved leaves their layers again.
    void Refresh(const b2TreeNode* nodes, int32 root, int32 nodeCapacity);

private:
    bool Attach(const b2DynamicTree* tree);
    void RelayerLeaf(const b2TreeNode* nodes, int32 leaf);

    const b2DynamicTree* m_Tree = nullptr;
    bool m_Refused = false;  // no room to keep this tree's layers: walks go without them
    bool m_Gathered = false;
    BroadPhaseMoves m_Moves;  // during Refresh
    int32 m_SettledMoves = 0;  // the moves whose leaves have their layers
    std::vector<uint32_t> m_Masks;
};

// Every proxy whose fat bounds meet the box, as b2DynamicTree::Query reaches them; `visit` gets the
// fixtures passing the filter (a fixture of several children once per child proxy met) and answers
// false to end the walk.
struct BoxWalk {
    WalkFilter filter;
    const uint32_t* nodeLayers = nullptr;  // from TreeLayers, when known
    bool (*visit)(void* context, b2Fixture* fixture) = nullptr;
    void* context = nullptr;
};

// The ray of the input, as b2World::RayCast walks it (p1 to p2, clipped by the answers): `report` gets
// the hits of the fixtures passing the filter, with the point, normal and fraction b2World::RayCast
// reports, and answers as b2RayCastCallback::ReportFixture does (negative: ignore the hit, 0: end the
// ray, a fraction: clip the ray there; an answer beyond the ray's present end leaves it as it is, the
// one way this walk differs, never taken by the queries). Fixtures that do not pass are passed over as
// if their hits had been ignored.
// With `around` set, the same walk also hands `nearby` the fixtures passing the filter whose proxies
// a BoxWalk of `around` would reach, in that walk's order; the ray's clipping and end leave that part
// alone. A ray from a point and the colliders holding that point take one walk.
struct RayWalk {
    WalkFilter filter;
    const uint32_t* nodeLayers = nullptr;  // from TreeLayers, when known
    float (*report)(void* context, b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                    float fraction) = nullptr;
    const b2AABB* around = nullptr;
    void (*nearby)(void* context, b2Fixture* fixture) = nullptr;
    void* context = nullptr;
};

// The walks over a world's broad phase, with any callable as the callback.
template <typename F>
void WalkBox(const b2World& world, const b2AABB& box, WalkFilter filter, F& visit, const uint32_t* nodeLayers = nullptr) {
    BoxWalk walk{filter, nodeLayers, [](void* f, b2Fixture* fixture) { return (*static_cast<F*>(f))(fixture); },
                 &visit};
    world.GetContactManager().m_broadPhase.Query(&walk, box);
}

inline void WalkRay(const b2World& world, const b2RayCastInput& input, RayWalk& walk) {
    world.GetContactManager().m_broadPhase.RayCast(&walk, input);
}

}  // namespace engine

template <>
void b2BroadPhase::Query<engine::BroadPhaseMoves>(engine::BroadPhaseMoves* moves, const b2AABB& aabb) const;
template <>
void b2DynamicTree::Query<engine::TreeLayers>(engine::TreeLayers* layers, const b2AABB& aabb) const;
template <>
void b2DynamicTree::Query<engine::BoxWalk>(engine::BoxWalk* walk, const b2AABB& aabb) const;
template <>
void b2DynamicTree::RayCast<engine::RayWalk>(engine::RayWalk* walk, const b2RayCastInput& input) const;

namespace engine {

inline BroadPhaseMoves MovesOf(const b2BroadPhase& broadPhase) {
    BroadPhaseMoves moves;
    broadPhase.Query(&moves, b2AABB{b2Vec2(0, 0), b2Vec2(0, 0)});
    return moves;
}

}  // namespace engine
