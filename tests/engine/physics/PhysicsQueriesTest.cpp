// Ray casts, shape casts, overlaps and closest points, with layer masks.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// Three walls across the x axis on three layers, a trigger in front of them, a floor below.
class Queries : public PhysicsTestWorld {
public:
    // Box sizes are full widths and heights, so a wall centred at x = 5 with width 1 has its near
    // face at x = 4.5 and spans y = -2 to 2. The distances expected in the tests below follow from
    // this: 1.5, 4.5, 9.5 and 14.5 from the origin. Moving or resizing a box here breaks them.
    Queries() {
        groundWall = StaticBox({5, 0}, {1, 4}, Layer("Ground"));
        enemyWall = StaticBox({10, 0}, {1, 4}, Layer("Zombie"));
        platformWall = StaticBox({15, 0}, {1, 4}, Layer("Platform"));
        zone = StaticBox({2, 0}, {1, 4}, Layer("CamBox"), true);
        // The floor shares a layer with the first wall, but its top is at y = -2.5, half a unit
        // below the walls. Horizontal queries near y = 0 therefore miss it even when the mask
        // includes "Ground".
        floor = StaticBox({0, -3}, {40, 1}, Layer("Ground"));
        world.SetColliderOwner(enemyWall, 42);
    }

    ColliderId groundWall, enemyWall, platformWall, zone, floor;
};

TEST_F(Queries, RaycastFindsTheNearestColliderOnTheMask) {
    struct Case {
        const char* name;
        LayerMask mask;
        // Names a fixture field rather than holding an id; the loop resolves it through this->*.
        ColliderId Queries::*expected;
        float distance;
    };
    const Case cases[] = {
        {"everything: the trigger first", LayerMask::All(), &Queries::zone, 1.5f},
        {"ground", LayerMask::GetMask({"Ground"}), &Queries::groundWall, 4.5f},
        {"enemies", LayerMask::GetMask({"Zombie"}), &Queries::enemyWall, 9.5f},
        {"two layers", LayerMask::GetMask({"Zombie", "Platform"}), &Queries::enemyWall, 9.5f},
        {"platforms", LayerMask::Of(Layer("Platform")), &Queries::platformWall, 14.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RaycastHit hit = world.Raycast({0, 0}, {1, 0}, kInfiniteDistance, c.mask);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, this->*c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The ray starts at x = 0 and runs along the x axis, so the hit's x coordinate equals its
        // distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    }
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, kInfiniteDistance, LayerMask::GetMask({"Zombie"})).owner, 42u);
    // The wall's face is at 9.5, so a ray of length 9 ends half a unit short.
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 9, LayerMask::GetMask({"Zombie"}))) << "too short";
    EXPECT_FALSE(world.Raycast({0, 0}, {-1, 0}, 100, LayerMask::GetMask({"Zombie"}))) << "wrong way";
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 100)) << "no direction";
    // The fraction is measured against the distance argument: 4.5 / 10 = 0.45. If the direction's
    // length of 20 also stretched the ray, the fraction would be far smaller.
    const RaycastHit scaled = world.Raycast({0, 0}, {20, 0}, 10, LayerMask::GetMask({"Ground"}));
    EXPECT_NEAR(scaled.fraction, 0.45f, 1e-5f) << "direction length does not matter";
}

TEST_F(Queries, RaycastAllSortsByDistanceWithOneHitPerCollider) {
    BodyDef def;
    def.type = BodyType::Static;
    def.position = {20, 0};
    ColliderDef capsule;
    // The capsule is 3 long and centred at x = 20, so its tip is at 18.5, the distance expected
    // for the last hit. Reporting each piece separately would give seven hits instead of five.
    capsule.shape = ColliderShape::Capsule({3, 1}, CapsuleDirection::Horizontal);  // three pieces on the ray
    const ColliderId pill = world.CreateCollider(world.CreateBody(def), capsule);
    const std::vector<RaycastHit> hits = world.RaycastAll({0, 0}, {1, 0}, 30);
    // Must be an ASSERT: the loop indexes order by hits.size(), and hits[4] is read afterwards.
    ASSERT_EQ(hits.size(), 5u);
    const ColliderId order[] = {zone, groundWall, enemyWall, platformWall, pill};
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider, order[i]) << i;
    EXPECT_NEAR(hits[4].distance, 18.5f, 1e-4f);
    EXPECT_EQ(hits[2].owner, 42u);
    EXPECT_TRUE(world.RaycastAll({0, 0}, {1, 0}, 30, LayerMask::None()).empty());
}

