// Sensor overlap: the engine's own b2TestOverlap settles plain cases from the shapes' bounds and must
// give the library's answer in every case, above all at the touching threshold (the radii plus
// 10 * b2_epsilon).
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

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
        {"TriangleBoundsOverBox", Triangle(1), At(0, 0), Box(0.4f, 0.4f), At(0.8f, 0.8f),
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

}  // namespace
