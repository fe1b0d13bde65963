// A warm world whose contacts begin and end on every cycle allocates nothing: one-way platforms passed
// from below and landed on, trigger zones entered and left, solid pairs made and parted, queries asked;
// and so does every kind of query.
#include <vector>

#include "CountingAllocator.h"
#include "engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

class SteadyStep : public PhysicsTestWorld {
protected:
    void Build() {
        for (int i = 0; i < 6; ++i) {
            const float x = static_cast<float>(i) * 6;
            BodyDef platformBody;
            platformBody.type = BodyType::Static;
            platformBody.position = {x, 0};
            ColliderDef platformDef;
            platformDef.shape = ColliderShape::Box({4, 0.2f});
            platformDef.oneWay = true;
            world.CreateCollider(world.CreateBody(platformBody), platformDef);
            StaticBox({x, 3}, {3, 1}, 0, true);  // a zone the jumpers rise through
            StaticBox({x, -4}, {5, 1});          // the floor they fall back to
            jumpers.push_back(world.GetColliderBody(DynamicBox({x, -3}, {0.5f, 1})));
        }
    }

    // Every jumper starts again from the floor: up through the platform and the zone, and back.
    void Cycle() {
        for (size_t i = 0; i < jumpers.size(); ++i) {
            const float x = static_cast<float>(i) * 6;
            world.SetTransform(jumpers[i], {x, -3}, 0);
            world.SetVelocity(jumpers[i], {0, i % 2 == 0 ? 14.0f : 9.0f});  // some land, some fall back
        }
        for (int step = 0; step < 150; ++step) {
            world.Step();
            world.TakeEvents(batch);
            for (const ContactEvent& e : batch) kinds |= 1u << static_cast<unsigned>(e.kind);
            world.OverlapBoxAll({0, 0}, {2, 2}, 0, LayerMask::All(), found);
            world.RaycastAll({6, -5}, {0, 1}, 10, LayerMask::All(), hits);
            rayHits += static_cast<int>(hits.size()) + (world.Raycast({12, 5}, {0, -1}, 10) ? 1 : 0);
        }
    }

    std::vector<BodyId> jumpers;
    std::vector<ContactEvent> batch;
    std::vector<ColliderId> found;
    std::vector<RaycastHit> hits;
    unsigned kinds = 0;
    int rayHits = 0;
};

TEST_F(SteadyStep, ContactsThatComeAndGoAllocateNothingOnceWarm) {
    Build();
    for (int i = 0; i < 3; ++i) Cycle();
    kinds = 0;
    rayHits = 0;
    const long before = g_Allocations.load();
    for (int i = 0; i < 3; ++i) Cycle();
    EXPECT_EQ(g_Allocations.load() - before, 0);
    EXPECT_GT(rayHits, 0) << "the casts met something";
    for (ContactKind kind : {ContactKind::TriggerEnter, ContactKind::TriggerExit, ContactKind::CollisionEnter,
                             ContactKind::CollisionExit, ContactKind::CollisionStay})
        EXPECT_NE(kinds & (1u << static_cast<unsigned>(kind)), 0u) << "the cycle makes kind " << static_cast<int>(kind);
}

// A crowd landing together makes more touching pairs at once than the world ever held: the world keeps
// room for them from when their colliders were made, not from the step they touch in.
TEST_F(SteadyStep, ACrowdTouchingForTheFirstTimeAllocatesNothingForItsPairs) {
    constexpr int kCrowd = 40;
    StaticBox({0, -1}, {200, 1});
    for (int i = 0; i < kCrowd; ++i) DynamicBox({static_cast<float>(i) * 2 - 40, 1}, {0.5f, 0.5f});
    // Both event buffers, which the world and the reader swap, already hold a step's worth.
    batch.reserve(4 * kCrowd);
    world.TakeEvents(batch);
    batch.reserve(4 * kCrowd);
    int entered = 0;
    const long before = g_Allocations.load();
    for (int step = 0; step < 60; ++step) {
        world.Step();
        world.TakeEvents(batch);
        for (const ContactEvent& e : batch) entered += e.kind == ContactKind::CollisionEnter ? 1 : 0;
    }
    EXPECT_EQ(g_Allocations.load() - before, 0);
    EXPECT_EQ(entered, kCrowd) << "every box landed on the floor";
}

// Every kind of query, into lists the caller keeps or answering the first hit, once its lists are warm.
TEST_F(SteadyStep, QueriesOfEveryKindAllocateNothingOnceWarm) {
    Build();
    const ColliderId probe = DynamicBox({0, -3}, {0.5f, 0.5f});
    std::vector<RaycastHit> castHits;
    int met = 0;
    auto ask = [&] {
        for (int i = 0; i < 6; ++i) {
            const Vec2 at{static_cast<float>(i) * 6, -2};
            met += world.BoxCast(at, {0.5f, 0.5f}, 0, {0, -1}, 5) ? 1 : 0;
            met += world.CircleCast(at, 0.25f, {0, -1}, 5) ? 1 : 0;
            world.BoxCastAll(at, {0.5f, 0.5f}, 30, {0, -1}, 5, LayerMask::All(), castHits);
            met += static_cast<int>(castHits.size());
            world.CircleCastAll(at, 0.25f, {0, -1}, 5, LayerMask::All(), castHits);
            met += static_cast<int>(castHits.size());
            met += world.OverlapBox({at.x, -4}, {1, 1}, 0) ? 1 : 0;
            met += world.OverlapCircle({at.x, -4}, 0.5f) ? 1 : 0;
            met += world.OverlapPoint({at.x, -4}) ? 1 : 0;
            world.OverlapPointAll({at.x, -4}, LayerMask::All(), found);
            met += static_cast<int>(found.size());
            world.OverlapCircleAll({at.x, -4}, 0.5f, LayerMask::All(), found);
            met += static_cast<int>(found.size());
        }
        world.OverlapCollider(probe, LayerMask::All(), found);
        met += static_cast<int>(found.size());
    };
    ask();
    met = 0;
    const long before = g_Allocations.load();
    ask();
    EXPECT_EQ(g_Allocations.load() - before, 0);
    EXPECT_GT(met, 60) << "the queries met the floors and the probe";
}

}  // namespace
}  // namespace physics_test
