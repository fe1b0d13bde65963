#include "engine/physics/PhysicsShapes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Below these sizes Box2D welds vertices together or divides by a vanishing area.
constexpr float kMinExtent = b2_linearSlop;
constexpr float kMinPointDistance = 2.0f * b2_linearSlop;
constexpr float kMinTriangleArea = 1e-5f;

bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vec2>& points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) area += Cross(points[i], points[(i + 1) % points.size()]);
    return area * 0.5f;
}

// Drops repeated and too-close neighbours (including the closing point equal to the first).
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& points, bool closed) {
    std::vector<Vec2> out;
    for (Vec2 p : points) {
        if (!IsFinite(p)) continue;
        if (!out.empty() && Vec2::Distance(out.back(), p) < kMinPointDistance) continue;
        out.push_back(p);
    }
    if (closed && out.size() > 1 && Vec2::Distance(out.front(), out.back()) < kMinPointDistance)
        out.pop_back();
    return out;
}

bool IsConvex(const std::vector<Vec2>& ccw) {
    const size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross(ccw[(i + 1) % n] - ccw[i], ccw[(i + 2) % n] - ccw[(i + 1) % n]) <= 0) return false;
    }
    return true;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

bool AddPolygon(const std::vector<Vec2>& ccw, Vec2 offset, std::vector<ShapePiece>& out) {
    b2Vec2 vertices[b2_maxPolygonVertices];
    const int count = static_cast<int>(ccw.size());
    for (int i = 0; i < count; ++i) vertices[i] = ToB2(ccw[i] + offset);
    b2PolygonShape polygon;
    polygon.Set(vertices, count);
    out.emplace_back(polygon);
    return true;
}

void BuildBox(const ColliderShape& s, std::vector<ShapePiece>& out, const char*& problem) {
    if (!(s.size.x > kMinExtent && s.size.y > kMinExtent) || !IsFinite(s.size)) {
        problem = "a box needs a width and height above 0.005";
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(s.size.x * 0.5f, s.size.y * 0.5f, ToB2(s.offset), s.angle * kDeg2Rad);
    out.emplace_back(box);
}

void BuildCircle(float radius, Vec2 center, float density, std::vector<ShapePiece>& out) {
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = ToB2(center);
    out.emplace_back(circle, density);
}

void BuildCapsule(const ColliderShape& s, std::vector<ShapePiece>& out, const char*& problem) {
    if (!(s.size.x > kMinExtent && s.size.y > kMinExtent) || !IsFinite(s.size)) {
        problem = "a capsule needs a width and height above 0.005";
        return;
    }
    const bool vertical = s.direction == CapsuleDirection::Vertical;
    const float length = vertical ? s.size.y : s.size.x;
    const float thickness = vertical ? s.size.x : s.size.y;
    const float radius = thickness * 0.5f;
    const float halfSpan = length * 0.5f - radius;  // from the centre to each cap's centre
    if (halfSpan <= kMinExtent) {
        BuildCircle(std::max(length, thickness) * 0.5f, s.offset, 1, out);
        return;
    }
    const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    b2PolygonShape middle;
    middle.SetAsBox(vertical ? radius : halfSpan, vertical ? halfSpan : radius, ToB2(s.offset), 0);
    out.emplace_back(middle);
    BuildCircle(radius, s.offset + axis * halfSpan, 0.5f, out);
    BuildCircle(radius, s.offset - axis * halfSpan, 0.5f, out);
}

void BuildPolygon(const ColliderShape& s, std::vector<ShapePiece>& out, const char*& problem) {
    std::vector<Vec2> outline = CleanOutline(s.points, true);
    if (outline.size() < 3 || std::fabs(SignedArea(outline)) < kMinTriangleArea) {
        problem = "a polygon needs three or more distinct points enclosing an area";
        return;
    }
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    if (outline.size() <= b2_maxPolygonVertices && IsConvex(outline)) {
        AddPolygon(outline, s.offset, out);
        return;
    }
    std::vector<std::array<Vec2, 3>> triangles;
    if (!TriangulatePolygon(outline, triangles)) {
        problem = "the polygon outline crosses itself";
        return;
    }
    for (const auto& t : triangles) {
        if (Cross(t[1] - t[0], t[2] - t[0]) * 0.5f < kMinTriangleArea) continue;
        AddPolygon({t[0], t[1], t[2]}, s.offset, out);
    }
    if (out.empty()) problem = "the polygon has no area";
}

void BuildEdge(const ColliderShape& s, std::vector<ShapePiece>& out, const char*& problem) {
    const std::vector<Vec2> line = CleanOutline(s.points, false);
    if (line.size() < 2) {
        problem = "an edge needs two or more distinct points";
        return;
    }
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const b2Vec2 a = ToB2(line[i] + s.offset), b = ToB2(line[i + 1] + s.offset);
        b2EdgeShape edge;
        edge.m_vertex0 = a;  // ghost vertices are only read by one-sided edges
        edge.m_vertex3 = b;
        edge.SetTwoSided(a, b);
        out.emplace_back(edge);
    }
}

}  // namespace

