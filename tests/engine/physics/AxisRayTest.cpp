// A ray along an axis may take the box walk instead of the ray walk: when it does, it must hand on the
// same hits (fixture, point, normal, fraction) and the same fixtures around its start, in the same
// order; when it cannot be sure (a slanted or tiny ray, a leaf grazed, a report that clips) it says so.
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsAxisRay.h"
#include "engine/physics/PhysicsTreeWalks.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "WalkHits.h"

namespace {

using engine::WalkFilter;

using walk_test::Hit;
using walk_test::WholeRay;

// What a walk handed on. `clipAt` above 0 makes the report clip the ray at its first hit.
struct Found {
    std::vector<Hit> hits;
    std::vector<b2Fixture*> nearby;
    bool clips = false;
};

engine::RayWalk WalkInto(Found& found, WalkFilter filter, const b2AABB* around, const uint32_t* nodeLayers) {
    engine::RayWalk walk;
    walk.filter = filter;
    walk.nodeLayers = nodeLayers;
    walk.report = [](void* c, b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        auto* found = static_cast<Found*>(c);
        found->hits.push_back(Hit{fixture, point, normal, fraction});
        return found->clips ? fraction : 1.0f;
    };
    walk.around = around;
    walk.nearby = [](void* c, b2Fixture* fixture) { static_cast<Found*>(c)->nearby.push_back(fixture); };
    walk.context = &found;
    return walk;
}

b2AABB Around(b2Vec2 p) {
    const b2Vec2 d(b2_linearSlop, b2_linearSlop);
    return {p - d, p + d};
}

// Walks the ray both ways; answers whether the axis walk took it, and checks that it then found what
// the ray walk finds.
bool TakenAndEqual(const b2World& world, b2Vec2 p1, b2Vec2 p2, WalkFilter filter, const uint32_t* nodeLayers,
                   bool clips = false) {
    const b2AABB around = Around(p1);
    Found general, axis;
    general.clips = axis.clips = clips;
    engine::RayWalk generalWalk = WalkInto(general, filter, &around, nodeLayers);
    engine::WalkRay(world, WholeRay(p1, p2), generalWalk);
    engine::RayWalk axisWalk = WalkInto(axis, filter, &around, nodeLayers);
    if (!engine::WalkAxisRay(world, WholeRay(p1, p2), axisWalk)) return false;
    EXPECT_EQ(axis.hits, general.hits);
    EXPECT_EQ(axis.nearby, general.nearby);
    return true;
}

class AxisRays : public ::testing::Test {
protected:
    AxisRays() : world(b2Vec2(0, -10)) {}

    b2Fixture* Add(b2BodyType type, b2Vec2 at, float angle, const b2Shape& shape, int layer, bool sensor = false) {
        b2BodyDef body;
        body.type = type;
        body.position = at;
        body.angle = angle;
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.isSensor = sensor;
        engine::ColliderDef collider;
        collider.layer = layer;
        def.userData.pointer = engine::PhysicsWorld::Impl::FixtureTag(next++, collider);
        return world.CreateBody(&body)->CreateFixture(&def);
    }

    b2Fixture* Box(b2Vec2 at, b2Vec2 half, int layer, float angle = 0, bool sensor = false) {
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        return Add(b2_staticBody, at, angle, box, layer, sensor);
    }

    b2Fixture* Circle(b2Vec2 at, float radius, int layer) {
        b2CircleShape circle;
        circle.m_radius = radius;
        return Add(b2_staticBody, at, 0, circle, layer);
    }

    // The layers under each node, as the queries walk with them once the tree stands still.
    const uint32_t* NodeLayers() {
        layers.For(world);
        return layers.For(world);
    }

    uint32_t next = 0;
    b2World world;
    engine::TreeLayers layers;
};

TEST_F(AxisRays, FindWhatTheRayWalkFindsOrLeaveTheRayToIt) {
    // A floor, a rotated crate on it, a ball, a trigger, a wall on another layer, a chain below all.
    b2Fixture* floor = Box({0, 0}, {10, 0.5f}, 0);
    b2Fixture* crate = Box({2, 1.5f}, {0.5f, 0.5f}, 0, 0.4f);
    Circle({-3, 1.5f}, 0.6f, 1);
    Box({5, 2}, {1, 1}, 0, 0, true);
    Box({8, 3}, {0.25f, 3}, 2);
    b2ChainShape chain;
    const b2Vec2 points[] = {{-10, -3}, {-4, -2.5f}, {0, -3.2f}, {6, -2.8f}, {10, -3}};
    chain.CreateChain(points, 5, {-11, -3}, {11, -3});
    Add(b2_staticBody, {0, 0}, 0, chain, 0);
    world.Step(1.0f / 50, 8, 3);

    const WalkFilter everything{~0u, true}, solidGround{1u << 0, false};
    const float floorSide = floor->GetAABB(0).upperBound.x + b2_aabbExtension;  // the floor's leaf ends there
    const float crateSide = crate->GetAABB(0).lowerBound.x;
    struct Case {
        const char* name;
        b2Vec2 p1, p2;
        WalkFilter filter;
        bool taken;
        bool clips = false;
    };
    const Case cases[] = {
        {"down through the crate, the floor and the chain", {2, 4}, {2, -5}, everything, true},
        {"down through the trigger, triggers wanted", {5, 4}, {5, -5}, everything, true},
        {"down through the trigger, triggers passed over", {5, 4}, {5, -5}, solidGround, true},
        {"up from inside the floor", {1, 0}, {1, 6}, everything, true},
        {"level through the ball, the crate and the wall", {-6, 1.5f}, {9, 1.5f}, everything, true},
        {"level, leftwards, from inside the wall", {8, 3}, {-9, 3}, everything, true},
        {"a short drop onto the floor", {-1, 0.6f}, {-1, 0.45f}, everything, true},
        {"a drop meeting nothing", {-8, 8}, {-8, 7}, everything, true},
        {"down the crate's outline", {crateSide, 4}, {crateSide, -1}, everything, true},
        {"down the side of the floor's leaf", {floorSide, 4}, {floorSide, -5}, everything, false},
        {"slanted", {0, 4}, {1, -5}, everything, false},
        {"too short to have a direction", {2, 2}, {2, 2 - 1e-4f}, everything, false},
        {"a report that clips the ray", {2, 4}, {2, -5}, everything, false, true},
    };
    for (const uint32_t* nodeLayers : {static_cast<const uint32_t*>(nullptr), NodeLayers()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(TakenAndEqual(world, c.p1, c.p2, c.filter, nodeLayers, c.clips), c.taken);
        }
    }
}

// A crowd of moving pieces (their fat bounds stretched by their speed) over static ground, on several
// layers, with sensors: random axis rays, and rays down the sides of the pieces and of their leaves.
TEST_F(AxisRays, AgreeWithTheRayWalkAcrossACrowdedWorld) {
    std::mt19937 rng(11);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); };
    auto layer = [&] { return std::uniform_int_distribution<int>(0, 5)(rng); };
    std::vector<b2Fixture*> pieces;
    for (int i = 0; i < 40; ++i)
        pieces.push_back(Box({uniform(-40, 40), uniform(-5, 5)}, {uniform(0.2f, 6), uniform(0.2f, 2)}, layer(),
                             uniform(-0.5f, 0.5f), uniform(0, 1) < 0.2f));
    for (int i = 0; i < 100; ++i) {
        b2CircleShape circle;
        circle.m_radius = uniform(0.05f, 1);
        b2Fixture* ball = Add(b2_dynamicBody, {uniform(-40, 40), uniform(0, 30)}, 0, circle, layer());
        ball->GetBody()->SetLinearVelocity({uniform(-30, 30), uniform(-30, 30)});
        pieces.push_back(ball);
    }
    for (int step = 0; step < 20; ++step) world.Step(1.0f / 50, 8, 3);
    const uint32_t* nodeLayers = NodeLayers();

    int taken = 0, rays = 0;
    for (int query = 0; query < 1500; ++query) {
        SCOPED_TRACE(query);
        WalkFilter filter{std::uniform_int_distribution<uint32_t>(0, 63)(rng), uniform(0, 1) < 0.5f};
        b2Vec2 p1(uniform(-45, 45), uniform(-10, 35));
        const int way = query % 4;  // down, up, left, right
        const bool vertical = way < 2;
        if (query % 3 == 0) {  // along a side of a piece, or of its leaf for a piece that never moved
            const b2Fixture* piece = pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(rng)];
            const b2AABB& box = piece->GetAABB(0);
            const float margin = piece->GetBody()->GetType() == b2_staticBody && query % 2 ? b2_aabbExtension : 0;
            const b2Vec2 side = query % 7 < 3 ? box.lowerBound - b2Vec2(margin, margin)
                                              : box.upperBound + b2Vec2(margin, margin);
            (vertical ? p1.x : p1.y) = vertical ? side.x : side.y;
        }
        const float length = query % 5 == 0 ? uniform(0.01f, 0.5f) : uniform(1, 40);
        const b2Vec2 p2 = p1 + (way == 0   ? b2Vec2(0, -length)
                                : way == 1 ? b2Vec2(0, length)
                                : way == 2 ? b2Vec2(-length, 0)
                                           : b2Vec2(length, 0));
        ++rays;
        taken += TakenAndEqual(world, p1, p2, filter, query % 2 ? nodeLayers : nullptr);
    }
    EXPECT_GT(taken, rays * 3 / 4) << "most axis rays take the box walk";
}

}  // namespace
