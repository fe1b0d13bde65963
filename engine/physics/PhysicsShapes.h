#pragma once
// Turns a ColliderShape into the convex Box2D pieces that make it up (internal to engine/physics).
#include <array>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct ShapePiece {
    ShapePiece();
    explicit ShapePiece(const b2PolygonShape& shape, float density = 1);
    explicit ShapePiece(const b2CircleShape& shape, float density = 1);
    explicit ShapePiece(const b2EdgeShape& shape, float density = 1);

    const b2Shape& Get() const;

    b2Shape::Type type = b2Shape::e_polygon;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    float densityFactor = 1;  // capsule end caps overlap the middle box by half: they carry half density
};

// The pieces of `shape`; empty when the shape is degenerate (zero size, too few distinct points), in
// which case `problem` says why.
// Fills `pieces` (emptied first, its storage kept so a warm caller does not allocate).
void BuildShapePieces(const ColliderShape& shape, std::vector<ShapePiece>& pieces, const char*& problem);

// Splits a simple polygon (either winding) into counter-clockwise triangles. Answers false when no
// split exists (self-intersecting or degenerate outline).
bool TriangulatePolygon(const std::vector<Vec2>& outline, std::vector<std::array<Vec2, 3>>& triangles);

// What the bounds of two shapes' cores (the hulls their radii are added around) alone tell about
// Box2D's overlap test of the shapes, which runs its distance algorithm and calls the shapes touching
// below 10 * b2_epsilon. Circles and boxes (under any rotation of their bodies) are bounded along the
// axes of the boxes' sides, which gives their distance, or for two boxes at an angle a bound on it
// that is exact when they overlap; other shapes by their world bounds. Apart by clearly more than the
// radii means Apart; closer than the radii by a clear margin (for other shapes, only cores that are
// their own bounds: axis-aligned segments and boxes under an unrotated transform) means Touching.
// Everything nearer the threshold is Unsure and left to the distance algorithm: the margin stays far
// wider than its rounding. Chains are always Unsure.
enum class OverlapVerdict { Apart, Touching, Unsure };
OverlapVerdict OverlapFromBounds(const b2Shape& shapeA, const b2Transform& xfA, const b2Shape& shapeB,
                                 const b2Transform& xfB);

// How long a verdict stands. The verdict is Box2D's answer while the two cores move (see CoreMotion),
// added up, by less than `slack`: zero for Unsure and for the verdicts of bounds alone, and then the
// reaches are zero too.
struct OverlapSlack {
    float slack = 0;
    float reachA = 0, reachB = 0;  // how far the farthest point of each core lies from its body's origin
};
OverlapVerdict OverlapWithSlack(const b2Shape& shapeA, const b2Transform& xfA, const b2Shape& shapeB,
                                const b2Transform& xfB, OverlapSlack& slack);

// No point of a core `reach` from its body's origin moves further when the body goes from one transform
// to the other (NaN when either is not finite): the rotation's change scales every offset by the
// length of (cos, sin)'s change.
inline float CoreMotion(const b2Transform& from, const b2Transform& to, float reach) {
    const b2Vec2 shift = to.p - from.p;
    const b2Vec2 turn(to.q.c - from.q.c, to.q.s - from.q.s);
    return shift.Length() + turn.Length() * reach;
}

// CoreMotion's bound with the sum of a change's coordinates in place of its length, which is never
// shorter: no square roots, and the same for a change along an axis (a body walking, falling or still).
inline float CoreMotionAlongAxes(const b2Transform& from, const b2Transform& to, float reach) {
    const float shift = std::fabs(to.p.x - from.p.x) + std::fabs(to.p.y - from.p.y);
    const float turn = std::fabs(to.q.c - from.q.c) + std::fabs(to.q.s - from.q.s);
    return shift + turn * reach;
}

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine
