#pragma once
// A shortcut for the overlap test of two boxes standing square to the axes (internal to engine/physics).
//
// The queries confirm every piece the broad phase hands on with b2TestOverlap, an iterative distance
// test, and nearly every query is an unturned box over an unturned box (a character's ground probe over
// the level's ground). For two such boxes the overlap along each axis is a subtraction: where it
// leaves no doubt it gives the distance test's answer; near a touch it leaves the answer to that test.
// Inline: the queries ask it for every piece they meet.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

namespace engine {

enum class SquareOverlap { Apart, Overlapping, Unsure };

namespace square_overlap {

// The corners of a four-cornered polygon square to the axes on an unturned transform, as the distance
// test places them; false for any other shape. The distance test reads only the corners, each moved by
// the transform: turned by a rotation of cosine 1 and sine 0 that changes no coordinate (at most the
// sign of a zero), then shifted.
inline bool Outline(const b2Shape& shape, const b2Transform& xf, b2AABB& outline) {
    if (shape.GetType() != b2Shape::e_polygon || xf.q.s != 0 || xf.q.c != 1) return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    if (polygon.m_count != 4) return false;
    const b2Vec2* v = polygon.m_vertices;
    const bool square = (v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y) ||
                        (v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x);
    if (!square) return false;
    // Corners 0 and 2 of a rectangle are opposite.
    const b2Vec2 a = v[0] + xf.p, b = v[2] + xf.p;
    outline = {b2Min(a, b), b2Max(a, b)};
    return true;
}

inline float Largest(const b2AABB& box) {
    return std::max(std::max(std::fabs(box.lowerBound.x), std::fabs(box.lowerBound.y)),
                    std::max(std::fabs(box.upperBound.x), std::fabs(box.upperBound.y)));
}

}  // namespace square_overlap

// One side of the test below, worked out once for a query that meets many pieces.
struct SquareSide {
    bool square = false;  // a four-cornered polygon square to the axes on an unturned transform
    b2AABB outline{};
    float largest = 0;
    float radius = 0;
};

inline SquareSide SquareSideOf(const b2Shape& shape, const b2Transform& xf) {
    SquareSide side;
    side.square = square_overlap::Outline(shape, xf, side.outline);
    if (side.square) side.largest = square_overlap::Largest(side.outline);
    side.radius = shape.m_radius;
    return side;
}

// What b2TestOverlap(a, 0, b, 0, xfA, xfB) answers, when that is certain without it: Unsure for any
// other pair than two four-cornered polygons square to the axes on unturned transforms, and for such a
// pair within the distance test's rounding of touching.
inline SquareOverlap TestSquareOverlap(const SquareSide& a, const b2Shape& b, const b2Transform& xfB) {
    b2AABB boxB;
    if (!a.square || !square_overlap::Outline(b, xfB, boxB)) return SquareOverlap::Unsure;
    const b2AABB& boxA = a.outline;
    // The distance test works on these coordinates; its rounding stays below a few float epsilons of
    // the largest, far inside this margin.
    const float largest = std::max(std::max(a.largest, square_overlap::Largest(boxB)), 1.0f);
    if (!std::isfinite(largest)) return SquareOverlap::Unsure;
    const float margin = largest * 1e-5f;
    const float width = std::min(boxA.upperBound.x, boxB.upperBound.x) - std::max(boxA.lowerBound.x, boxB.lowerBound.x);
    const float height = std::min(boxA.upperBound.y, boxB.upperBound.y) - std::max(boxA.lowerBound.y, boxB.lowerBound.y);
    const float skins = a.radius + b.m_radius;
    // Apart by more than the skins: the distance between the outlines is at least the gap on either axis.
    if (-width > skins + margin || -height > skins + margin) return SquareOverlap::Apart;
    // Overlapping deep inside: the distance test finds the outlines meet, up to its rounding, which the
    // skins it subtracts absorb (without skins a rounding above 10 epsilons would read as apart).
    if (width >= margin && height >= margin && skins >= margin) return SquareOverlap::Overlapping;
    return SquareOverlap::Unsure;
}

inline SquareOverlap TestSquareOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                                       const b2Transform& xfB) {
    return TestSquareOverlap(SquareSideOf(a, xfA), b, xfB);
}

}  // namespace engine
