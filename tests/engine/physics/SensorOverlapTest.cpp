// Sensor overlap: the engine's own b2TestOverlap settles plain cases from the shapes' bounds and must
// give the library's answer in every case, above all at the touching threshold (the radii plus
// 10 * b2_epsilon).
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <box2d/b2_distance.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsShapes.h"

namespace {

using engine::OverlapFromBounds;
using engine::OverlapVerdict;

using TestOverlapFn = bool (*)(const b2Shape*, int32, const b2Shape*, int32, const b2Transform&,
                               const b2Transform&);

// The library's own definition, which ours hides from every caller in the program.
TestOverlapFn LibraryTestOverlap() {
    static const auto fn = reinterpret_cast<TestOverlapFn>(
        dlsym(RTLD_NEXT, "_Z13b2TestOverlapPK7b2ShapeiS1_iRK11b2TransformS4_"));
    return fn;
}

using Shape = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

const b2Shape& Base(const Shape& shape) {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

Shape Box(float w, float h, float angleDeg = 0) {
    b2PolygonShape box;
    box.SetAsBox(w * 0.5f, h * 0.5f, b2Vec2(0, 0), angleDeg * b2_pi / 180.0f);
    return box;
}

Shape Circle(float radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    return circle;
}

Shape Edge(b2Vec2 a, b2Vec2 b) {
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    return edge;
}

Shape Triangle(float size) {
    const b2Vec2 points[3] = {{0, 0}, {size, 0}, {0, size}};
    b2PolygonShape triangle;
    triangle.Set(points, 3);
    return triangle;
}

// Upright sides, slanted top and bottom: a quad that is not its bounds.
Shape Trapezoid(float width, float height) {
    const b2Vec2 points[4] = {{0, 0}, {width, 0.2f * height}, {width, 0.8f * height}, {0, height}};
    b2PolygonShape trapezoid;
    trapezoid.Set(points, 4);
    return trapezoid;
}

// A box's vertex order with one corner moved up: a quad, not a box.
Shape CornerMoved() {
    b2PolygonShape quad;
    quad.SetAsBox(0.5f, 0.5f);
    quad.m_vertices[1].y = 0.2f;
    for (int i = 0; i < 4; ++i) {
        quad.m_normals[i] = b2Cross(quad.m_vertices[(i + 1) % 4] - quad.m_vertices[i], 1.0f);
        quad.m_normals[i].Normalize();
    }
    return quad;
}

b2Transform At(float x, float y, float angleDeg = 0) {
    return b2Transform(b2Vec2(x, y), b2Rot(angleDeg * b2_pi / 180.0f));
}

struct Case {
    std::string name;
    Shape a;
    b2Transform xfA;
    Shape b;
    b2Transform xfB;
    OverlapVerdict verdict;
};

constexpr float kRadii = 2 * b2_polygonRadius;  // two polygons' skins
constexpr float kThreshold = kRadii + 10 * b2_epsilon;

std::vector<Case> Cases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    return {
        {"BoxesFarApart", Box(1, 1), At(0, 0), Box(1, 1), At(1.2f, 0), OverlapVerdict::Apart},
        {"BoxesJustBeyondTheSkins", Box(1, 1), At(0, 0), Box(1, 1), At(1 + kRadii + 1e-3f, 0),
         OverlapVerdict::Apart},
        {"BoxesGapAtTheSkins", Box(1, 1), At(0, 0), Box(1, 1), At(1 + kRadii, 0), OverlapVerdict::Unsure},
        {"BoxesGapJustOverTheThreshold", Box(1, 1), At(0, 0), Box(1, 1), At(1 + kThreshold + 2e-6f, 0),
         OverlapVerdict::Unsure},
        {"BoxesGapJustUnderTheThreshold", Box(1, 1), At(0, 0), Box(1, 1), At(1 + kThreshold - 2e-6f, 0),
         OverlapVerdict::Unsure},
        {"BoxesWithinTheSkins", Box(1, 1), At(0, 0), Box(1, 1), At(1 + kRadii - 1e-3f, 0),
         OverlapVerdict::Touching},
        {"BoxesEdgeToEdge", Box(1, 1), At(0, 0), Box(1, 1), At(1, 0), OverlapVerdict::Touching},
        {"BoxesOverlapping", Box(1, 1), At(0, 0), Box(0.6f, 0.3f), At(0.5f, 0.2f), OverlapVerdict::Touching},
        {"BoxInsideBox", Box(4, 4), At(0, 0), Box(0.5f, 0.5f), At(0.3f, -0.2f), OverlapVerdict::Touching},
        // Corner to corner the gaps along each axis are under the skins but the distance is over them.
        {"CornersApartDiagonally", Box(1, 1), At(0, 0), Box(1, 1), At(1.015f, 1.015f), OverlapVerdict::Apart},
        {"CornersTouchingDiagonally", Box(1, 1), At(0, 0), Box(1, 1), At(1.013f, 1.013f),
         OverlapVerdict::Touching},
        {"CircleNearBoxCorner", Circle(0.3f), At(0.5f + 0.25f, 0.5f + 0.25f), Box(1, 1), At(0, 0),
         OverlapVerdict::Apart},
        {"CircleOverBoxCorner", Circle(0.3f), At(0.5f + 0.15f, 0.5f + 0.15f), Box(1, 1), At(0, 0),
         OverlapVerdict::Touching},
        {"CircleAtBoxSideThreshold", Circle(0.3f), At(0.5f + 0.3f + b2_polygonRadius, 0), Box(1, 1), At(0, 0),
         OverlapVerdict::Unsure},
        {"CirclesApart", Circle(0.2f), At(0, 0), Circle(0.2f), At(0.41f, 0), OverlapVerdict::Apart},
        {"CirclesTouching", Circle(0.2f), At(0, 0), Circle(0.2f), At(0.39f, 0), OverlapVerdict::Touching},
        {"GroundEdgeUnderBox", Edge({-5, 0}, {5, 0}), At(0, 0), Box(1, 1), At(0, 0.5f + 0.015f),
         OverlapVerdict::Touching},
        {"GroundEdgeBelowBox", Edge({-5, 0}, {5, 0}), At(0, 0), Box(1, 1), At(0, 0.5f + 0.03f),
         OverlapVerdict::Apart},
        // The bounds of a sloped edge or a rotated box are more than the shape: only Apart is sure.
        {"SlopeEdgeBoundsOverBox", Edge({0, 0}, {4, 4}), At(0, 0), Box(1, 1), At(3, 1),
         OverlapVerdict::Unsure},
        {"RotatedBoxBoundsOverBox", Box(1, 1, 45), At(0, 0), Box(1, 1), At(1.1f, 1.1f),
         OverlapVerdict::Unsure},
        {"RotatedBodyFarApart", Box(1, 1), At(0, 0, 30), Box(1, 1), At(3, 0), OverlapVerdict::Apart},
        // A box's own rectangle under a rotated body is settled along the axes of both boxes' sides.
        {"RotatedBodyBoundsOverBox", Box(1, 1), At(0, 0, 45), Box(1, 1), At(1.1f, 1.1f),
         OverlapVerdict::Apart},
        {"RotatedBoxesOverlapping", Box(1, 0.5f), At(0, 0, 30), Box(0.6f, 0.3f), At(0.3f, 0.1f, -20),
         OverlapVerdict::Touching},
        {"RotatedCornerAtTheSkins", Box(1, 1), At(0, 0), Box(1, 1),
         At(0.5f + 0.5f * std::sqrt(2.0f) + kRadii, 0, 45), OverlapVerdict::Unsure},
        {"RotatedCornerWithinTheSkins", Box(1, 1), At(0, 0), Box(1, 1),
         At(0.5f + 0.5f * std::sqrt(2.0f) + kRadii - 2e-3f, 0, 45), OverlapVerdict::Unsure},
        {"RotatedCornerPastTheSkins", Box(1, 1), At(0, 0), Box(1, 1),
         At(0.5f + 0.5f * std::sqrt(2.0f) + kRadii + 2e-3f, 0, 45), OverlapVerdict::Apart},
        {"CircleNearRotatedBoxCorner", Circle(0.3f), At(0.5f * std::sqrt(2.0f) + 0.35f, 0), Box(1, 1),
         At(0, 0, 45), OverlapVerdict::Apart},
        {"CircleOverRotatedBoxCorner", Circle(0.3f), At(0.5f * std::sqrt(2.0f) + 0.25f, 0), Box(1, 1),
         At(0, 0, 45), OverlapVerdict::Touching},
        {"BodiesTurnedAlike", Box(1, 1), At(0, 0, 30), Box(1, 1),
         At(std::cos(0.5236f), std::sin(0.5236f), 30), OverlapVerdict::Touching},
        {"TriangleBoundsOverBox", Triangle(1), At(0, 0), Box(0.4f, 0.4f), At(0.8f, 0.8f),
         OverlapVerdict::Unsure},
        {"TrapezoidBoundsOverBox", Trapezoid(1, 1), At(0, 0), Box(0.4f, 0.4f), At(0.5f, 1.1f),
         OverlapVerdict::Unsure},
        {"QuadBoundsOverBox", CornerMoved(), At(0, 0), Box(0.1f, 0.1f), At(0.4f, -0.4f),
         OverlapVerdict::Unsure},
        // Far from the origin the margin widens with the coordinates' rounding.
        {"FarOutWithinTheWiderMargin", Box(1, 1), At(2000, 0), Box(1, 1), At(2001 + kRadii + 1e-3f, 0),
         OverlapVerdict::Unsure},
        {"FarOutApart", Box(1, 1), At(2000, 0), Box(1, 1), At(2001.2f, 0), OverlapVerdict::Apart},
        {"NotANumber", Box(1, 1), At(nan, 0), Box(1, 1), At(0, 0), OverlapVerdict::Unsure},
        {"Infinite", Box(1, 1), At(0, 0), Box(1, 1), At(0, inf), OverlapVerdict::Unsure},
    };
}

TEST(SensorOverlap, BoundsSettleOnlyWhatTheLibraryAgreesWith) {
    const TestOverlapFn library = LibraryTestOverlap();
    ASSERT_NE(library, nullptr) << "the library's b2TestOverlap is not reachable";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const b2Shape& a = Base(c.a);
        const b2Shape& b = Base(c.b);
        const bool expected = library(&a, 0, &b, 0, c.xfA, c.xfB);
        EXPECT_EQ(b2TestOverlap(&a, 0, &b, 0, c.xfA, c.xfB), expected);
        const OverlapVerdict verdict = OverlapFromBounds(a, c.xfA, b, c.xfB);
        EXPECT_EQ(verdict, c.verdict);
        if (verdict != OverlapVerdict::Unsure) {
            EXPECT_EQ(verdict == OverlapVerdict::Touching, expected);
        }
    }
}

// A fixed sequence of pairs around the threshold, many of them for the bounds to settle.
struct Lcg {
    uint32_t state = 2024;
    float Next01() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
};

TEST(SensorOverlap, AgreesWithTheLibraryAroundTheThreshold) {
    const TestOverlapFn library = LibraryTestOverlap();
    ASSERT_NE(library, nullptr);
    Lcg rng;
    int settled = 0, mismatches = 0;
    constexpr int kPairs = 200000;
    for (int i = 0; i < kPairs; ++i) {
        const float w = rng.Range(0.05f, 3), h = rng.Range(0.05f, 3);
        const bool circleA = rng.Next01() < 0.3f;
        const Shape a = circleA ? Circle(w * 0.5f) : Box(w, h);
        const Shape b =
            rng.Next01() < 0.3f ? Circle(rng.Range(0.05f, 1)) : Box(rng.Range(0.05f, 3), rng.Range(0.05f, 3));
        const b2Shape& shapeA = Base(a);
        const b2Shape& shapeB = Base(b);
        // Place B against A's side or corner, at a distance near the threshold, somewhere in a wide world.
        const float scale = rng.Next01() < 0.5f ? 10 : 200;
        const b2Transform xfA = At(rng.Range(-scale, scale), rng.Range(-scale, scale),
                                   rng.Next01() < 0.1f ? rng.Range(-3, 3) : 0);
        b2AABB boundsA, boundsB;
        shapeA.ComputeAABB(&boundsA, xfA, 0);
        shapeB.ComputeAABB(&boundsB, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        // The bounds include the radii: touching starts where they come within 10 * b2_epsilon.
        const float gap = 10 * b2_epsilon + rng.Range(-0.004f, 0.004f) * (rng.Next01() < 0.5f ? 1e-3f : 1);
        const float side = rng.Next01() < 0.5f ? 1.0f : -1.0f;
        b2Vec2 p(0, rng.Range(boundsA.lowerBound.y - 1, boundsA.upperBound.y + 1));
        p.x = side > 0 ? boundsA.upperBound.x - boundsB.lowerBound.x + gap
                       : boundsA.lowerBound.x - boundsB.upperBound.x - gap;
        const b2Transform xfB = At(p.x, p.y);
        const bool expected = library(&shapeA, 0, &shapeB, 0, xfA, xfB);
        if (b2TestOverlap(&shapeA, 0, &shapeB, 0, xfA, xfB) != expected) ++mismatches;
        const OverlapVerdict verdict = OverlapFromBounds(shapeA, xfA, shapeB, xfB);
        if (verdict != OverlapVerdict::Unsure) {
            ++settled;
            if ((verdict == OverlapVerdict::Touching) != expected) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(settled, kPairs / 10);  // the bounds do settle the pairs clear of the threshold
}

// The library's distance between the cores of two shapes, and the direction from A's closest point to B's.
float CoreDistance(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB,
                   b2Vec2& direction) {
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    direction = output.pointB - output.pointA;
    direction.Normalize();
    return output.distance;
}

struct Pair {
    Shape a, b;
    b2Transform xfA, xfB;
};

// Boxes under bodies at any angle, circles and quads that are not boxes, placed by the library's own
// distance at, around and well away from the touching threshold (side to side, corner to side and
// corner to corner), or overlapping.
Pair PairNearTheThreshold(Lcg& rng) {
    const auto any = [&]() -> Shape {
        const float pick = rng.Next01();
        if (pick < 0.3f) return Circle(rng.Range(0.05f, 1));
        if (pick < 0.4f) return Trapezoid(rng.Range(0.05f, 3), rng.Range(0.05f, 3));
        return Box(rng.Range(0.05f, 3), rng.Range(0.05f, 3));
    };
    static const float offsets[] = {1e-6f, 3e-6f, 1e-5f, 1e-4f, 3e-4f, 1e-3f, 1e-2f, 0.1f};
    Pair pair{any(), any(), {}, {}};
    const b2Shape& shapeA = Base(pair.a);
    const b2Shape& shapeB = Base(pair.b);
    const float scale = rng.Next01() < 0.5f ? 10 : 300;
    const auto angle = [&] { return rng.Next01() < 0.2f ? 0.0f : rng.Range(-180, 180); };
    pair.xfA = At(rng.Range(-scale, scale), rng.Range(-scale, scale), angle());
    pair.xfB = At(0, 0, angle());
    const float heading = rng.Range(0, 2 * b2_pi);
    pair.xfB.p = pair.xfA.p + 6.0f * b2Vec2(std::cos(heading), std::sin(heading));
    if (rng.Next01() < 0.15f) {
        pair.xfB.p = pair.xfA.p + b2Vec2(rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f));  // overlapping
        return pair;
    }
    // Slide B along the line between the closest points until the cores are `target` apart.
    const float radii = shapeA.m_radius + shapeB.m_radius;
    const float offset = offsets[static_cast<size_t>(rng.Next01() * 8)] * (rng.Next01() < 0.5f ? -1 : 1);
    const float target = std::max(radii + 10 * b2_epsilon + offset, 0.0f);
    for (int k = 0; k < 4; ++k) {
        b2Vec2 direction;
        const float distance = CoreDistance(shapeA, pair.xfA, shapeB, pair.xfB, direction);
        if (distance <= 0) break;
        pair.xfB.p += (target - distance) * direction;
    }
    return pair;
}

// Hands `check` that many pairs near the threshold, their shapes and the generator.
template <typename Check>
void ForPairsNearTheThreshold(uint32_t seed, int count, Check check) {
    Lcg rng;
    rng.state = seed;
    for (int i = 0; i < count; ++i) {
        const Pair pair = PairNearTheThreshold(rng);
        check(pair, Base(pair.a), Base(pair.b), rng);
    }
}

// The separating axes may settle only what the library agrees with.
TEST(SensorOverlap, TurnedBoxesAndCirclesAgreeWithTheLibrary) {
    const TestOverlapFn library = LibraryTestOverlap();
    ASSERT_NE(library, nullptr);
    int settled = 0, mismatches = 0;
    constexpr int kPairs = 100000;
    ForPairsNearTheThreshold(
        77, kPairs, [&](const Pair& pair, const b2Shape& shapeA, const b2Shape& shapeB, Lcg&) {
            const bool expected = library(&shapeA, 0, &shapeB, 0, pair.xfA, pair.xfB);
            if (b2TestOverlap(&shapeA, 0, &shapeB, 0, pair.xfA, pair.xfB) != expected) ++mismatches;
            const OverlapVerdict verdict = OverlapFromBounds(shapeA, pair.xfA, shapeB, pair.xfB);
            if (verdict != OverlapVerdict::Unsure) {
                ++settled;
                if ((verdict == OverlapVerdict::Touching) != expected) ++mismatches;
            }
        });
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(settled, kPairs / 4);  // the pairs clear of the threshold, and the overlapping ones
}

// The sum of a move's coordinates bounds the cores' motion in place of its length, so it must never come
// out below the length, nor above it for a move along an axis, where both are the move itself.
TEST(SensorOverlap, MotionAlongTheAxesIsNeverBelowItsLength) {
    const b2Transform at(b2Vec2(3.5f, -120.25f), b2Rot(0));
    struct Move {
        const char* name;
        b2Transform to;
        float reach;
        bool alongAnAxis;
    };
    const Move moves[] = {
        {"still", at, 2, true},
        {"sideways", b2Transform(at.p + b2Vec2(0.125f, 0), at.q), 2, true},
        {"falling", b2Transform(at.p + b2Vec2(0, -0.375f), at.q), 2, true},
        {"diagonally", b2Transform(at.p + b2Vec2(0.25f, 0.25f), at.q), 2, false},
        {"turning in place", b2Transform(at.p, b2Rot(0.01f)), 1.5f, false},
        {"turning with no reach", b2Transform(at.p, b2Rot(0.01f)), 0, true},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        const float length = engine::CoreMotion(at, move.to, move.reach);
        const float alongAxes = engine::CoreMotionAlongAxes(at, move.to, move.reach);
        EXPECT_GE(alongAxes, length);
        if (move.alongAnAxis) EXPECT_EQ(alongAxes, length);
    }
    // Moves of every size, direction and turn from places near the origin and far out.
    Lcg rng;
    int below = 0;
    for (int i = 0; i < 100000; ++i) {
        const float scale = std::pow(10.0f, rng.Range(-6, 2));
        const b2Transform from(b2Vec2(rng.Range(-200, 200), rng.Range(-200, 200)), b2Rot(rng.Range(-4, 4)));
        const b2Transform to(from.p + scale * b2Vec2(rng.Range(-1, 1), rng.Range(-1, 1)),
                             b2Rot(from.q.GetAngle() + scale * rng.Range(-1, 1)));
        const float reach = rng.Range(0, 3);
        below += engine::CoreMotionAlongAxes(from, to, reach) < engine::CoreMotion(from, to, reach);
    }
    EXPECT_EQ(below, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(engine::CoreMotionAlongAxes(at, b2Transform(b2Vec2(nan, 0), at.q), 1) < 1.0f);
}

// A settled verdict stands, by the library's own test, while the bodies move and turn the cores by
// less than its slack, up to all of it.
TEST(SensorOverlap, AVerdictStandsWhileTheCoresMoveWithinItsSlack) {
    const TestOverlapFn library = LibraryTestOverlap();
    ASSERT_NE(library, nullptr);
    // `share` of the way from one transform to another, turning by the same share of the angle.
    const auto partWay = [](const b2Transform& from, const b2Transform& to, float share) {
        const float angle = from.q.GetAngle();
        return b2Transform(from.p + share * (to.p - from.p),
                           b2Rot(angle + share * (to.q.GetAngle() - angle)));
    };
    int moved = 0, mismatches = 0;
    ForPairsNearTheThreshold(
        91, 100000, [&](const Pair& pair, const b2Shape& shapeA, const b2Shape& shapeB, Lcg& rng) {
            engine::OverlapSlack standing;
            const OverlapVerdict verdict =
                engine::OverlapWithSlack(shapeA, pair.xfA, shapeB, pair.xfB, standing);
            if (verdict == OverlapVerdict::Unsure) {
                EXPECT_EQ(standing.slack, 0.0f);
                return;
            }
            if (standing.slack <= 0) return;
            const auto motion = [&](const b2Transform& xfA, const b2Transform& xfB) {
                return engine::CoreMotion(pair.xfA, xfA, standing.reachA) +
                       engine::CoreMotion(pair.xfB, xfB, standing.reachB);
            };
            // A random nudge of both bodies, then scaled to a share of the slack, often nearly all of it.
            const auto nudge = [&](const b2Transform& xf) {
                const float size = standing.slack;
                return b2Transform(xf.p + size * b2Vec2(rng.Range(-1, 1), rng.Range(-1, 1)),
                                   b2Rot(xf.q.GetAngle() + size * rng.Range(-1, 1)));
            };
            const float share = rng.Next01() < 0.5f ? 0.999f : rng.Next01();
            const b2Transform nudgedA = nudge(pair.xfA), nudgedB = nudge(pair.xfB);
            const float nudged = motion(nudgedA, nudgedB);
            if (!(nudged > 0)) return;  // a nudge below the coordinates' float steps
            const float scale = share * standing.slack / nudged;
            const b2Transform xfA = partWay(pair.xfA, nudgedA, scale),
                              xfB = partWay(pair.xfB, nudgedB, scale);
            if (!(motion(xfA, xfB) < standing.slack)) return;
            ++moved;
            if ((verdict == OverlapVerdict::Touching) != library(&shapeA, 0, &shapeB, 0, xfA, xfB))
                ++mismatches;
        });
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(moved, 10000);
}

}  // namespace
