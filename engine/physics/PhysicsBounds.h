#pragma once
// A shape's bounds exactly as b2Shape::ComputeAABB gives them (internal to engine/physics). Circles and
// polygons, nearly every fixture the game makes, are computed here in line with the library's own
// operations in its own order: the virtual call costs a good part of what a box takes, and the
// fixtures' synchronisation and the world's queries ask for bounds of every piece they meet.
#include <box2d/box2d.h>

namespace engine {

// False for the shape kinds left to the shape's own ComputeAABB.
[[gnu::always_inline]] inline bool LibraryBounds(const b2Shape& shape, const b2Transform& xf, b2AABB& out) {
    if (shape.m_type == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const b2Vec2 p = xf.p + b2Mul(xf.q, circle.m_p);
        out.lowerBound.Set(p.x - circle.m_radius, p.y - circle.m_radius);
        out.upperBound.Set(p.x + circle.m_radius, p.y + circle.m_radius);
        return true;
    }
    if (shape.m_type != b2Shape::e_polygon) return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    b2Vec2 lower = b2Mul(xf, polygon.m_vertices[0]);
    b2Vec2 upper = lower;
    for (int32 i = 1; i < polygon.m_count; ++i) {
        const b2Vec2 v = b2Mul(xf, polygon.m_vertices[i]);
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
    }
    const b2Vec2 r(polygon.m_radius, polygon.m_radius);
    out.lowerBound = lower - r;
    out.upperBound = upper + r;
    return true;
}

inline b2AABB BoundsOf(const b2Shape& shape, const b2Transform& xf, int32 child) {
    b2AABB bounds;
    if (!LibraryBounds(shape, xf, bounds)) shape.ComputeAABB(&bounds, xf, child);
    return bounds;
}

}  // namespace engine
