// Continuous collision: the engine's own b2World::SolveTOI must leave a world exactly as the library's
// does, to the last bit of every body and in the same order of contacts and contact events, or the
// game's runs stop repeating. Two copies of a world are stepped side by side, one resolving its impacts
// with ours and one with the library's, and compared after every step.
#include <dlfcn.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "OneWayRule.h"

#include "engine/physics/PhysicsToi.h"

namespace {

using SolveToiFn = void (*)(b2World*, const b2TimeStep&);

constexpr const char* kSolveToi = "_ZN7b2World8SolveTOIERK10b2TimeStep";

SolveToiFn OurSolveToi() { return reinterpret_cast<SolveToiFn>(dlsym(RTLD_DEFAULT, kSolveToi)); }
SolveToiFn LibrarySolveToi() { return reinterpret_cast<SolveToiFn>(dlsym(RTLD_NEXT, kSolveToi)); }

constexpr float kDt = 1.0f / 60.0f;
using physics_test::kPassFromBelow;

// Records what the world reports, and lets bodies rise through fixtures tagged kPassFromBelow as the
// game's one-way platforms do: a disabled contact is a path of its own through the impact search.
class Listener : public b2ContactListener {
public:
    std::vector<std::string> log;
    void BeginContact(b2Contact* c) override { Note("begin", c); }
    void EndContact(b2Contact* c) override { Note("end", c); }
    void PreSolve(b2Contact* c, const b2Manifold*) override { physics_test::PassFromBelow(c); }

private:
    void Note(const char* what, b2Contact* c) {
        log.push_back(std::string(what) + " " + std::to_string(Id(c->GetFixtureA())) + "/" +
                      std::to_string(Id(c->GetFixtureB())));
    }
    static uintptr_t Id(b2Fixture* f) { return f->GetBody()->GetUserData().pointer; }
};

// A world made the same way twice: its bodies carry their creation number.
struct World {
    b2World world{b2Vec2(0, -10)};
    Listener listener;
    std::vector<b2Body*> bodies;

    World() {
        world.SetContactListener(&listener);
        world.SetContinuousPhysics(false);  // the test resolves impacts itself, with one or the other
    }
    b2Body* Body(b2BodyType type, b2Vec2 at, float angle = 0, b2Vec2 velocity = {0, 0}, bool bullet = false,
                 bool awake = true) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.angle = angle;
        def.linearVelocity = velocity;
        def.bullet = bullet;
        def.awake = awake;
        def.userData.pointer = bodies.size();
        bodies.push_back(world.CreateBody(&def));
        return bodies.back();
    }
    static b2Fixture* Attach(b2Body* body, const b2Shape& shape, float restitution = 0, bool sensor = false,
                             uintptr_t tag = 0) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = 0.4f;
        def.restitution = restitution;
        def.isSensor = sensor;
        def.userData.pointer = tag;
        return body->CreateFixture(&def);
    }
    void Step(SolveToiFn solveToi) {
        world.Step(kDt, 8, 3);
        b2TimeStep step;
        step.dt = kDt;
        step.inv_dt = 1 / kDt;
        step.dtRatio = 1;
        step.velocityIterations = 8;
        step.positionIterations = 3;
        step.warmStarting = true;
        solveToi(&world, step);
    }
};

b2PolygonShape Box(float hx, float hy, float angle = 0) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(0, 0), angle);
    return box;
}

b2CircleShape Circle(float radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    return circle;
}

// A closed room of walls around (0, 0), with a thin ledge bodies can rise through.
void Room(World& w, float halfWidth, float halfHeight) {
    b2Body* walls = w.Body(b2_staticBody, {0, 0});
    const b2Vec2 corners[4] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight},
                               {-halfWidth, halfHeight}};
    b2ChainShape loop;
    loop.CreateLoop(corners, 4);
    World::Attach(walls, loop);
    b2EdgeShape ledge;
    ledge.SetTwoSided({-halfWidth * 0.5f, 0}, {halfWidth * 0.2f, 0});
    World::Attach(walls, ledge, 0, false, kPassFromBelow);
    World::Attach(walls, Box(halfWidth * 0.1f, halfHeight * 0.1f), 0, true);  // a zone
}

