#pragma once
// Turns a ColliderShape into the convex Box2D pieces that make it up (internal to engine/physics).
#include <array>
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
// below 10 * b2_epsilon. Bounds apart by clearly more than the radii mean Apart; cores that are their
// own bounds (points, axis-aligned segments and boxes under an unrotated transform) closer than the
// radii by a clear margin mean Touching. Everything nearer the threshold, and every other shape, is
// Unsure and left to the distance algorithm: the margin stays far wider than its rounding. Chains are
// always Unsure.
enum class OverlapVerdict { Apart, Touching, Unsure };
OverlapVerdict OverlapFromBounds(const b2Shape& shapeA, const b2Transform& xfA, const b2Shape& shapeB,
                                 const b2Transform& xfB);

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine
