// The island step: the engine's own b2World::Solve must leave a world exactly as the library's does, to
// the last bit of every body, in the same order of bodies and contacts and with the same broad-phase
// tree, or the game's runs stop repeating. Two copies of a world are stepped side by side, one solved
// by ours and one by the library's, and compared after every step. Both synchronise fixtures with the
// engine's b2Body::SynchronizeFixtures (the library calls it through its PLT too), which is compared
// with the library's on its own.
#include <dlfcn.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PrivateLibraryCopy.h"

namespace {

// The sweep, sleep timer and flags are what a step leaves for the next one besides the transform and
// velocities; the library keeps them private. An explicit instantiation may name a private member:
// each one below stores a pointer to its member as the program starts.
template <auto Member, auto& Slot>
struct PrivateMember {
    static inline const bool stored = (Slot = Member, true);
};
b2Sweep b2Body::*g_Sweep = nullptr;
float b2Body::*g_SleepTime = nullptr;
uint16 b2Body::*g_BodyFlags = nullptr;
uint32 b2Contact::*g_ContactFlags = nullptr;
template struct PrivateMember<&b2Body::m_sweep, g_Sweep>;
template struct PrivateMember<&b2Body::m_sleepTime, g_SleepTime>;
template struct PrivateMember<&b2Body::m_flags, g_BodyFlags>;
template struct PrivateMember<&b2Contact::m_flags, g_ContactFlags>;

using StepFn = void (*)(b2World*, const b2TimeStep&);
using SynchronizeFn = void (*)(b2Body*);

constexpr const char* kSolve = "_ZN7b2World5SolveERK10b2TimeStep";
constexpr const char* kSolveToi = "_ZN7b2World8SolveTOIERK10b2TimeStep";
constexpr const char* kSynchronize = "_ZN6b2Body19SynchronizeFixturesEv";
constexpr const char* kSynchronizeFixture = "_ZN9b2Fixture11SynchronizeEP12b2BroadPhaseRK11b2TransformS4_";

StepFn OurSolve() { return reinterpret_cast<StepFn>(dlsym(RTLD_DEFAULT, kSolve)); }
StepFn LibrarySolve() { return reinterpret_cast<StepFn>(dlsym(RTLD_NEXT, kSolve)); }

constexpr float kDt = 1.0f / 60.0f;

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t Id(const b2Body* b) { return const_cast<b2Body*>(b)->GetUserData().pointer; }

// Fixtures tagged so move what stands on them along, as a conveyor belt does.
constexpr uintptr_t kBelt = 7;

// Records what the world reports, in order; PostSolve comes from the islands the library solves.
class Listener : public b2ContactListener {
public:
    std::vector<std::string> log;
    void BeginContact(b2Contact* c) override { Note("begin", c); }
    void EndContact(b2Contact* c) override { Note("end", c); }
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        if (c->GetFixtureA()->GetUserData().pointer == kBelt || c->GetFixtureB()->GetUserData().pointer == kBelt)
            c->SetTangentSpeed(2.5f);
    }
    void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
        Note("post", c);
        log.back() += " " + std::to_string(Bits(impulse->normalImpulses[0]));
    }

private:
    void Note(const char* what, b2Contact* c) {
        log.push_back(std::string(what) + " " + std::to_string(Id(c->GetFixtureA()->GetBody())) + "/" +
                      std::to_string(Id(c->GetFixtureB()->GetBody())));
    }
};

// The broad-phase tree as a query over everything walks it: the leaves in the tree's order, with
// their fat bounds.
struct TreeWalk {
    const b2BroadPhase* broadPhase;
    std::vector<uint64_t> out;
    bool QueryCallback(int32 proxy) {
        const b2AABB& box = broadPhase->GetFatAABB(proxy);
        out.push_back(static_cast<uint64_t>(proxy));
        for (float f : {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y}) out.push_back(Bits(f));
        return true;
    }
};

struct Settings {
    bool allowSleep = true;
    int positionIterations = 3;
    bool continuous = true;  // without, the island marks of one step are still there at the next
    bool warmStarting = true;
    float dtRatio = 1;  // the last step's length over this one's, which scales the impulses carried over
};

// A world made the same way twice: its bodies carry their creation number. Stepped as b2World::Step
// does, with the island step given: Step with no time finds new pairs and updates the contacts, then
// the islands are solved, then the impacts (if continuous).
struct World {
    b2World world{b2Vec2(0, -10)};
    Listener listener;
    std::vector<b2Body*> bodies;
    Settings settings;

    explicit World(const Settings& s) : settings(s) {
        world.SetContactListener(&listener);
        world.SetAllowSleeping(s.allowSleep);
        world.SetAutoClearForces(false);  // the forces are cleared after the island step, as in Step
        world.SetContinuousPhysics(s.continuous);  // Step resolves impacts after the islands when it is on
    }
    b2Body* Body(b2BodyType type, b2Vec2 at, b2Vec2 velocity = {0, 0}) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.linearVelocity = velocity;
        def.userData.pointer = bodies.size();
        bodies.push_back(world.CreateBody(&def));
        return bodies.back();
    }
    static void Attach(b2Body* body, const b2Shape& shape, bool sensor = false) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = 0.4f;
        def.restitution = 0.2f;
        def.isSensor = sensor;
        body->CreateFixture(&def);
    }
    void Step(StepFn solve) {
        world.Step(0, 8, settings.positionIterations);
        b2TimeStep step;
        step.dt = kDt;
        step.inv_dt = 1 / kDt;
        step.dtRatio = settings.dtRatio;
        step.velocityIterations = 8;
        step.positionIterations = settings.positionIterations;
        step.warmStarting = settings.warmStarting;
        solve(&world, step);
        static const auto solveToi = reinterpret_cast<StepFn>(dlsym(RTLD_DEFAULT, kSolveToi));
        if (settings.continuous) solveToi(&world, step);
        world.ClearForces();
    }
};

b2PolygonShape Box(float hx, float hy) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    return box;
}

b2CircleShape Circle(float radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    return circle;
}