// Everything at once, placed at random: resting, sleeping and falling bodies, bullets of every shape,
// sensors riding on bodies, kinematic movers, bullets shot at all of them.
void Mixed(World& w, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    Room(w, 20, 12);
    for (int i = 0; i < 6; ++i) {
        b2Body* wall = w.Body(b2_staticBody, {uniform(-16, 16), uniform(-10, 10)}, uniform(0, 3));
        World::Attach(wall, Box(uniform(0.05f, 0.3f), uniform(1, 3)));
    }
    for (int i = 0; i < 3; ++i) {
        b2Body* mover = w.Body(b2_kinematicBody, {uniform(-15, 15), uniform(-8, 8)}, 0,
                               {uniform(-4, 4), uniform(-4, 4)});
        mover->SetAngularVelocity(uniform(-2, 2));
        World::Attach(mover, Box(1.5f, 0.2f));
    }
    for (int i = 0; i < 40; ++i) {
        const bool asleep = i % 7 == 0;
        b2Body* body = w.Body(b2_dynamicBody, {uniform(-18, 18), uniform(-11, 10)}, uniform(0, 3),
                              asleep ? b2Vec2(0, 0) : b2Vec2(uniform(-30, 30), uniform(-30, 30)), false, !asleep);
        if (i % 2) {
            World::Attach(body, Box(uniform(0.2f, 1), uniform(0.2f, 1)), uniform(0, 0.5f));
        } else {
            World::Attach(body, Circle(uniform(0.2f, 0.8f)), uniform(0, 0.5f));
        }
        if (i % 5 == 0) World::Attach(body, Circle(2), 0, true);
    }
    for (int i = 0; i < 60; ++i) {
        b2Body* bullet = w.Body(b2_dynamicBody, {uniform(-18, 18), uniform(-11, 11)}, uniform(0, 3),
                                {uniform(-200, 200), uniform(-200, 200)}, true);
        if (i % 3 == 0) {
            World::Attach(bullet, Box(0.3f, 0.05f), uniform(0, 1));
        } else {
            World::Attach(bullet, Circle(0.08f), uniform(0, 1));
        }
        if (i % 4 == 0) World::Attach(bullet, Circle(0.5f), 0, true);  // a bullet's trigger
    }
}

// Fast elastic bullets in a small box: many impacts a step each, past the cap on one contact's.
void Rattling(World& w, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    Room(w, 2, 2);
    for (int i = 0; i < 12; ++i) {
        b2Body* bullet = w.Body(b2_dynamicBody, {uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f)}, 0,
                                {uniform(-400, 400), uniform(-400, 400)}, true);
        World::Attach(bullet, Circle(0.05f), 1);
    }
}

// Bullets side by side hitting one wall at the same instant: equal times of impact, taken in the
// order of the world's contacts.
void Volley(World& w, uint32_t seed) {
    Room(w, 30, 30);
    b2Body* wall = w.Body(b2_staticBody, {20, 0});
    World::Attach(wall, Box(0.1f, 25));
    const float speed = 150 + static_cast<float>(seed % 7) * 10;
    for (int i = 0; i < 30; ++i) {
        b2Body* bullet = w.Body(b2_dynamicBody, {0, -15 + static_cast<float>(i)}, 0, {speed, 0}, true);
        World::Attach(bullet, i % 2 ? Box(0.2f, 0.2f) : b2PolygonShape(Box(0.2f, 0.1f)), 0.5f);
        bullet->SetGravityScale(0);
    }
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Everything about the world a step leaves for the next, as bits.
std::vector<uint64_t> State(World& w) {
    std::vector<uint64_t> out;
    for (const b2Body* b : w.bodies) {
        const b2Transform& xf = b->GetTransform();
        for (float f : {xf.p.x, xf.p.y, xf.q.s, xf.q.c, b->GetWorldCenter().x, b->GetWorldCenter().y, b->GetAngle(),
                        b->GetLinearVelocity().x, b->GetLinearVelocity().y, b->GetAngularVelocity()})
            out.push_back(Bits(f));
        out.push_back(b->IsAwake());
    }
    for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext()) {
        out.push_back(c->GetFixtureA()->GetBody()->GetUserData().pointer << 32 |
                      c->GetFixtureB()->GetBody()->GetUserData().pointer);
        out.push_back(static_cast<uint64_t>(c->IsTouching()) << 1 | c->IsEnabled());
    }
    return out;
}

struct Scene {
    const char* name;
    std::function<void(World&, uint32_t)> build;
    int steps;
};

TEST(ContinuousCollision, OurDefinitionIsTheOneTheProgramUses) {
    ASSERT_NE(OurSolveToi(), nullptr);
    ASSERT_NE(LibrarySolveToi(), nullptr);
    EXPECT_NE(OurSolveToi(), LibrarySolveToi());
}

