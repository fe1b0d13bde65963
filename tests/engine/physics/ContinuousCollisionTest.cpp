// Continuous collision: the engine's own b2World::SolveTOI must leave a world exactly as the library's
// does, to the last bit of every body and in the same order of contacts and contact events, or the
// game's runs stop repeating. Two copies of a world are stepped side by side, one resolving its impacts
// with ours and one with the library's, and compared after every step.
#include <dlfcn.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

using SolveToiFn = void (*)(b2World*, const b2TimeStep&);

constexpr const char* kSolveToi = "_ZN7b2World8SolveTOIERK10b2TimeStep";

SolveToiFn OurSolveToi() { return reinterpret_cast<SolveToiFn>(dlsym(RTLD_DEFAULT, kSolveToi)); }
SolveToiFn LibrarySolveToi() { return reinterpret_cast<SolveToiFn>(dlsym(RTLD_NEXT, kSolveToi)); }

constexpr float kDt = 1.0f / 60.0f;
constexpr uintptr_t kPassFromBelow = 1;  // fixture tag: contacts with it are disabled while rising

// Records what the world reports, and lets bodies rise through fixtures tagged kPassFromBelow as the
// game's one-way platforms do: a disabled contact is a path of its own through the impact search.
class Listener : public b2ContactListener {
public:
    std::vector<std::string> log;
    void BeginContact(b2Contact* c) override { Note("begin", c); }
    void EndContact(b2Contact* c) override { Note("end", c); }
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        const bool aPasses = a->GetUserData().pointer == kPassFromBelow;
        const bool bPasses = b->GetUserData().pointer == kPassFromBelow;
        if (!aPasses && !bPasses) return;
        const b2Body* mover = aPasses ? b->GetBody() : a->GetBody();
        if (mover->GetLinearVelocity().y > 0) c->SetEnabled(false);
    }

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
