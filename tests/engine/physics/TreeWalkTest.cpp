// The queries' own walks of the broad phase's tree must reach what Box2D's walks reach, in the same
// order and with the same hits, whatever the filter: the queries' answers (and their first hits)
// depend on that order.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTreeUpdate.h"
#include "engine/physics/PhysicsTreeWalks.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "WalkHits.h"

namespace {

using engine::WalkFilter;

constexpr int kLayers = 6;

// A crowded world: static ground pieces, moving circles and boxes (their fat bounds stretched by their
// speed), a chain, sensors, on a few layers. Stepped a while so that the tree has been reshaped.
class TreeWalks : public ::testing::Test {
protected:
    TreeWalks() : world(b2Vec2(0, -10)), rng(7) {
        for (int i = 0; i < 40; ++i) AddStatic(Uniform(-40, 40), Uniform(-5, 5));
        for (int i = 0; i < 120; ++i) AddMoving(Uniform(-40, 40), Uniform(0, 30));
        AddChain();
        for (int step = 0; step < 30; ++step) world.Step(1.0f / 50, 8, 3);
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); }
    int Layer() { return std::uniform_int_distribution<int>(0, kLayers - 1)(rng); }

    void Tag(b2FixtureDef& def) {
        engine::ColliderDef collider;
        collider.layer = Layer();
        def.userData.pointer = engine::PhysicsWorld::Impl::FixtureTag(next++, collider);
        def.isSensor = Uniform(0, 1) < 0.3f;
    }

    void AddStatic(float x, float y) {
        b2BodyDef body;
        body.position.Set(x, y);
        body.angle = Uniform(-0.5f, 0.5f);
        b2PolygonShape box;
        box.SetAsBox(Uniform(0.2f, 6), Uniform(0.2f, 2));
        b2FixtureDef def;
        def.shape = &box;
        Tag(def);
        world.CreateBody(&body)->CreateFixture(&def);
    }

    void AddMoving(float x, float y) {
        b2BodyDef body;
        body.type = b2_dynamicBody;
        body.position.Set(x, y);
        body.linearVelocity.Set(Uniform(-30, 30), Uniform(-30, 30));
        body.angularVelocity = Uniform(-5, 5);
        b2Body* b = world.CreateBody(&body);
        b2CircleShape circle;
        circle.m_radius = Uniform(0.05f, 1);
        b2PolygonShape box;
        box.SetAsBox(Uniform(0.05f, 1), Uniform(0.05f, 1));
        for (int piece = 0; piece < 2; ++piece) {
            b2FixtureDef def;
            def.shape = piece == 0 ? static_cast<const b2Shape*>(&circle) : &box;
            def.density = 1;
            Tag(def);
            b->CreateFixture(&def);
        }
    }

    void AddChain() {
        std::vector<b2Vec2> points;
        for (int i = 0; i < 12; ++i) points.emplace_back(-30.0f + 5.0f * i, -8.0f + Uniform(-1, 1));
        b2ChainShape chain;
        chain.CreateChain(points.data(), static_cast<int32>(points.size()), points.front() - b2Vec2(1, 0),
                          points.back() + b2Vec2(1, 0));
        b2FixtureDef def;
        def.shape = &chain;
        Tag(def);
        const b2BodyDef ground;
        world.CreateBody(&ground)->CreateFixture(&def);
    }

    WalkFilter RandomFilter() {
        WalkFilter filter;
        filter.layers = std::uniform_int_distribution<uint32_t>(0, (1u << kLayers) - 1)(rng);
        filter.sensors = Uniform(0, 1) < 0.5f;
        return filter;
    }

    b2AABB RandomBox() {
        const b2Vec2 centre(Uniform(-45, 45), Uniform(-10, 35));
        const b2Vec2 half(Uniform(0.005f, 8), Uniform(0.005f, 8));
        return {centre - half, centre + half};
    }

    uint64_t next = 0;
    b2World world;
    std::mt19937 rng;
};

// Box2D's box walk with the filter applied to what it reports; stops after `limit` fixtures.
struct LibraryBox : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        if (!filter.Passes(fixture)) return true;
        found.push_back(fixture);
        return static_cast<int>(found.size()) < limit;
    }
    WalkFilter filter;
    int limit = 1 << 30;
    std::vector<b2Fixture*> found;
};

