// The overlap shortcut for boxes square to the axes answers only what b2TestOverlap answers, and
// leaves every doubtful pair (near a touch, turned, other shapes, no skins) to it.
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsBounds.h"
#include "engine/physics/PhysicsSquareOverlap.h"

namespace {

using engine::BoundsOf;
using engine::SquareOverlap;
using engine::TestSquareOverlap;

// A query box as the world's queries make it: unturned, without the collision skin.
b2PolygonShape QueryBox(float hx, float hy) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    box.m_radius = 0;
    return box;
}

// A piece of the world as colliders make it: a box (offset and turned in its body) with Box2D's skin.
b2PolygonShape Piece(float hx, float hy, b2Vec2 offset = {0, 0}, float angle = 0) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy, offset, angle);
    return box;
}

b2Transform At(b2Vec2 p, float angle = 0) {
    b2Transform xf;
    xf.Set(p, angle);
    return xf;
}

// The shortcut's answer, checked against the distance test when it gives one. The queries take an
// overlap it finds without testing the two shapes' bounds first, so those must meet as well.
SquareOverlap Checked(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    const SquareOverlap answer = TestSquareOverlap(a, xfA, b, xfB);
    if (answer != SquareOverlap::Unsure) {
        EXPECT_EQ(answer == SquareOverlap::Overlapping, b2TestOverlap(&a, 0, &b, 0, xfA, xfB));
    }
    if (answer == SquareOverlap::Overlapping) {
        EXPECT_TRUE(b2TestOverlap(BoundsOf(a, xfA, 0), BoundsOf(b, xfB, 0)));
    }
    return answer;
}

TEST(SquareOverlap, AnswersOnlyWhereTheDistanceTestLeavesNoDoubt) {
    const b2PolygonShape probe = QueryBox(0.05f, 0.25f);
    const b2PolygonShape floor = Piece(5, 0.5f);
    b2CircleShape ball;
    ball.m_radius = 0.5f;
    const float skin = b2_polygonRadius;
    struct Case {
        const char* name;
        const b2Shape& piece;
        b2Transform pieceAt;
        b2Vec2 probeAt;
        SquareOverlap expected;
    };
    const Case cases[] = {
        {"standing on the floor", floor, At({0, 0}), {1, 0.6f}, SquareOverlap::Overlapping},
        {"at the floor's centre (the test's own blind spot: skins absorb it)", floor, At({0, 0}), {0, 0},
         SquareOverlap::Overlapping},
        {"high above", floor, At({0, 0}), {1, 2}, SquareOverlap::Apart},
        {"beside it, past the skin", floor, At({0, 0}), {5.1f, 0}, SquareOverlap::Apart},
        {"resting on its outline", floor, At({0, 0}), {1, 0.75f}, SquareOverlap::Unsure},
        {"within its skin", floor, At({0, 0}), {1, 0.75f + skin * 0.5f}, SquareOverlap::Unsure},
        {"just past its skin", floor, At({0, 0}), {1, 0.75f + skin * 1.001f}, SquareOverlap::Unsure},
        {"an offset piece", Piece(1, 1, {3, 0}), At({0, 0}), {3, 1}, SquareOverlap::Overlapping},
        {"a piece turned in its body", Piece(1, 1, {0, 0}, 0.3f), At({0, 0}), {0, 0}, SquareOverlap::Unsure},
        {"a piece on a turned body", floor, At({0, 0}, 0.1f), {1, 0.6f}, SquareOverlap::Unsure},
        {"a piece turned a quarter (square again, but not known to be)", floor, At({0, 0}, b2_pi / 2), {0, 0},
         SquareOverlap::Unsure},
        {"a ball", ball, At({0, 0}), {0, 0}, SquareOverlap::Unsure},
        {"far out", floor, At({500, 0}), {501, 0.6f}, SquareOverlap::Overlapping},
        {"farther, where the margin for rounding outgrows the skins", floor, At({3000, 0}), {3001, 0.6f},
         SquareOverlap::Unsure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Checked(probe, At(c.probeAt), c.piece, c.pieceAt), c.expected);
    }
    const b2PolygonShape bare = QueryBox(5, 0.5f);
    EXPECT_EQ(Checked(probe, At({0, 0}), bare, At({0, 0})), SquareOverlap::Unsure) << "no skins to absorb rounding";
    EXPECT_EQ(Checked(probe, At({0, 0}, 0.2f), floor, At({0, 0})), SquareOverlap::Unsure) << "a turned probe";
}

// Random square boxes around and across each other's outlines and skins, near the origin and far out.
TEST(SquareOverlap, AgreesWithTheDistanceTestOnRandomBoxes) {
    std::mt19937 rng(5);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); };
    int answered = 0;
    const int pairs = 20000;
    for (int i = 0; i < pairs; ++i) {
        SCOPED_TRACE(i);
        const float far = i % 4 == 0 ? uniform(-2000, 2000) : 0;
        const b2PolygonShape probe = QueryBox(uniform(0.01f, 2), uniform(0.01f, 2));
        const b2PolygonShape piece = Piece(uniform(0.01f, 8), uniform(0.01f, 2), {uniform(-1, 1), uniform(-1, 1)});
        const b2Vec2 pieceAt(far + uniform(-3, 3), uniform(-3, 3));
        // Half the probes are put just at, inside or outside the piece's top within a few skins.
        b2Vec2 probeAt(far + uniform(-10, 10), uniform(-6, 6));
        if (i % 2 == 0) {
            const float top = pieceAt.y + piece.m_vertices[2].y + probe.m_vertices[2].y;
            probeAt.y = top + uniform(-3, 3) * b2_polygonRadius;
        }
        answered += Checked(probe, At(probeAt), piece, At(pieceAt)) != SquareOverlap::Unsure;
    }
    EXPECT_GT(answered, pairs * 3 / 4) << "the shortcut answers most pairs";
}

// The queries' bounds of a piece and of their own box are the library's, unturned or not.
TEST(SquareOverlap, BoundsAreTheLibrarysBounds) {
    b2CircleShape ball;
    ball.m_radius = 0.5f;
    const b2PolygonShape box = Piece(2, 0.5f, {1, -1}), turned = Piece(2, 0.5f, {1, -1}, 0.7f), probe = QueryBox(0.05f, 0.25f);
    struct Case {
        const char* name;
        const b2Shape& shape;
        b2Transform xf;
    };
    const Case cases[] = {
        {"a box", box, At({3.25f, -7.5f})},
        {"a box far out", box, At({-1234.5f, 987.25f})},
        {"a box on a turned body", box, At({3, 4}, 0.25f)},
        {"a box turned in its body", turned, At({3, 4})},
        {"the probe", probe, At({0.1f, 0.3f})},
        {"a ball", ball, At({2, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2AABB library;
        c.shape.ComputeAABB(&library, c.xf, 0);
        const b2AABB ours = BoundsOf(c.shape, c.xf, 0);
        EXPECT_EQ(ours.lowerBound, library.lowerBound);
        EXPECT_EQ(ours.upperBound, library.upperBound);
    }
}

}  // namespace