// The shortcut past b2TimeOfImpact must only ever claim "no touch" where the library finds none: random
// pairs of sweeps of every shape, from overlapping to far apart, placed so that many start just clear
// of touching, still, sliding, turning, tiny and huge moves, far from the origin, started part-way.
TEST(ContinuousCollision, SweepsShownApartNeverTouchInTheLibrarysSearch) {
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    struct Shapes {
        b2CircleShape circle;
        b2PolygonShape box, polygon;
        b2EdgeShape edge;
    };
    auto makeShapes = [&](float size) {
        Shapes s;
        s.circle.m_radius = uniform(0.02f, 1) * size;
        s.circle.m_p.Set(uniform(-0.5f, 0.5f) * size * (pick(2) ? 1.0f : 0.0f), 0);
        s.box.SetAsBox(uniform(0.02f, 1) * size, uniform(0.02f, 1) * size, size * b2Vec2(uniform(-1, 1), uniform(-1, 1)),
                       uniform(-3, 3));
        b2Vec2 points[6];
        for (b2Vec2& p : points) p = size * b2Vec2(uniform(-1, 1), uniform(-1, 1));
        s.polygon.Set(points, 6);  // a hull too thin to be a polygon is taken as a box
        s.edge.SetTwoSided(size * b2Vec2(uniform(-2, 2), uniform(-2, 2)), size * b2Vec2(uniform(-2, 2), uniform(-2, 2)));
        return s;
    };
    auto shapeOf = [&](const Shapes& s) -> const b2Shape* {
        switch (pick(4)) {
            case 0: return &s.circle;
            case 1: return &s.box;
            case 2: return &s.polygon;
            default: return &s.edge;
        }
    };
    auto motionOf = [&](float size) {
        static constexpr float kScales[] = {0, 1e-4f, 0.01f, 0.3f, 3, 40};
        const float scale = kScales[pick(6)] * size;
        return (pick(3) ? scale : 0.0f) * b2Vec2(uniform(-1, 1), uniform(-1, 1));
    };
    auto turnOf = [&] {
        static constexpr float kTurns[] = {0, 0, 1e-4f, 0.05f, 1, 8};
        return kTurns[pick(6)] * uniform(-1, 1);
    };

    int proven = 0, nearProven = 0, touching = 0;
    constexpr int kTrials = 200000;
    for (int trial = 0; trial < kTrials; ++trial) {
        const float size = pick(4) == 0 ? 0.05f : pick(3) == 0 ? 4.0f : 0.5f;
        const b2Vec2 origin = pick(4) == 0 ? b2Vec2(uniform(-3000, 3000), uniform(-300, 300)) : b2Vec2(0, 0);
        const Shapes shapesA = makeShapes(size), shapesB = makeShapes(size);
        b2TOIInput input;
        const b2Shape* shapeA = shapeOf(shapesA);
        const b2Shape* shapeB = shapeOf(shapesB);
        input.proxyA.Set(shapeA, 0);
        input.proxyB.Set(shapeB, 0);
        input.tMax = 1;
        auto sweepAt = [&](b2Vec2 at) {
            b2Sweep sweep;
            sweep.localCenter = (pick(2) ? size : 0.0f) * b2Vec2(uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f));
            sweep.alpha0 = pick(3) == 0 ? uniform(0, 0.99f) : 0;
            sweep.c0 = at;
            sweep.a0 = pick(5) == 0 ? uniform(-300, 300) : uniform(-4, 4);
            sweep.c = sweep.c0 + motionOf(size);
            sweep.a = sweep.a0 + turnOf();
            return sweep;
        };
        input.sweepA = sweepAt(origin);
        // B from touching A to well apart: along an axis by its bounds at the start, often just past
        // the distance that counts as a touch, or anywhere around.
        b2Transform xfA, xfB;
        input.sweepA.GetTransform(&xfA, 0);
        b2AABB boxA, boxB;
        shapeA->ComputeAABB(&boxA, xfA, 0);
        input.sweepB = sweepAt(b2Vec2(0, 0));
        input.sweepB.alpha0 = input.sweepA.alpha0;
        input.sweepB.GetTransform(&xfB, 0);
        shapeB->ComputeAABB(&boxB, xfB, 0);
        // The bounds hold the radii; the cores' gap on that axis is the touching distance and `extra`.
        const float radii = input.proxyA.m_radius + input.proxyB.m_radius;
        const float extra = pick(2) ? uniform(-0.01f, 0.03f) : uniform(0, 3) * size;
        const float clear = b2Max(b2_linearSlop, radii - 3 * b2_linearSlop) + 0.25f * b2_linearSlop - radii + extra;
        b2Vec2 shift;
        const int side = pick(5);
        switch (side) {
            case 0: shift = b2Vec2(boxA.upperBound.x - boxB.lowerBound.x + clear, uniform(-1, 1) * size); break;
            case 1: shift = b2Vec2(boxA.lowerBound.x - boxB.upperBound.x - clear, uniform(-1, 1) * size); break;
            case 2: shift = b2Vec2(uniform(-1, 1) * size, boxA.upperBound.y - boxB.lowerBound.y + clear); break;
            case 3: shift = b2Vec2(uniform(-1, 1) * size, boxA.lowerBound.y - boxB.upperBound.y - clear); break;
            default: shift = origin + size * b2Vec2(uniform(-3, 3), uniform(-3, 3)); break;
        }
        input.sweepB.c0 += shift;
        input.sweepB.c += shift;

        b2TOIOutput output;
        b2TimeOfImpact(&output, &input);
        if (output.state == b2TOIOutput::e_touching) ++touching;
        if (!engine::SweepsStayApart(input)) continue;
        ++proven;
        if (side < 4 && extra < 0.02f) ++nearProven;
        ASSERT_NE(output.state, b2TOIOutput::e_touching)
            << "trial " << trial << " touches at " << output.t << " after it was shown apart";
    }
    // The cases must reach both answers, and the shortcut must take many, close ones among them.
    EXPECT_GT(touching, kTrials / 20);
    EXPECT_GT(proven, kTrials / 5);
    EXPECT_GT(nearProven, kTrials / 50);
}