TEST_F(Queries, StartingInsideAColliderFollowsTheWorldSwitch) {
    // From inside the ground wall, along the ray, toward the enemy wall.
    const Vec2 inside{5, 0};
    for (const bool startInside : {true, false}) {
        SCOPED_TRACE(startInside ? "rays may start inside" : "rays may not start inside");
        world.SetQueriesStartInColliders(startInside);
        const LayerMask mask = LayerMask::GetMask({"Ground", "Zombie"});
        const RaycastHit ray = world.Raycast(inside, {1, 0}, 20, mask);
        // The box and the circle both span x = 4.75 to 5.25, so they start wholly within the wall
        // (4.5 to 5.5), as the ray does.
        const RaycastHit box = world.BoxCast(inside, {0.5f, 0.5f}, 0, {1, 0}, 20, mask);
        const RaycastHit circle = world.CircleCast(inside, 0.25f, {1, 0}, 20, mask);
        for (const RaycastHit& hit : {ray, box, circle}) {
            ASSERT_TRUE(hit);
            if (startInside) {
                EXPECT_EQ(hit.collider, groundWall);
                // A cast that starts inside has no entry surface to report, so the result is
                // fixed: zero distance, the origin as the point and the reversed cast direction as
                // the normal.
                EXPECT_EQ(hit.distance, 0);
                EXPECT_EQ(hit.point, inside);
                EXPECT_EQ(hit.normal, Vec2(-1, 0)) << "against the cast";
            } else {
                // With the switch off the wall is skipped entirely; its far face at x = 5.5 does
                // not count as a hit either.
                EXPECT_EQ(hit.collider, enemyWall);
            }
        }
        EXPECT_EQ(world.RaycastAll(inside, {1, 0}, 20, mask).size(), startInside ? 2u : 1u);
    }
}

TEST_F(Queries, ShapeCastsStopAtTheFirstSurfaceOnTheMask) {
    struct Case {
        const char* name;
        bool box;
        // How far the shape reaches ahead of its centre: half of the 0.5 box side, or the circle's
        // radius.
        float halfExtent;
    };
    const Case cases[] = {{"box cast", true, 0.25f}, {"circle cast", false, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cast = [&](Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
            return c.box ? world.BoxCast(origin, {0.5f, 0.5f}, 0, direction, distance, mask)
                         : world.CircleCast(origin, 0.25f, direction, distance, mask);
        };
        // Landing check: straight down from above the floor (top at y = -2.5).
        const RaycastHit down = cast({0, -1.5f}, {0, -1}, 1, LayerMask::GetMask({"Ground"}));
        ASSERT_TRUE(down);
        EXPECT_EQ(down.collider, floor);
        // The distance is how far the centre travels, not the gap to the surface. From y = -1.5
        // the floor is 1 away, and the leading edge starts 0.25 ahead, leaving 0.75.
        EXPECT_NEAR(down.distance, 1 - c.halfExtent, 0.02f);
        EXPECT_NEAR(down.normal.y, 1, 1e-3f) << "the floor's surface faces the caster";
        EXPECT_NEAR(down.point.y, -2.5f, 0.02f);
        // A travel of 0.5 plus the reach of 0.25 gets to y = -2.25, still above the floor.
        EXPECT_FALSE(cast({0, -1.5f}, {0, -1}, 0.5f, LayerMask::GetMask({"Ground"}))) << "too short";
        EXPECT_FALSE(cast({0, -1.5f}, {0, -1}, 1, LayerMask::GetMask({"Platform"}))) << "masked out";

        const RaycastHit across = cast({0, 0}, {1, 0}, 30, LayerMask::GetMask({"Zombie"}));
        EXPECT_EQ(across.collider, enemyWall);
        EXPECT_NEAR(across.distance, 9.5f - c.halfExtent, 0.02f);
        EXPECT_NEAR(across.normal.x, -1, 1e-3f);
    }
    // A cast passing just beside a wall's corner misses it though their bounding boxes meet.
    EXPECT_FALSE(world.CircleCast({0, 2.8f}, 0.25f, {1, 0}, 30, LayerMask::GetMask({"Zombie"})));
    // Rotated box: a 2 x 0.2 bar turned upright reaches down to the wall's top (y = 2).
    EXPECT_TRUE(world.BoxCast({8, 2.8f}, {2, 0.2f}, 90, {1, 0}, 5, LayerMask::GetMask({"Zombie"})));
    // Left flat, the bar spans y = 2.7 to 2.9 and passes over the wall. Turned by 90 degrees it
    // spans 1.8 to 3.8, which overlaps the wall's top by 0.2.
    EXPECT_FALSE(world.BoxCast({8, 2.8f}, {2, 0.2f}, 0, {1, 0}, 5, LayerMask::GetMask({"Zombie"})));
}

TEST_F(Queries, ShapeCastAllReturnsEveryColliderAlongTheWay) {
    const std::vector<RaycastHit> hits = world.BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 30);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, zone);
    EXPECT_EQ(hits[3].collider, platformWall);
    // Only neighbours are compared, and equal distances are allowed.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    EXPECT_EQ(world.CircleCastAll({0, 0}, 0.25f, {1, 0}, 30, LayerMask::GetMask({"Zombie", "Ground"})).size(),
              2u);
}

// One probe position and whether the shape placed there should find the ball; shared by the box,
// circle and point tables.
struct OverlapCase {
    const char* name;
    Vec2 center;
    bool hits;
};

// Queries read a collider's layer as it is now, with no step in between, whatever kind they are.
TEST_F(Queries, AColliderMovedToAnotherLayerIsFoundUnderItsNewLayerOnly) {
    world.SetLayer(groundWall, Layer("Zombie"));
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the world and
        // mask are passed in.
        bool (*finds)(const PhysicsWorld&, LayerMask);
    };
    // The probes stay near x = 5 and y = 1 so that only the moved wall can answer. The ray stops
    // at x = 6, short of the enemy wall, which is also on "Zombie", and the floor, still on
    // "Ground", lies well below.
    const Case cases[] = {
        {"ray", [](const PhysicsWorld& w, LayerMask m) { return bool(w.Raycast({0, 1}, {1, 0}, 6, m)); }},
        {"box cast", [](const PhysicsWorld& w, LayerMask m) { return bool(w.BoxCast({0, 1}, {0.5f, 0.5f}, 0, {1, 0}, 6, m)); }},
        {"box overlap", [](const PhysicsWorld& w, LayerMask m) { return bool(w.OverlapBox({5, 1}, {0.5f, 0.5f}, 0, m)); }},
        {"point overlap", [](const PhysicsWorld& w, LayerMask m) { return bool(w.OverlapPoint({5, 1}, m)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.finds(world, LayerMask::GetMask({"Zombie"})));
        EXPECT_FALSE(c.finds(world, LayerMask::GetMask({"Ground"})));
    }
}

TEST_F(Queries, OverlapsTestTheExactShapeNotItsBoundingBox) {
    BodyDef def;
    def.type = BodyType::Static;
    def.position = {0, 10};
    ColliderDef round;
    round.shape = ColliderShape::Circle(1);
    round.layer = Layer("PhysicsObject");
    const ColliderId ball = world.CreateCollider(world.CreateBody(def), round);
    const LayerMask mask = LayerMask::GetMask({"PhysicsObject"});
    // The ball's bounding box spans x = -1 to 1 and y = 9 to 11. The box at (1, 11) has its
    // nearest corner at (0.75, 10.75), inside those bounds but about 1.06 from the centre, beyond
    // the radius of 1.
    const OverlapCase boxes[] = {
        {"box at the centre", {0, 10}, true},
        {"box touching the rim", {0, 11.2f}, true},
        {"box in the bounding box corner only", {1, 11}, false},
        {"box clear of it", {3, 10}, false},
    };
    for (const OverlapCase& c : boxes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world.OverlapBox(c.center, {0.5f, 0.5f}, 0, mask) == ball, c.hits);
        EXPECT_EQ(world.OverlapBoxAll(c.center, {0.5f, 0.5f}, 0, mask).size(), c.hits ? 1u : 0u);
    }
    // Circles meet when their centres are within 1 + 0.3. An offset of 1.29 just qualifies, while
    // (1.05, 1.05) is about 1.48 away.
    const OverlapCase circles[] = {
        {"circle inside", {0.5f, 10}, true},
        {"circles just touching", {1.29f, 10}, true},
        {"circle in the corner only", {1.05f, 11.05f}, false},
    };
    for (const OverlapCase& c : circles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world.OverlapCircle(c.center, 0.3f, mask) == ball, c.hits);
    }
    // The offsets (0.7, 0.7) and (0.8, 0.8) are about 0.99 and 1.13 from the centre, either side
    // of the rim.
    const OverlapCase points[] = {
        {"point inside", {0.7f, 10.7f}, true},
        {"point in the corner", {0.8f, 10.8f}, false},
    };
    for (const OverlapCase& c : points) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world.OverlapPoint(c.center, mask) == ball, c.hits);
        // No mask is needed here, as the walls end at y = 2 and only the ball is near y = 10.
        EXPECT_EQ(world.OverlapPointAll(c.center).size(), c.hits ? 1u : 0u);
    }
    EXPECT_FALSE(world.OverlapCircle({0, 10}, 2, LayerMask::GetMask({"Zombie"}))) << "masked out";
}