// Every kind of island at once, in an order of creation that interleaves them: bodies falling and
// resting on the ground and on each other, bodies floating alone that come to rest and fall asleep,
// bodies too fast or spinning too fast for one step, bullets, kinematic movers, bodies whose only
// contacts are sensors', bodies created asleep or disabled, and joints, one of them to a disabled body.
void Crowd(World& w, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    b2Body* ground = w.Body(b2_staticBody, {0, 0});
    const b2Vec2 corners[4] = {{-30, -12}, {30, -12}, {30, 30}, {-30, 30}};
    b2ChainShape room;
    room.CreateLoop(corners, 4);
    World::Attach(ground, room);
    World::Attach(ground, Box(3, 3), true);  // a zone
    for (int i = 0; i < 120; ++i) {
        const b2Vec2 at(uniform(-28, 28), uniform(-11, 28));
        const int kind = static_cast<int>(rng() % 10);
        if (kind == 0) {
            // A still one sleeps; its velocity's zero is negative, which adding nothing would make positive.
            b2Body* mover = w.Body(b2_kinematicBody, at, i % 3 ? b2Vec2(uniform(-3, 3), uniform(-3, 3)) : b2Vec2(-0.0f, 0));
            mover->SetAngularVelocity(i % 2 ? uniform(-2, 2) : 0);
            World::Attach(mover, Box(1.5f, 0.2f));
            continue;
        }
        b2Body* body = w.Body(b2_dynamicBody, at, {uniform(-8, 8), uniform(-8, 8)});
        if (i % 2)
            World::Attach(body, Box(uniform(0.2f, 0.8f), uniform(0.2f, 0.8f)), kind == 1);
        else
            World::Attach(body, Circle(uniform(0.2f, 0.6f)), kind == 1);  // kind 1: sensors only
        if (kind == 2) World::Attach(body, Circle(1.5f), true);
        if (kind == 3 || kind == 7) {  // floats and slows down; sleeps unless kept awake
            body->SetGravityScale(0);
            body->SetLinearDamping(uniform(2, 8));
            body->SetAngularDamping(uniform(2, 8));
            body->SetSleepingAllowed(kind == 3);
        }
        if (kind == 4) body->SetGravityScale(uniform(-0.5f, 2));
        if (kind == 5) body->SetFixedRotation(true);
        if (kind == 6) {  // past the largest translation and rotation a step allows
            body->SetLinearVelocity({uniform(150, 300), uniform(-300, 300)});
            body->SetAngularVelocity(uniform(-300, 300));
            body->SetBullet(i % 4 == 0);
        }
        if (kind == 8) body->SetAwake(false);
        body->SetAngularVelocity(body->GetAngularVelocity() + uniform(-3, 3));
    }
    // Joints: a chain hanging from the ceiling, a pair of free bodies, and one to a disabled body.
    b2Body* previous = ground;
    for (int i = 0; i < 4; ++i) {
        b2Body* link = w.Body(b2_dynamicBody, {10.0f + static_cast<float>(i), 25});
        World::Attach(link, Box(0.5f, 0.1f));
        b2RevoluteJointDef hinge;
        hinge.Initialize(previous, link, {9.5f + static_cast<float>(i), 25});
        w.world.CreateJoint(&hinge);
        previous = link;
    }
    b2Body* left = w.Body(b2_dynamicBody, {-10, 20}, {3, 0});
    b2Body* right = w.Body(b2_dynamicBody, {-8, 20}, {-1, 2});
    b2Body* off = w.Body(b2_dynamicBody, {-5, 20});
    b2Body* tethered = w.Body(b2_dynamicBody, {-4, 20}, {0, 1});
    for (b2Body* b : {left, right, off, tethered}) World::Attach(b, Circle(0.3f));
    b2DistanceJointDef rod;
    rod.Initialize(left, right, left->GetPosition(), right->GetPosition());
    w.world.CreateJoint(&rod);
    rod.Initialize(off, tethered, off->GetPosition(), tethered->GetPosition());
    w.world.CreateJoint(&rod);
    off->SetEnabled(false);
    tethered->SetGravityScale(0);
}

// Piles that settle: towers of boxes (two-point contacts, solved as one block unless badly conditioned),
// pyramids, planks across them at an angle, balls on balls, a belt carrying boxes, a static body made
// with a velocity (its island moves it too), and materials from slippery and dead to bouncy, with
// bounce thresholds low and high.
void Stacks(World& w, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto attach = [&](b2Body* body, const b2Shape& shape, uintptr_t tag = 0) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = uniform(0.2f, 5);
        def.friction = rng() % 4 ? uniform(0, 1) : 0.0f;
        def.restitution = rng() % 3 ? 0.0f : uniform(0, 0.9f);
        def.restitutionThreshold = rng() % 2 ? 1.0f : uniform(0, 0.2f);
        def.userData.pointer = tag;
        body->CreateFixture(&def);
    };
    b2Body* ground = w.Body(b2_staticBody, {0, 0});
    b2PolygonShape floor;
    floor.SetAsBox(40, 1, {0, -1}, 0);
    attach(ground, floor);
    b2PolygonShape belt;
    belt.SetAsBox(4, 0.25f, {30, 2}, 0);
    attach(ground, belt, kBelt);
    for (int tower = 0; tower < 4; ++tower) {
        const float x = -30.0f + 8.0f * static_cast<float>(tower);
        for (int level = 0; level < 6; ++level) {
            b2Body* box = w.Body(b2_dynamicBody, {x + uniform(-0.05f, 0.05f), 0.5f + 1.01f * static_cast<float>(level)});
            attach(box, Box(uniform(0.4f, 0.6f), 0.5f));
        }
    }
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= 3 - row; ++i) {
            const float x = 2.0f + static_cast<float>(i) * 1.1f + 0.55f * static_cast<float>(row);
            attach(w.Body(b2_dynamicBody, {x, 0.5f + static_cast<float>(row)}), Box(0.5f, 0.5f));
        }
    }
    b2Body* plank = w.Body(b2_dynamicBody, {4, 5.5f});
    plank->SetTransform(plank->GetPosition(), 0.2f);
    attach(plank, Box(3, 0.1f));
    for (int i = 0; i < 5; ++i) attach(w.Body(b2_dynamicBody, {12 + uniform(-0.2f, 0.2f), 0.4f + 0.8f * static_cast<float>(i)}), Circle(0.4f));
    for (int i = 0; i < 3; ++i) attach(w.Body(b2_dynamicBody, {28.0f + 1.5f * static_cast<float>(i), 3}), Box(0.4f, 0.4f));
    b2BodyDef drifting;
    drifting.type = b2_staticBody;
    drifting.position.Set(20, 0.5f);
    drifting.linearVelocity.Set(0.3f, 0);
    drifting.userData.pointer = w.bodies.size();
    w.bodies.push_back(w.world.CreateBody(&drifting));
    attach(w.bodies.back(), Box(1, 0.5f));
    attach(w.Body(b2_dynamicBody, {20, 1.6f}), Box(0.5f, 0.5f));
}

// Bodies floating apart, some with sensors, most steps with no island but lone bodies, now and then
// two of them touching or a few drifting into the ground.
void Drift(World& w, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    b2Body* ground = w.Body(b2_staticBody, {0, -20});
    World::Attach(ground, Box(40, 1));
    for (int i = 0; i < 30; ++i) {
        b2Body* body = w.Body(b2_dynamicBody, {uniform(-30, 30), uniform(-15, 15)}, {uniform(-1, 1), uniform(-1, 1)});
        World::Attach(body, Circle(uniform(0.2f, 0.5f)), i % 3 == 0);
        if (i % 4 == 0) World::Attach(body, Circle(2), true);
        body->SetGravityScale(i % 5 ? 0.0f : 0.05f);
        body->SetLinearDamping(i % 2 ? 0.0f : 3.0f);
    }
}

// What the game does between steps: forces, bodies put to sleep and woken, switched off and on,
// kicked, made and destroyed. Driven by one random stream, the same for both copies.
void Disturb(World& w, std::mt19937& rng, int step) {
    auto pick = [&]() { return w.bodies[rng() % w.bodies.size()]; };
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 5; ++i) {
        b2Body* b = pick();
        if (b->GetType() != b2_dynamicBody) continue;
        b->ApplyForceToCenter({uniform(-50, 50), uniform(-20, 80)}, i % 2 == 0);
        b->ApplyTorque(uniform(-5, 5), false);
    }
    if (step % 7 == 0) pick()->SetAwake(false);
    if (step % 5 == 0) pick()->SetAwake(true);
    if (step % 11 == 0) {
        b2Body* b = pick();
        if (b->GetType() != b2_staticBody) b->SetEnabled(!b->IsEnabled());
    }
    if (step % 13 == 0) {
        b2Body* b = pick();
        if (b->GetType() == b2_dynamicBody) b->SetLinearVelocity({uniform(-20, 20), uniform(0, 20)});
    }
    if (step % 3 == 0) {  // moved by its game object; the angle's bits kept or not
        b2Body* b = pick();
        const float angle = step % 2 ? b->GetAngle() : uniform(-3, 3);
        b->SetTransform(b->GetPosition() + b2Vec2(uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f)), angle);
    }
    if (step % 17 == 0) {
        const size_t at = 1 + rng() % (w.bodies.size() - 1);
        if (w.bodies[at]->GetJointList() == nullptr) {
            w.world.DestroyBody(w.bodies[at]);
            w.bodies.erase(w.bodies.begin() + static_cast<std::ptrdiff_t>(at));
        }
        b2Body* made = w.Body(b2_dynamicBody, {uniform(-25, 25), uniform(10, 25)}, {uniform(-5, 5), 0});
        World::Attach(made, Circle(0.4f));
        made->GetUserData().pointer = 1000 + static_cast<uintptr_t>(step);
    }
}

// Everything about the world a step leaves for the next, as bits, in the world's own orders.
std::vector<uint64_t> State(World& w) {
    std::vector<uint64_t> out;
    for (const b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        out.push_back(Id(b));
        const b2Transform& xf = b->GetTransform();
        const b2Sweep& sweep = b->*g_Sweep;
        for (float f : {xf.p.x, xf.p.y, xf.q.s, xf.q.c, sweep.localCenter.x, sweep.localCenter.y, sweep.c0.x,
                        sweep.c0.y, sweep.c.x, sweep.c.y, sweep.a0, sweep.a, sweep.alpha0, b->GetLinearVelocity().x,
                        b->GetLinearVelocity().y, b->GetAngularVelocity(), b->*g_SleepTime})
            out.push_back(Bits(f));
        out.push_back(b->*g_BodyFlags);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const b2AABB& box = f->GetAABB(child);
                for (float x : {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y})
                    out.push_back(Bits(x));
            }
        }
    }
    for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext()) {
        out.push_back(Id(c->GetFixtureA()->GetBody()) << 32 | Id(c->GetFixtureB()->GetBody()));
        out.push_back(c->*g_ContactFlags);
        // The impulses kept for the next step's warm start.
        const b2Manifold& manifold = *c->GetManifold();
        for (int32 i = 0; i < manifold.pointCount; ++i)
            out.push_back(uint64_t{Bits(manifold.points[i].normalImpulse)} << 32 | Bits(manifold.points[i].tangentImpulse));
    }
    const b2BroadPhase& broadPhase = w.world.GetContactManager().m_broadPhase;
    TreeWalk walk{&broadPhase, {}};
    broadPhase.Query(&walk, b2AABB{b2Vec2(-1e9f, -1e9f), b2Vec2(1e9f, 1e9f)});
    out.insert(out.end(), walk.out.begin(), walk.out.end());
    return out;
}

int AwakeCount(const World& w) {
    int awake = 0;
    for (const b2Body* b : w.bodies) awake += b->IsAwake();
    return awake;
}

TEST(IslandSolve, OurDefinitionsAreTheOnesTheProgramUses) {
    for (const char* name : {kSolve, kSynchronize, kSynchronizeFixture}) {
        SCOPED_TRACE(name);
        const void* ours = dlsym(RTLD_DEFAULT, name);
        const void* library = dlsym(RTLD_NEXT, name);
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(library, nullptr);
        EXPECT_NE(ours, library);
    }
}

TEST(IslandSolve, EveryStepEndsBitForBitAsTheLibrarys) {
    const StepFn ours = OurSolve();
    const StepFn library = LibrarySolve();
    ASSERT_TRUE(ours && library && ours != library);
    struct Case {
        const char* name;
        std::function<void(World&, uint32_t)> build;
        Settings settings;
        bool bodiesFallAsleep;  // by the islands' own decision, lone ones among them
        bool disturbed = true;  // left alone, piles come to rest and whole islands fall asleep
    };
    const Case cases[] = {
        {"crowd", Crowd, {true, 3}, true},
        {"crowd never sleeping", Crowd, {false, 3}, false},
        {"crowd without position iterations", Crowd, {true, 0}, false},  // no island counts as solved
        {"drift", Drift, {true, 3}, false},  // kept moving by the disturbances
        {"drift without impacts", Drift, {true, 3, false}, false},
        {"stacks", Stacks, {true, 3}, false},
        {"stacks left alone", Stacks, {true, 3}, true, false},
        {"stacks never sleeping", Stacks, {false, 3}, false, false},
        {"stacks without warm starting", Stacks, {true, 3, true, false}, false},
        {"stacks after a shorter step", Stacks, {true, 3, true, true, 1.25f}, false},
    };
    for (const Case& test : cases) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(test.name) + " seed " + std::to_string(seed));
            auto mine = std::make_unique<World>(test.settings);
            auto theirs = std::make_unique<World>(test.settings);
            test.build(*mine, seed);
            test.build(*theirs, seed);
            std::mt19937 disturbMine(seed), disturbTheirs(seed);
            int fellAsleep = 0;
            for (int step = 0; step < 300; ++step) {
                const int awakeBefore = AwakeCount(*mine);
                mine->Step(ours);
                theirs->Step(library);
                fellAsleep += awakeBefore > AwakeCount(*mine);
                ASSERT_EQ(State(*mine), State(*theirs)) << "after step " << step;
                ASSERT_EQ(mine->listener.log, theirs->listener.log) << "after step " << step;
                if (!test.disturbed) continue;
                Disturb(*mine, disturbMine, step);
                Disturb(*theirs, disturbTheirs, step);
            }
            EXPECT_EQ(fellAsleep > 0, test.bodiesFallAsleep);
        }
    }
}