TEST_F(TreeWalks, BoxWalkReachesWhatTheLibraryReachesInItsOrder) {
    for (int query = 0; query < 400; ++query) {
        SCOPED_TRACE(query);
        const b2AABB box = RandomBox();
        LibraryBox library;
        library.filter = RandomFilter();
        library.limit = query % 4 == 0 ? 1 + query % 3 : 1 << 30;  // some walks end early
        world.QueryAABB(&library, box);

        std::vector<b2Fixture*> found;
        auto visit = [&](b2Fixture* fixture) {
            found.push_back(fixture);
            return static_cast<int>(found.size()) < library.limit;
        };
        engine::WalkBox(world, box, library.filter, visit);
        EXPECT_EQ(found, library.found);
    }
}

using walk_test::Hit;
using walk_test::WholeRay;

// How a ray's caller answers its hits, the same in both walks.
enum class Answer { EveryHit, Nearest, EndAtSecond, IgnoreOdd };

float AnswerHit(Answer answer, std::vector<Hit>& hits, const Hit& hit) {
    hits.push_back(hit);
    switch (answer) {
        case Answer::EveryHit:
            return 1;
        case Answer::Nearest:
            return hit.fraction;
        case Answer::EndAtSecond:
            return hits.size() >= 2 ? 0.0f : 1.0f;
        case Answer::IgnoreOdd:
            return hits.size() % 2 == 1 ? -1.0f : hit.fraction;
    }
    return 1;
}

struct LibraryRay : b2RayCastCallback {
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!filter.Passes(fixture)) return -1;
        return AnswerHit(answer, hits, Hit{fixture, point, normal, fraction});
    }
    WalkFilter filter;
    Answer answer = Answer::EveryHit;
    std::vector<Hit> hits;
};

TEST_F(TreeWalks, RayWalkHitsWhatTheLibraryHitsAndFindsWhatLiesAroundItsStart) {
    const Answer answers[] = {Answer::EveryHit, Answer::Nearest, Answer::EndAtSecond, Answer::IgnoreOdd};
    for (int query = 0; query < 800; ++query) {
        SCOPED_TRACE(query);
        const b2Vec2 p1(Uniform(-45, 45), Uniform(-10, 35));
        const b2Vec2 p2 = query % 5 == 0 ? p1 + b2Vec2(0, -Uniform(0.001f, 0.5f))  // a short drop
                                         : b2Vec2(Uniform(-45, 45), Uniform(-10, 35));
        LibraryRay library;
        library.filter = RandomFilter();
        library.answer = answers[query % 4];
        world.RayCast(&library, p1, p2);
        const b2AABB around{p1 - b2Vec2(b2_linearSlop, b2_linearSlop), p1 + b2Vec2(b2_linearSlop, b2_linearSlop)};
        LibraryBox nearLibrary;
        nearLibrary.filter = library.filter;
        world.QueryAABB(&nearLibrary, around);

        struct Context {
            Answer answer;
            std::vector<Hit> hits;
            std::vector<b2Fixture*> nearby;
        } context{library.answer, {}, {}};
        engine::RayWalk walk;
        walk.filter = library.filter;
        walk.report = [](void* c, b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            auto* context = static_cast<Context*>(c);
            return AnswerHit(context->answer, context->hits, Hit{fixture, point, normal, fraction});
        };
        walk.around = query % 3 == 0 ? nullptr : &around;  // with and without the start's neighbours
        walk.nearby = [](void* c, b2Fixture* fixture) { static_cast<Context*>(c)->nearby.push_back(fixture); };
        walk.context = &context;
        engine::WalkRay(world, WholeRay(p1, p2), walk);

        EXPECT_EQ(context.hits, library.hits);
        if (walk.around) {
            EXPECT_EQ(context.nearby, nearLibrary.found);
        }
    }
}