ColliderShape ColliderShape::Box(Vec2 size, Vec2 offset, float angle) {
    ColliderShape s;
    s.type = ShapeType::Box;
    s.size = size;
    s.offset = offset;
    s.angle = angle;
    return s;
}

ColliderShape ColliderShape::Circle(float radius, Vec2 offset) {
    ColliderShape s;
    s.type = ShapeType::Circle;
    s.radius = radius;
    s.offset = offset;
    return s;
}

ColliderShape ColliderShape::Capsule(Vec2 size, CapsuleDirection direction, Vec2 offset) {
    ColliderShape s;
    s.type = ShapeType::Capsule;
    s.size = size;
    s.direction = direction;
    s.offset = offset;
    return s;
}

ColliderShape ColliderShape::Polygon(std::vector<Vec2> points, Vec2 offset) {
    ColliderShape s;
    s.type = ShapeType::Polygon;
    s.points = std::move(points);
    s.offset = offset;
    return s;
}

ColliderShape ColliderShape::Edge(std::vector<Vec2> points, Vec2 offset) {
    ColliderShape s;
    s.type = ShapeType::Edge;
    s.points = std::move(points);
    s.offset = offset;
    return s;
}

ShapePiece::ShapePiece() {
    // Box2D leaves these unset; an unused member is still copied with the piece.
    edge.m_vertex0 = edge.m_vertex1 = edge.m_vertex2 = edge.m_vertex3 = b2Vec2(0, 0);
    edge.m_oneSided = false;
    for (b2Vec2& v : polygon.m_vertices) v.SetZero();
    for (b2Vec2& n : polygon.m_normals) n.SetZero();
}

ShapePiece::ShapePiece(const b2PolygonShape& shape, float density) : ShapePiece() {
    type = b2Shape::e_polygon;
    polygon = shape;
    densityFactor = density;
}

ShapePiece::ShapePiece(const b2CircleShape& shape, float density) : ShapePiece() {
    type = b2Shape::e_circle;
    circle = shape;
    densityFactor = density;
}

ShapePiece::ShapePiece(const b2EdgeShape& shape, float density) : ShapePiece() {
    type = b2Shape::e_edge;
    edge = shape;
    densityFactor = density;
}

const b2Shape& ShapePiece::Get() const {
    switch (type) {
        case b2Shape::e_circle:
            return circle;
        case b2Shape::e_edge:
            return edge;
        default:
            return polygon;
    }
}

bool TriangulatePolygon(const std::vector<Vec2>& outline, std::vector<std::array<Vec2, 3>>& triangles) {
    std::vector<Vec2> ring = outline;
    if (ring.size() < 3) return false;
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    triangles.clear();
    // Ear clipping: cut off a convex corner holding no other vertex until a triangle remains.
    size_t guard = ring.size() * ring.size();
    while (ring.size() > 3 && guard-- > 0) {
        const size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            const float turn = Cross(b - a, c - b);
            if (std::fabs(turn) < 1e-9f) {  // a straight-through vertex adds nothing
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                continue;
            }
            if (turn < 0) continue;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                if (PointInTriangle(ring[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (ring.size() != 3 || Cross(ring[1] - ring[0], ring[2] - ring[1]) <= 0) return false;
    triangles.push_back({ring[0], ring[1], ring[2]});
    return true;
}

void BuildShapePieces(const ColliderShape& shape, std::vector<ShapePiece>& pieces, const char*& problem) {
    pieces.clear();
    problem = nullptr;
    if (!IsFinite(shape.offset)) {
        problem = "the offset is not a finite point";
        return;
    }
    switch (shape.type) {
        case ShapeType::Box:
            BuildBox(shape, pieces, problem);
            break;
        case ShapeType::Circle:
            if (shape.radius > kMinExtent && std::isfinite(shape.radius))
                BuildCircle(shape.radius, shape.offset, 1, pieces);
            else
                problem = "a circle needs a radius above 0.005";
            break;
        case ShapeType::Capsule:
            BuildCapsule(shape, pieces, problem);
            break;
        case ShapeType::Polygon:
            BuildPolygon(shape, pieces, problem);
            break;
        case ShapeType::Edge:
            BuildEdge(shape, pieces, problem);
            break;
    }
}

namespace {

// The world bounds of a shape's core, and its radius.
struct CoreBounds {
    b2Vec2 lower, upper;
    float radius = 0;
    bool fillsBounds = false;  // the core is its bounds: a point, an axis-aligned segment or box
};

void Extend(CoreBounds& bounds, const b2Vec2& point) {
    bounds.lower = b2Min(bounds.lower, point);
    bounds.upper = b2Max(bounds.upper, point);
}

bool AxisAligned(const b2Vec2& v) {
    return (v.x == 0.0f) | (v.y == 0.0f);
}

// With no sine in the rotation, vertices sharing a coordinate still share it after the transform
// (c * x - 0 * y + p is exact in its middle step), so an axis-aligned core stays exactly so.
bool CoreBoundsOf(const b2Shape& shape, const b2Transform& xf, CoreBounds& out) {
    const bool unrotated = xf.q.s == 0.0f;
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            out.lower = out.upper = b2Mul(xf, circle.m_p);
            out.radius = circle.m_radius;
            out.fillsBounds = true;
            return true;
        }
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            out.lower = out.upper = b2Mul(xf, edge.m_vertex1);
            Extend(out, b2Mul(xf, edge.m_vertex2));
            out.radius = edge.m_radius;
            out.fillsBounds = unrotated && AxisAligned(edge.m_vertex2 - edge.m_vertex1);
            return true;
        }
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            const int32 count = polygon.m_count;
            if (count < 1) return false;
            out.radius = polygon.m_radius;
            if (!unrotated || xf.q.c != 1.0f) {
                out.lower = out.upper = b2Mul(xf, polygon.m_vertices[0]);
                for (int32 i = 1; i < count; ++i) Extend(out, b2Mul(xf, polygon.m_vertices[i]));
                return true;
            }
            // Unrotated, the transform only adds the position, and rounding keeps the order of the
            // coordinates: the bounds of the moved vertices are the moved bounds.
            out.lower = out.upper = polygon.m_vertices[0];
            for (int32 i = 1; i < count; ++i) Extend(out, polygon.m_vertices[i]);
            out.lower += xf.p;
            out.upper += xf.p;
            // A convex quad whose four edges are all axis-aligned is a box.
            out.fillsBounds = count == 4 && AxisAligned(polygon.m_normals[0]) &&
                              AxisAligned(polygon.m_normals[1]) && AxisAligned(polygon.m_normals[2]) &&
                              AxisAligned(polygon.m_normals[3]);
            return true;
        }
        default:
            return false;
    }
}

// Any NaN or infinity in the bounds makes the sum of them all one.
float SumOf(const CoreBounds& bounds) {
    return bounds.lower.x + bounds.lower.y + bounds.upper.x + bounds.upper.y + bounds.radius;
}

float MaxMagnitude(const CoreBounds& bounds) {
    return std::max(std::max(std::fabs(bounds.lower.x), std::fabs(bounds.lower.y)),
                    std::max(std::fabs(bounds.upper.x), std::fabs(bounds.upper.y)));
}

// The distance algorithm rounds at the scale of the world coordinates it works in (a few float steps);
// the margin is hundreds of them, and a tenth of a millimetre near the origin.
constexpr float kMarginAbsolute = 1e-4f;
constexpr float kMarginRelative = 2e-5f;

float MarginAt(float magnitude) {
    return kMarginAbsolute + kMarginRelative * magnitude;
}

// A core that is a point (a circle's centre) or an axis-aligned rectangle in its shape's frame: nearly
// every sensor pair is two of them, and their distance, or a bound on it, takes a few products where the
// distance algorithm takes hundreds of steps.
struct SolidCore {
    b2Vec2 center;  // in the world
    b2Rot axes;     // the rectangle's sides run along these
    b2Vec2 half;    // the half extents along them; zero for a point
    float radius = 0;
    float reach = 0;  // from the body's origin to the core's farthest point
    bool point = false;
};

// Equal bits, so that the corners of a box are told by a few integer comparisons.
bool Same(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A quad whose vertices are the four corners of their bounds is those bounds. The first and third
// vertices of a convex quad are opposite corners; the second and fourth are then the other two, in
// either winding.
bool IsBox(const b2PolygonShape& polygon) {
    if (polygon.m_count != 4) return false;
    const b2Vec2* v = polygon.m_vertices;
    const bool turnsX =
        Same(v[1].x, v[2].x) & Same(v[1].y, v[0].y) & Same(v[3].x, v[0].x) & Same(v[3].y, v[2].y);
    const bool turnsY =
        Same(v[1].x, v[0].x) & Same(v[1].y, v[2].y) & Same(v[3].x, v[2].x) & Same(v[3].y, v[0].y);
    return turnsX | turnsY;
}

bool SolidCoreOf(const b2Shape& shape, const b2Transform& xf, SolidCore& out) {
    b2Vec2 local;
    if (shape.m_type == b2Shape::e_circle) {
        local = static_cast<const b2CircleShape&>(shape).m_p;
        out.half.SetZero();
        out.point = true;
    } else if (shape.m_type == b2Shape::e_polygon && IsBox(static_cast<const b2PolygonShape&>(shape))) {
        const b2Vec2& a = static_cast<const b2PolygonShape&>(shape).m_vertices[0];
        const b2Vec2& c = static_cast<const b2PolygonShape&>(shape).m_vertices[2];
        local = b2Vec2(0.5f * (a.x + c.x), 0.5f * (a.y + c.y));
        out.half = b2Vec2(0.5f * std::fabs(c.x - a.x), 0.5f * std::fabs(c.y - a.y));
        out.point = false;
    } else {
        return false;
    }
    out.reach = b2Vec2(std::fabs(local.x) + out.half.x, std::fabs(local.y) + out.half.y).Length();
    out.center = b2Mul(xf, local);  // a NaN or infinity in the rotation reaches the centre too
    out.axes = xf.q;
    out.radius = shape.m_radius;
    return true;
}

// The share of a verdict's distance from its threshold that the cores may move: the margin covers the
// rounding of the verdict, this the rounding of the motion and the margin's growth with the coordinates.
constexpr float kSlackShare = 0.9f;

// Two points, a point and a rectangle, or two rectangles whose sides are parallel: the gaps along the
// axes of one of them give the distance itself. Two rectangles at an angle: the largest gap along the
// four axes of their sides (the separating axis test), which is never more than the distance, and is
// below zero exactly when they overlap (then it is their signed distance: minus the depth of the
// overlap). Moving cores change their (signed) distance by no more than they move.
OverlapVerdict SolidOverlap(const SolidCore& a, const SolidCore& b, float& slack) {
    slack = 0;
    // No coordinate of either core is larger; any NaN or infinity in them makes it one too.
    const float magnitude = std::fabs(a.center.x) + std::fabs(a.center.y) + a.half.x + a.half.y +
                            std::fabs(b.center.x) + std::fabs(b.center.y) + b.half.x + b.half.y;
    const float radii = a.radius + b.radius;
    if (!std::isfinite(magnitude + radii)) return OverlapVerdict::Unsure;
    const float margin = MarginAt(magnitude);
    const float far = radii + margin, near = radii - margin;
    const b2Vec2 offset = b.center - a.center;
    const b2Rot turn = b2MulT(a.axes, b.axes);  // b's axes in a's frame
    const float c = std::fabs(turn.c), s = std::fabs(turn.s);
    if (a.point | b.point | (turn.s == 0.0f) | (turn.c == 0.0f)) {
        // In the frame of the rectangle, if there is one; the half extents of both add up along its axes.
        const SolidCore& frame = a.point ? b : a;
        const SolidCore& other = a.point ? a : b;
        const b2Vec2 along = b2MulT(frame.axes, offset);
        const float gapX = std::fabs(along.x) - frame.half.x - (other.half.x * c + other.half.y * s);
        const float gapY = std::fabs(along.y) - frame.half.y - (other.half.x * s + other.half.y * c);
        const float outX = std::max(gapX, 0.0f), outY = std::max(gapY, 0.0f);
        const float distanceSquared = outX * outX + outY * outY;
        if (distanceSquared > far * far) {
            slack = kSlackShare * (std::sqrt(distanceSquared) - far);
            return OverlapVerdict::Apart;
        }
        if (near > 0.0f && distanceSquared < near * near) {
            const float signedDistance =
                distanceSquared > 0.0f ? std::sqrt(distanceSquared) : std::max(gapX, gapY);
            slack = kSlackShare * (near - signedDistance);
            return OverlapVerdict::Touching;
        }
        return OverlapVerdict::Unsure;
    }
    const b2Vec2 alongA = b2MulT(a.axes, offset);
    const b2Vec2 alongB = b2MulT(b.axes, offset);
    const float gapAX = std::fabs(alongA.x) - a.half.x - (b.half.x * c + b.half.y * s);
    const float gapAY = std::fabs(alongA.y) - a.half.y - (b.half.x * s + b.half.y * c);
    const float gapBX = std::fabs(alongB.x) - b.half.x - (a.half.x * c + a.half.y * s);
    const float gapBY = std::fabs(alongB.y) - b.half.y - (a.half.x * s + a.half.y * c);
    const float gap = std::max(std::max(gapAX, gapAY), std::max(gapBX, gapBY));
    if (gap > far) {
        slack = kSlackShare * (gap - far);
        return OverlapVerdict::Apart;
    }
    if (near > 0.0f && gap < -margin) {  // the cores overlap
        slack = kSlackShare * (near - gap);
        return OverlapVerdict::Touching;
    }
    return OverlapVerdict::Unsure;
}

OverlapVerdict OverlapOfBounds(const b2Shape& shapeA, const b2Transform& xfA, const b2Shape& shapeB,
                               const b2Transform& xfB) {
    CoreBounds a, b;
    if (!CoreBoundsOf(shapeA, xfA, a) || !CoreBoundsOf(shapeB, xfB, b)) return OverlapVerdict::Unsure;
    if (!std::isfinite(SumOf(a) + SumOf(b))) return OverlapVerdict::Unsure;
    // The distance between the bounds: never more than the cores' distance, and equal to it when both
    // cores fill their bounds.
    const float gapX = std::max(0.0f, std::max(a.lower.x - b.upper.x, b.lower.x - a.upper.x));
    const float gapY = std::max(0.0f, std::max(a.lower.y - b.upper.y, b.lower.y - a.upper.y));
    const float distanceSquared = gapX * gapX + gapY * gapY;
    const float radii = a.radius + b.radius;
    const float margin = MarginAt(std::max(MaxMagnitude(a), MaxMagnitude(b)));
    const float far = radii + margin;
    if (distanceSquared > far * far) return OverlapVerdict::Apart;
    const float near = radii - margin;
    if (a.fillsBounds && b.fillsBounds && near > 0.0f && distanceSquared < near * near)
        return OverlapVerdict::Touching;
    return OverlapVerdict::Unsure;
}

}  // namespace

OverlapVerdict OverlapFromBounds(const b2Shape& shapeA, const b2Transform& xfA, const b2Shape& shapeB,
                                 const b2Transform& xfB) {
    OverlapSlack slack;
    return OverlapWithSlack(shapeA, xfA, shapeB, xfB, slack);
}

OverlapVerdict OverlapWithSlack(const b2Shape& shapeA, const b2Transform& xfA, const b2Shape& shapeB,
                                const b2Transform& xfB, OverlapSlack& slack) {
    slack = OverlapSlack{};
    SolidCore a, b;
    if (!SolidCoreOf(shapeA, xfA, a) || !SolidCoreOf(shapeB, xfB, b))
        return OverlapOfBounds(shapeA, xfA, shapeB, xfB);
    const OverlapVerdict verdict = SolidOverlap(a, b, slack.slack);
    if (slack.slack > 0.0f) {
        slack.reachA = a.reach;
        slack.reachB = b.reach;
    }
    return verdict;
}

}  // namespace engine
