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

// The layers of the proxies under each node of a world's tree, for walks that pass over the branches
// holding none they want (a ground probe need not enter the branches of a crowd's hit boxes). Good
// until the tree changes: any proxy made, moved to another branch or destroyed changes the tree's
// insertion or node count, and a layer change touches the fixture's proxies, which adds to the broad
// phase's moves; the moves are forgotten when the world steps, so `epoch` must change with every
// step. Gathering costs about a walk, so it waits for the second walk over an unchanged tree.
class TreeLayers {
public:
    // The layers under each node (indexed by node), or null for a walk without them.
    const uint32_t* For(const b2World& world, uint64_t epoch);

    struct Key {
        uint64_t epoch = 0;
        int32 insertions = 0, nodes = 0, moves = 0;
        bool operator==(const Key&) const = default;
    };
    // Filled in by the tree's and the broad phase's own code.
    Key key;
    bool seen = false, built = false;
    Key seenKey, builtKey;
    std::vector<uint32_t> masks;
    const uint32_t* answer = nullptr;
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
void b2BroadPhase::Query<engine::TreeLayers>(engine::TreeLayers* layers, const b2AABB& aabb) const;
template <>
void b2DynamicTree::Query<engine::TreeLayers>(engine::TreeLayers* layers, const b2AABB& aabb) const;
template <>
void b2DynamicTree::Query<engine::BoxWalk>(engine::BoxWalk* walk, const b2AABB& aabb) const;
template <>
void b2DynamicTree::RayCast<engine::RayWalk>(engine::RayWalk* walk, const b2RayCastInput& input) const;