// The layers TreeLayers keeps for the world's tree, node by node, against the layers gathered afresh
// (never 0 for a node of the tree: every leaf is on one layer).
void ExpectLayersAsGathered(const b2World& world, const uint32_t* kept) {
    std::vector<uint32_t> fresh;
    engine::LayerMaskBuilder builder{&fresh};
    world.GetContactManager().m_broadPhase.Query(&builder, b2AABB{b2Vec2(0, 0), b2Vec2(0, 0)});
    int nodes = 0;
    for (size_t node = 0; node < fresh.size(); ++node) {
        if (fresh[node] == 0) continue;
        ++nodes;
        ASSERT_EQ(kept[node], fresh[node]) << "node " << node;
    }
    EXPECT_GT(nodes, 0);
}

// Each way the world changes between two walks, then walks with the layers under the tree's nodes as
// TreeLayers answers them: stale layers would hide the changed proxy from a walk that wants its layer.
TEST_F(TreeWalks, TheLayersUnderTheNodesFollowEveryChangeOfTheTree) {
    enum Change { Step, Teleport, Relayer, Destroy, Create, Nudge, kChanges };
    engine::TreeLayers layers;
    int walksWithLayers = 0;
    for (int round = 0; round < 240; ++round) {
        SCOPED_TRACE(round);
        std::vector<b2Body*> moving;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) moving.push_back(b);
        b2Body* body = moving[std::uniform_int_distribution<size_t>(0, moving.size() - 1)(rng)];
        b2Fixture* fixture = body->GetFixtureList();
        const auto change = static_cast<Change>(round % kChanges);
        switch (change) {
            case Step:
                world.Step(1.0f / 50, 8, 3);
                break;
            case Teleport:
                body->SetTransform(b2Vec2(Uniform(-40, 40), Uniform(0, 30)), 0);
                break;
            case Relayer: {
                engine::ColliderDef collider;
                collider.layer = kLayers + round % 3;  // a layer no other proxy is on
                fixture->GetUserData().pointer = engine::PhysicsWorld::Impl::FixtureTag(next++, collider);
                fixture->Refilter();
                break;
            }
            case Destroy:
                world.DestroyBody(body);
                fixture = nullptr;
                break;
            case Create:
                AddMoving(Uniform(-40, 40), Uniform(0, 30));
                break;
            case Nudge:  // within its fat bounds: the tree does not change
                body->SetTransform(body->GetPosition() + b2Vec2(0.001f, 0), body->GetAngle());
                break;
            case kChanges:
                break;
        }
        for (int query = 0; query < 3; ++query) {
            const uint32_t* nodeLayers = layers.For(world);
            walksWithLayers += nodeLayers != nullptr;
            if (query == 0 && nodeLayers) ExpectLayersAsGathered(world, nodeLayers);
            WalkFilter filter = RandomFilter();
            b2AABB box = RandomBox();
            if (fixture && query == 0) {  // the changed proxy, under its own layer
                box = fixture->GetAABB(0);
                filter.layers = 1u << engine::PhysicsWorld::Impl::FixtureLayer(fixture);
                filter.sensors = true;
            }
            LibraryBox library;
            library.filter = filter;
            world.QueryAABB(&library, box);
            std::vector<b2Fixture*> found;
            auto visit = [&](b2Fixture* f) {
                found.push_back(f);
                return true;
            };
            engine::WalkBox(world, box, filter, visit, nodeLayers);
            EXPECT_EQ(found, library.found);

            LibraryRay libraryRay;
            libraryRay.filter = filter;
            const b2Vec2 p1 = box.GetCenter() + b2Vec2(0, 3), p2 = box.GetCenter() - b2Vec2(0, 3);
            world.RayCast(&libraryRay, p1, p2);
            struct Context {
                std::vector<Hit> hits;
            } context;
            engine::RayWalk walk;
            walk.filter = filter;
            walk.nodeLayers = nodeLayers;
            walk.report = [](void* c, b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                return AnswerHit(Answer::EveryHit, static_cast<Context*>(c)->hits, Hit{f, point, normal, fraction});
            };
            walk.context = &context;
            engine::WalkRay(world, WholeRay(p1, p2), walk);
            EXPECT_EQ(context.hits, libraryRay.hits);
        }
    }
    EXPECT_EQ(walksWithLayers, 3 * 240) << "the layers are kept from the first walk on";
}