// The engine's synchronisation of a body's fixtures takes the rotation at the step's start from the
// transform when the body did not turn; the library computes it again. Worlds stepped alike, then every
// body synchronised by one or the other: bodies asleep and awake, turning and not, moved by SetTransform
// and advanced by impacts.
TEST(IslandSolve, SynchronisesFixturesBitForBitAsTheLibrary) {
    const auto ours = reinterpret_cast<SynchronizeFn>(dlsym(RTLD_DEFAULT, kSynchronize));
    const auto library = reinterpret_cast<SynchronizeFn>(dlsym(RTLD_NEXT, kSynchronize));
    ASSERT_TRUE(ours && library && ours != library);
    const StepFn solve = OurSolve();
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto mine = std::make_unique<World>(Settings{});
        auto theirs = std::make_unique<World>(Settings{});
        Crowd(*mine, seed);
        Crowd(*theirs, seed);
        std::mt19937 disturbMine(seed), disturbTheirs(seed);
        for (int step = 0; step < 120; ++step) {
            mine->Step(solve);
            theirs->Step(solve);
            for (b2Body* b = mine->world.GetBodyList(); b; b = b->GetNext()) ours(b);
            for (b2Body* b = theirs->world.GetBodyList(); b; b = b->GetNext()) library(b);
            ASSERT_EQ(State(*mine), State(*theirs)) << "after step " << step;
            Disturb(*mine, disturbMine, step);
            Disturb(*theirs, disturbTheirs, step);
        }
    }
}

// The broad phase after fixtures were synchronised: every leaf's fat bounds in the tree's order, and the
// pairs its buffered moves make (asking for them empties the buffer).
struct PairsFound {
    std::vector<uint64_t> out;
    void AddPair(void* a, void* b) {
        for (const void* proxy : {a, b}) {
            const auto* p = static_cast<const b2FixtureProxy*>(proxy);
            out.push_back(Id(p->fixture->GetBody()) << 8 | static_cast<uint64_t>(p->childIndex));
        }
    }
};

b2BroadPhase* BroadPhaseOf(b2World& world) {
    return &const_cast<b2ContactManager&>(world.GetContactManager()).m_broadPhase;
}

std::vector<uint64_t> BroadPhaseState(b2World& world) {
    b2BroadPhase& broadPhase = *BroadPhaseOf(world);
    TreeWalk walk{&broadPhase, {}};
    broadPhase.Query(&walk, b2AABB{b2Vec2(-1e9f, -1e9f), b2Vec2(1e9f, 1e9f)});
    PairsFound pairs;
    broadPhase.UpdatePairs(&pairs);
    walk.out.push_back(~0ull);
    walk.out.insert(walk.out.end(), pairs.out.begin(), pairs.out.end());
    return walk.out;
}

// The engine's b2Fixture::Synchronize computes the bounds of circles and polygons itself, once for a
// fixture that did not move, and calls the broad phase only when its tree would change; the library's
// always does both. A fixture of each kind (a chain has several children) is synchronised by ours in
// one world and by the library's, from a private copy of it, in another, through a series of moves:
// standing still, creeping inside its fat bounds, leaving them, flung far and then stopping (the tree's
// bounds, grown for the fling, are then too large and shrink), turning, and a zero turned negative.
TEST(IslandSolve, SynchronisesAFixtureBitForBitAsTheLibrary) {
    using FixtureSyncFn = void (*)(b2Fixture*, b2BroadPhase*, const b2Transform&, const b2Transform&);
    const physics_test::PrivateLibraryCopy copy("_ZN7b2World4StepEfii", "fixture_sync_test");
    const auto library = copy.Symbol<FixtureSyncFn>(kSynchronizeFixture);
    const auto ours = reinterpret_cast<FixtureSyncFn>(dlsym(RTLD_DEFAULT, kSynchronizeFixture));
    ASSERT_TRUE(ours && library && reinterpret_cast<void*>(ours) != reinterpret_cast<void*>(library));

    b2CircleShape offCentre = Circle(0.4f);
    offCentre.m_p.Set(0.3f, -0.2f);
    b2PolygonShape turnedBox;
    turnedBox.SetAsBox(0.5f, 0.2f, {0.1f, 0.3f}, 0.7f);
    const b2Vec2 corners[3] = {{0, 0}, {1, 0}, {0, 1.5f}};
    b2PolygonShape triangle;
    triangle.Set(corners, 3);
    b2EdgeShape edge;
    edge.SetTwoSided({-1, 0}, {1, 0.5f});
    const b2Vec2 steps[4] = {{-2, 0}, {-1, 0}, {-1, 1}, {0, 1}};
    b2ChainShape chain;
    chain.CreateChain(steps, 4, {-3, 0}, {1, 1});
    const struct {
        const char* name;
        const b2Shape* shape;
    } shapes[] = {{"circle", &offCentre}, {"box", &turnedBox}, {"triangle", &triangle}, {"edge", &edge}, {"chain", &chain}};

    auto at = [](float x, float y, float angle) { return b2Transform(b2Vec2(x, y), b2Rot(angle)); };
    b2Transform negativeZero = at(2, 1, 0);
    negativeZero.q.s = -0.0f;
    // Each move goes from the previous one's end.
    const b2Transform path[] = {
        at(2, 1, 0),        at(2, 1, 0),       at(2.01f, 1, 0),   at(2.02f, 0.99f, 0), at(2.6f, 1, 0),
        at(9, -4, 0),       at(9, -4, 0),      at(9, -4, 0.3f),   at(9.05f, -4, 1.2f), negativeZero,
        at(2, 1, 0),        at(2, 1, 0),       at(1.95f, 1.02f, 0),
    };
    for (const auto& kind : shapes) {
        SCOPED_TRACE(kind.name);
        auto mine = std::make_unique<World>(Settings{});
        auto theirs = std::make_unique<World>(Settings{});
        b2Fixture* moved[2] = {};
        for (World* w : {mine.get(), theirs.get()}) {
            // Neighbours, so that a reinsertion changes the tree and a moved proxy finds pairs.
            b2Body* ground = w->Body(b2_staticBody, {0, 0});
            World::Attach(ground, Box(6, 0.5f));
            World::Attach(w->Body(b2_staticBody, {3, 1}), Circle(0.5f), true);
            World::Attach(w->Body(b2_staticBody, {8, -4}), Box(1, 1));
            b2Body* body = w->Body(b2_dynamicBody, path[0].p);
            World::Attach(body, *kind.shape);
            moved[w == theirs.get()] = body->GetFixtureList();
        }
        BroadPhaseState(mine->world);
        BroadPhaseState(theirs->world);
        for (size_t i = 1; i < std::size(path); ++i) {
            SCOPED_TRACE("move " + std::to_string(i));
            ours(moved[0], BroadPhaseOf(mine->world), path[i - 1], path[i]);
            library(moved[1], BroadPhaseOf(theirs->world), path[i - 1], path[i]);
            for (int32 child = 0; child < kind.shape->GetChildCount(); ++child) {
                const b2AABB& a = moved[0]->GetAABB(child);
                const b2AABB& b = moved[1]->GetAABB(child);
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "child " << child;
            }
            ASSERT_EQ(BroadPhaseState(mine->world), BroadPhaseState(theirs->world));
        }
    }
}

}  // namespace