TEST_F(Queries, OverlapAllCollectsEachColliderOnce) {
    // The circle spans x = 5.1 to 9.9, just past the facing wall sides at 5.5 and 9.5, and its
    // lowest point, y = -2.4, stays above the floor. The order of the results is not checked.
    const std::vector<ColliderId> found = world.OverlapCircleAll({7.5f, 0}, 2.4f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), groundWall), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), enemyWall), found.end());
    EXPECT_EQ(world.OverlapBoxAll({7.5f, 0}, {4.8f, 0.2f}, 0).size(), 2u)
        << "lying, the bar spans both walls";
    // Upright, the bar reaches down to y = -2.4, so a longer one would touch the floor at -2.5.
    EXPECT_TRUE(world.OverlapBoxAll({7.5f, 0}, {4.8f, 0.2f}, 90).empty()) << "upright it fits between them";
}

TEST_F(Queries, TriggersDisabledAndUnsimulatedCollidersFollowTheirSwitches) {
    EXPECT_EQ(world.OverlapPoint({2, 0}), zone);
    world.SetQueriesHitTriggers(false);
    EXPECT_FALSE(world.OverlapPoint({2, 0}));
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0}).collider, groundWall);
    world.SetQueriesHitTriggers(true);

    world.SetEnabled(groundWall, false);
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 30, LayerMask::GetMask({"Ground", "Zombie"})).collider,
              enemyWall);
    // Enabled again first, so that the miss below comes from the body's switch alone.
    world.SetEnabled(groundWall, true);
    world.SetSimulated(BodyOf(groundWall), false);
    EXPECT_FALSE(world.OverlapPoint({5, 0}));
    world.SetSimulated(BodyOf(groundWall), true);
    EXPECT_EQ(world.OverlapPoint({5, 0}), groundWall);
}

TEST_F(Queries, ClosestPointLiesOnTheOutlineOrIsThePointItself) {
    struct Case {
        const char* name;
        ColliderId Queries::*collider;
        Vec2 from, expected;
    };
    // Outside a box, each coordinate is clamped to the box's range: (7, 5) becomes (5.5, 2). A
    // point inside comes back unchanged rather than moved to the outline.
    const Case cases[] = {
        {"left of a wall", &Queries::groundWall, {0, 1}, {4.5f, 1}},
        {"beyond a corner", &Queries::groundWall, {7, 5}, {5.5f, 2}},
        {"inside a wall", &Queries::groundWall, {5.2f, -1}, {5.2f, -1}},
        {"above the floor", &Queries::floor, {3, 0}, {3, -2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 p = world.ClosestPoint(this->*c.collider, c.from);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    }
    const ColliderId ball = DynamicCircle({0, 20}, 1, 0, false, 0);
    // The offset from the centre is (3, 4) with length 5, so the nearest rim point is the centre
    // plus (0.6, 0.8). No step runs in between, so the dynamic ball is still where it was created.
    const Vec2 p = world.ClosestPoint(ball, {3, 24});
    EXPECT_NEAR(p.x, 0.6f, 1e-4f);
    EXPECT_NEAR(p.y, 20.8f, 1e-4f);
    // A default-constructed id names no collider, and the query point is returned as it came.
    EXPECT_EQ(world.ClosestPoint(ColliderId{}, {1, 2}), Vec2(1, 2));
}

}  // namespace
}  // namespace physics_test
