#pragma once
// The walk of a ray along the x or the y axis of which every hit is wanted (internal to engine/physics).
//
// The ray walk tests each node it meets against the ray's bounds and then on the axis across the ray
// (Box2D's separating axis test), dozens of instructions a node. Along an axis the bounds alone nearly
// decide, so this walk goes through the tree as one box query over the ray's bounds and the box around
// its start, and gives the leaves it meets the ray walk's own tests. A box query reaches the leaves in
// the ray walk's order and a branch's bounds hold its leaves', so the only difference is the axis test
// of the branches above a leaf, which in floats may differ from the leaf's own by its rounding: a ray
// that lies within that rounding of a leaf's side across the axis is left to the ray walk.
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTreeWalks.h"

namespace engine {

// What WalkRay hands `walk` for the same input, in the same order, when the ray runs along an axis and
// its report leaves it whole (answers below 0 or from the ray's end on). False, with some of it handed
// on already, when the ray walk must walk it: the ray is slanted, too short to be made a direction of,
// grazes a leaf, or a report would clip or end it.
bool WalkAxisRay(const b2World& world, const b2RayCastInput& input, RayWalk& walk);

class AxisRayWalk {
public:
    AxisRayWalk(const b2RayCastInput& input, RayWalk& walk) : m_Input(input), m_Walk(walk) {}
    bool Prepare();
    const b2AABB& Reach() const { return m_Reach; }
    void Walk(const b2TreeNode* nodes, int32 root, const b2AABB& reach);
    bool Decided() const { return !m_Undecided; }

private:
    bool OnRay(const b2AABB& box) const;
    bool Grazes(const b2AABB& box, float tolerance) const;
    // Hands on the leaf's hit, if any; false when the report would clip or end the ray.
    bool Cast(b2Fixture* fixture, int32 childIndex);

    const b2RayCastInput& m_Input;
    RayWalk& m_Walk;
    int m_Across = 0;  // the coordinate the ray keeps: 0 (x) for a vertical ray, 1 (y) for a level one
    b2Vec2 m_V, m_AbsV;  // the separating axis, as the ray walk has it
    b2AABB m_Segment, m_Around, m_Reach;
    bool m_Undecided = false;
};

}  // namespace engine

template <>
void b2DynamicTree::Query<engine::AxisRayWalk>(engine::AxisRayWalk* ray, const b2AABB& aabb) const;