// Coordinates that are not finite numbers prove nothing, wherever they sit in otherwise far-apart sweeps.
TEST(ContinuousCollision, SweepsWithoutFiniteCoordinatesAreNotShownApart) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    b2PolygonShape box = Box(0.5f, 0.5f);
    b2TOIInput apart;
    apart.proxyA.Set(&box, 0);
    apart.proxyB.Set(&box, 0);
    apart.sweepA = b2Sweep{b2Vec2(0, 0), b2Vec2(0, 0), b2Vec2(0, 0), 0, 0, 0};
    apart.sweepB = b2Sweep{b2Vec2(0, 0), b2Vec2(0, 10), b2Vec2(0, 10), 0, 0, 0};
    apart.tMax = 1;
    ASSERT_TRUE(engine::SweepsStayApart(apart));
    const struct {
        const char* name;
        std::function<void(b2TOIInput&)> spoil;
    } cases[] = {
        {"start x", [&](b2TOIInput& in) { in.sweepB.c0.x = nan; }},
        {"end y", [&](b2TOIInput& in) { in.sweepA.c.y = nan; }},
        {"far end", [&](b2TOIInput& in) { in.sweepB.c.x = inf; }},
        {"start angle", [&](b2TOIInput& in) { in.sweepA.a0 = nan; }},
        {"end angle", [&](b2TOIInput& in) { in.sweepB.a = nan; }},
        {"centre of mass", [&](b2TOIInput& in) { in.sweepA.localCenter.x = nan; }},
    };
    for (const auto& c : cases) {
        b2TOIInput input = apart;
        c.spoil(input);
        EXPECT_FALSE(engine::SweepsStayApart(input)) << c.name;
    }
}

TEST(ContinuousCollision, EveryStepEndsBitForBitAsTheLibrarys) {
    const SolveToiFn ours = OurSolveToi();
    const SolveToiFn library = LibrarySolveToi();
    ASSERT_TRUE(ours && library && ours != library);
    const Scene scenes[] = {
        {"mixed", Mixed, 240},
        {"rattling", Rattling, 120},
        {"volley", Volley, 60},
    };
    for (const Scene& scene : scenes) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(scene.name) + " seed " + std::to_string(seed));
            auto mine = std::make_unique<World>();
            auto theirs = std::make_unique<World>();
            scene.build(*mine, seed);
            scene.build(*theirs, seed);
            for (int step = 0; step < scene.steps; ++step) {
                mine->Step(ours);
                theirs->Step(library);
                ASSERT_EQ(State(*mine), State(*theirs)) << "after step " << step;
                ASSERT_EQ(mine->listener.log, theirs->listener.log) << "after step " << step;
            }
            EXPECT_FALSE(mine->listener.log.empty());
        }
    }
}

}  // namespace