// A step forgets the broad phase's moves, layer changes among them: among bodies that never move, the
// layer changes must still reach the layers kept since before the step, those made before it and those
// made after it (fewer or more than before the step).
TEST_F(TreeWalks, TheLayersUnderTheNodesFollowLayerChangesAcrossSteps) {
    b2World still(b2Vec2(0, -10));
    std::vector<b2Fixture*> boxes;
    for (int i = 0; i < 16; ++i) {
        b2BodyDef body;
        body.position.Set(3.0f * i, 0);
        b2PolygonShape box;
        box.SetAsBox(1, 1);
        b2FixtureDef def;
        def.shape = &box;
        def.userData.pointer = engine::PhysicsWorld::Impl::FixtureTag(i, engine::ColliderDef{});
        boxes.push_back(still.CreateBody(&body)->CreateFixture(&def));
    }
    still.Step(1.0f / 50, 8, 3);
    engine::TreeLayers layers;
    ASSERT_NE(layers.For(still), nullptr);

    const auto relayer = [&](size_t box, int layer) {
        engine::ColliderDef moved;
        moved.layer = layer;
        boxes[box]->GetUserData().pointer = engine::PhysicsWorld::Impl::FixtureTag(static_cast<uint32_t>(box), moved);
        boxes[box]->Refilter();
    };
    const auto found = [&](size_t box, int layer) {
        std::vector<b2Fixture*> reached;
        auto visit = [&](b2Fixture* f) {
            reached.push_back(f);
            return true;
        };
        engine::WalkBox(still, boxes[box]->GetAABB(0), WalkFilter{1u << layer, true}, visit, layers.For(still));
        return reached == std::vector<b2Fixture*>{boxes[box]};
    };
    relayer(5, 3);  // unseen before the step
    still.Step(1.0f / 50, 8, 3);
    EXPECT_TRUE(found(5, 3));

    relayer(1, 4);  // seen before the step
    relayer(2, 4);
    ASSERT_NE(layers.For(still), nullptr);
    still.Step(1.0f / 50, 8, 3);
    relayer(9, 5);  // more after the step than before it
    relayer(10, 5);
    relayer(11, 5);
    for (const size_t box : {1, 2, 9, 10, 11}) EXPECT_TRUE(found(box, box < 5 ? 4 : 5)) << "box " << box;
    ExpectLayersAsGathered(still, layers.For(still));
}

// One keeper for a tree, and a few trees at once: a world beyond that walks without the layers.
TEST_F(TreeWalks, AWorldWhoseLayersCannotBeKeptWalksWithoutThem) {
    engine::TreeLayers first, second;
    ASSERT_NE(first.For(world), nullptr);
    EXPECT_EQ(second.For(world), nullptr) << "the tree's layers are kept already";

    std::vector<std::unique_ptr<b2World>> others;
    std::vector<std::unique_ptr<engine::TreeLayers>> keepers;
    const uint32_t* lastLayers = first.For(world);
    while (lastLayers && others.size() < 16) {
        others.push_back(std::make_unique<b2World>(b2Vec2(0, -10)));
        keepers.push_back(std::make_unique<engine::TreeLayers>());
        lastLayers = keepers.back()->For(*others.back());
    }
    EXPECT_GT(others.size(), 1u);
    EXPECT_EQ(lastLayers, nullptr) << "a few worlds' layers are kept at once, not any number";
    EXPECT_EQ(keepers.back()->For(*others.back()), nullptr) << "and that world is not asked again";

    keepers.clear();  // their room is free again
    engine::TreeLayers again;
    EXPECT_NE(again.For(*others.back()), nullptr);
}

TEST_F(TreeWalks, AnEmptyTreeReachesNothing) {
    b2World empty(b2Vec2(0, -10));
    int visits = 0;
    auto visit = [&](b2Fixture*) { return ++visits > 0; };
    engine::WalkBox(empty, RandomBox(), WalkFilter{}, visit);
    engine::RayWalk walk;
    walk.report = [](void* c, b2Fixture*, const b2Vec2&, const b2Vec2&, float) { return float(++*static_cast<int*>(c)); };
    walk.context = &visits;
    engine::WalkRay(empty, WholeRay(b2Vec2(0, 0), b2Vec2(5, 5)), walk);
    EXPECT_EQ(visits, 0);
}

}  // namespace
