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

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine
