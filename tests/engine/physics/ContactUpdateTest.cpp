// Contact updates: the engine's own b2ContactManager::Collide (and the sensor overlap test under it) must
// leave a world exactly as the library's does, to the last bit of every body, in the same order of
// contacts and with the same callbacks in the same order, or the game's runs stop repeating. A private
// copy of the library, loaded so that it calls only its own functions, steps a world beside one the
// program steps with the engine's definitions; both are built and driven alike and compared after every
// step.
#include <dlfcn.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "OneWayRule.h"
#include "PrivateLibraryCopy.h"
#include "engine/physics/LibraryStepParts.h"

namespace {

constexpr const char* kCollide = "_ZN16b2ContactManager7CollideEv";
constexpr const char* kTestOverlap = "_Z13b2TestOverlapPK7b2ShapeiS1_iRK11b2TransformS4_";
constexpr const char* kClearForces = "_ZN7b2World11ClearForcesEv";
constexpr const char* kAddPair = "_ZN16b2ContactManager7AddPairEPvS0_";
constexpr const char* kBroadPhaseMove = "_ZN12b2BroadPhase9MoveProxyEiRK6b2AABBRK6b2Vec2";

// The library calls a world makes from outside, taken either from the program or from the private copy.
struct Box2dCalls {
    void (*construct)(void*, const b2Vec2&) = nullptr;
    void (*destruct)(b2World*) = nullptr;
    void (*setListener)(b2World*, b2ContactListener*) = nullptr;
    void (*setFilter)(b2World*, b2ContactFilter*) = nullptr;
    b2Body* (*createBody)(b2World*, const b2BodyDef*) = nullptr;
    void (*destroyBody)(b2World*, b2Body*) = nullptr;
    void (*step)(b2World*, float, int32, int32) = nullptr;
    b2Fixture* (*createFixture)(b2Body*, const b2FixtureDef*) = nullptr;
    void (*setTransform)(b2Body*, const b2Vec2&, float) = nullptr;
    void (*setEnabled)(b2Body*, bool) = nullptr;
    void (*setType)(b2Body*, b2BodyType) = nullptr;
    void (*setFilterData)(b2Fixture*, const b2Filter&) = nullptr;
    void (*setSensor)(b2Fixture*, bool) = nullptr;

    static Box2dCalls From(void* handle) {
        Box2dCalls calls;
        Load(handle, calls.construct, "_ZN7b2WorldC1ERK6b2Vec2");
        Load(handle, calls.destruct, "_ZN7b2WorldD1Ev");
        Load(handle, calls.setListener, "_ZN7b2World18SetContactListenerEP17b2ContactListener");
        Load(handle, calls.setFilter, "_ZN7b2World16SetContactFilterEP15b2ContactFilter");
        Load(handle, calls.createBody, "_ZN7b2World10CreateBodyEPK9b2BodyDef");
        Load(handle, calls.destroyBody, "_ZN7b2World11DestroyBodyEP6b2Body");
        Load(handle, calls.step, "_ZN7b2World4StepEfii");
        Load(handle, calls.createFixture, "_ZN6b2Body13CreateFixtureEPK12b2FixtureDef");
        Load(handle, calls.setTransform, "_ZN6b2Body12SetTransformERK6b2Vec2f");
        Load(handle, calls.setEnabled, "_ZN6b2Body10SetEnabledEb");
        Load(handle, calls.setType, "_ZN6b2Body7SetTypeE10b2BodyType");
        Load(handle, calls.setFilterData, "_ZN9b2Fixture13SetFilterDataERK8b2Filter");
        Load(handle, calls.setSensor, "_ZN9b2Fixture9SetSensorEb");
        return calls;
    }
    bool Complete() const {
        return construct && destruct && setListener && setFilter && createBody && destroyBody && step &&
               createFixture && setTransform && setEnabled && setType && setFilterData && setSensor;
    }

private:
    template <typename F>
    static void Load(void* handle, F& out, const char* name) {
        out = reinterpret_cast<F>(dlsym(handle, name));
    }
};

// A copy of the library file, opened so that its own calls bind to itself: its step runs the library's
// contact updates and overlap tests, never the engine's.
class LibraryCopy {
public:
    LibraryCopy() : m_Copy("_ZN7b2World4StepEfii", "contact_update_test") {
        if (m_Copy.Handle()) m_Calls = Box2dCalls::From(m_Copy.Handle());
    }

    bool Ready() const { return m_Copy.Handle() && m_Calls.Complete(); }
    void* Own(const char* name) const { return m_Copy.Symbol<void*>(name); }
    const Box2dCalls& Calls() const { return m_Calls; }

private:
    physics_test::PrivateLibraryCopy m_Copy;
    Box2dCalls m_Calls;
};

constexpr float kDt = 1.0f / 60.0f;

// Fixture tags (user data).
using physics_test::kPassFromBelow;  // contacts with it are disabled while the other body rises
constexpr uintptr_t kShy = 2;            // the filter refuses two of these while `refusing` is set

// Records every callback, disables contacts in pre-solve as the game's one-way platforms do, and
// filters pairs by a rule the test changes as the world runs.
class Observer : public b2ContactListener, public b2ContactFilter {
public:
    std::vector<std::string> log;
    bool refusing = false;

    void BeginContact(b2Contact* c) override { Note("begin", c); }
    void EndContact(b2Contact* c) override { Note("end", c); }
    bool pushing = false;  // pre-solve pushes the second body: a force added during the step

    void PreSolve(b2Contact* c, const b2Manifold* old) override {
        Note("presolve", c, old->pointCount);
        physics_test::PassFromBelow(c);
        if (pushing) c->GetFixtureB()->GetBody()->ApplyForceToCenter({3, 40}, false);
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (refusing && a->GetUserData().pointer == kShy && b->GetUserData().pointer == kShy) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }

private:
    void Note(const char* what, b2Contact* c, int oldPoints = 0) {
        log.push_back(std::string(what) + " " + std::to_string(Id(c->GetFixtureA())) + ":" +
                      std::to_string(c->GetChildIndexA()) + "/" + std::to_string(Id(c->GetFixtureB())) + ":" +
                      std::to_string(c->GetChildIndexB()) + " " + std::to_string(oldPoints));
    }
    static uintptr_t Id(b2Fixture* f) { return f->GetBody()->GetUserData().pointer; }
};

// One world, made and driven only through `calls`; its bodies carry their creation number.
class Sim {
public:
    explicit Sim(const Box2dCalls& calls) : m_Calls(calls) {
        m_Calls.construct(m_Storage, b2Vec2(0, -10));
        m_World = reinterpret_cast<b2World*>(m_Storage);
        m_Calls.setListener(m_World, &observer);
        m_Calls.setFilter(m_World, &observer);
    }
    ~Sim() { m_Calls.destruct(m_World); }
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    Observer observer;
    std::vector<b2Body*> bodies;  // by creation number; null once destroyed
    std::vector<b2Fixture*> fixtures;

    b2Body* Body(b2BodyDef def) {
        def.userData.pointer = bodies.size();
        bodies.push_back(m_Calls.createBody(m_World, &def));
        return bodies.back();
    }
    b2Fixture* Attach(b2Body* body, const b2Shape& shape, bool sensor = false, uintptr_t tag = 0) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = 0.4f;
        def.restitution = 0.2f;
        def.isSensor = sensor;
        def.userData.pointer = tag;
        fixtures.push_back(m_Calls.createFixture(body, &def));
        return fixtures.back();
    }
    void DestroyBody(size_t id) {
        b2Body* body = bodies[id];
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            for (b2Fixture*& known : fixtures)
                if (known == f) known = nullptr;
        m_Calls.destroyBody(m_World, body);
        bodies[id] = nullptr;
    }
    void Step() { m_Calls.step(m_World, kDt, 8, 3); }
    const Box2dCalls& Calls() const { return m_Calls; }
    b2World& World() { return *m_World; }

private:
    const Box2dCalls& m_Calls;
    b2World* m_World = nullptr;
    alignas(b2World) unsigned char m_Storage[sizeof(b2World)];
};

b2PolygonShape Box(float hx, float hy, float angle = 0, b2Vec2 center = {0, 0}) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy, center, angle);
    return box;
}

b2CircleShape Circle(float radius, b2Vec2 at = {0, 0}) {
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = at;
    return circle;
}

b2PolygonShape Triangle(float size) {
    const b2Vec2 points[3] = {{0, 0}, {size, 0}, {0, size}};
    b2PolygonShape triangle;
    triangle.Set(points, 3);
    return triangle;
}

b2BodyDef BodyDef(b2BodyType type, b2Vec2 at, float angle = 0, b2Vec2 velocity = {0, 0}) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    def.linearVelocity = velocity;
    return def;
}

struct Random {
    std::mt19937 engine;
    explicit Random(uint32_t seed) : engine(seed) {}
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine); }
    size_t Below(size_t n) { return static_cast<size_t>(engine() % n); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
};

// A sensor or solid shape of any kind the game makes, at random.
void AttachAny(Sim& sim, b2Body* body, Random& rng, bool sensor) {
    const uintptr_t tag = rng.Chance(0.3f) ? kShy : 0;
    switch (rng.Below(5)) {
        case 0:
            sim.Attach(body, Circle(rng.Uniform(0.1f, 0.8f)), sensor, tag);
            break;
        case 1:
            sim.Attach(body, Box(rng.Uniform(0.1f, 1), rng.Uniform(0.1f, 1)), sensor, tag);
            break;
        case 2:
            sim.Attach(body, Box(rng.Uniform(0.1f, 1), rng.Uniform(0.1f, 1), rng.Uniform(0, 3)), sensor, tag);
            break;
        case 3:
            sim.Attach(body, Triangle(rng.Uniform(0.3f, 1.2f)), sensor, tag);
            break;
        default:  // a capsule: a box with a circle at each end
            sim.Attach(body, Box(0.2f, 0.4f), sensor, tag);
            sim.Attach(body, Circle(0.2f, {0, 0.4f}), sensor, tag);
            sim.Attach(body, Circle(0.2f, {0, -0.4f}), sensor, tag);
            break;
    }
}

// A closed room with a ledge bodies rise through, ground edges, zones and pickups; a crowd of walkers,
// sleepers, floaters that never move (their sensors test the same two places step after step),
// kinematic movers and bullets, many of them carrying sensors.
void Build(Sim& sim, uint32_t seed) {
    Random rng(seed);
    b2Body* walls = sim.Body(BodyDef(b2_staticBody, {0, 0}));
    const b2Vec2 corners[4] = {{-20, -12}, {20, -12}, {20, 12}, {-20, 12}};
    b2ChainShape loop;
    loop.CreateLoop(corners, 4);
    sim.Attach(walls, loop);
    b2EdgeShape ledge;
    ledge.SetTwoSided({-10, 0}, {4, 0});
    sim.Attach(walls, ledge, false, kPassFromBelow);
    b2EdgeShape slope;
    slope.SetTwoSided({6, -12}, {16, -6});
    sim.Attach(walls, slope);
    const b2Vec2 steps[4] = {{-19, -11}, {-16, -11}, {-16, -10}, {-13, -10}};
    b2ChainShape stair;
    stair.CreateChain(steps, 4, {-20, -11}, {-12, -10});
    sim.Attach(walls, stair, rng.Chance(0.5f));
    for (int i = 0; i < 8; ++i) {
        b2Body* zone = sim.Body(BodyDef(b2_staticBody, {rng.Uniform(-18, 18), rng.Uniform(-11, 11)},
                                        i % 3 == 0 ? rng.Uniform(0, 3) : 0));
        AttachAny(sim, zone, rng, true);
    }
    for (int i = 0; i < 50; ++i) {
        b2BodyDef def =
            BodyDef(b2_dynamicBody, {rng.Uniform(-18, 18), rng.Uniform(-11, 11)},
                    rng.Chance(0.3f) ? rng.Uniform(0, 3) : 0, {rng.Uniform(-8, 8), rng.Uniform(-8, 8)});
        def.awake = i % 6 != 0;
        def.fixedRotation = i % 4 == 0;
        if (i % 9 == 0) {  // a floater: awake for good and never moving
            def.allowSleep = false;
            def.gravityScale = 0;
            def.linearVelocity.SetZero();
        }
        b2Body* body = sim.Body(def);
        AttachAny(sim, body, rng, false);
        if (i % 3 == 0) AttachAny(sim, body, rng, true);
    }
    for (int i = 0; i < 4; ++i) {
        b2Body* mover = sim.Body(BodyDef(b2_kinematicBody, {rng.Uniform(-15, 15), rng.Uniform(-8, 8)}, 0,
                                         {rng.Uniform(-4, 4), rng.Uniform(-4, 4)}));
        mover->SetAngularVelocity(i % 2 ? rng.Uniform(-2, 2) : 0);
        sim.Attach(mover, Box(1.5f, 0.2f));
        AttachAny(sim, mover, rng, true);
    }
    for (int i = 0; i < 30; ++i) {
        b2BodyDef def = BodyDef(b2_dynamicBody, {rng.Uniform(-18, 18), rng.Uniform(-11, 11)},
                                rng.Uniform(0, 3), {rng.Uniform(-80, 80), rng.Uniform(-80, 80)});
        def.bullet = true;
        def.gravityScale = 0;
        b2Body* bullet = sim.Body(def);
        if (i % 3)
            sim.Attach(bullet, Circle(0.08f));
        else
            sim.Attach(bullet, Box(0.3f, 0.05f));
        if (i % 2 == 0) AttachAny(sim, bullet, rng, true);  // a bullet's trigger
    }
}

// What the game's code and the engine's wrappers do to a world between steps: fixtures turned into
// sensors and back, filters changed (contacts flagged for filtering), the contact filter's rule flipped,
// bodies teleported (sometimes onto the spot they are on), disabled, retyped, put to sleep, destroyed and
// replaced by new ones at the same spot (new contacts in the old ones' memory).
void Disturb(Sim& sim, int step, Random& rng) {
    const auto someBody = [&]() -> b2Body* {
        const size_t id = 1 + rng.Below(sim.bodies.size() - 1);
        return sim.bodies[id];
    };
    const auto someFixture = [&]() -> b2Fixture* { return sim.fixtures[rng.Below(sim.fixtures.size())]; };
    if (step % 7 == 3) {
        if (b2Fixture* f = someFixture()) sim.Calls().setSensor(f, !f->IsSensor());
    }
    if (step % 11 == 5) {
        if (b2Fixture* f = someFixture()) {
            b2Filter filter = f->GetFilterData();
            filter.groupIndex = static_cast<int16>(rng.Below(3)) - 1;
            filter.categoryBits = static_cast<uint16>(1u << rng.Below(3));
            filter.maskBits = rng.Chance(0.5f) ? 0xFFFF : 0xFFFD;
            sim.Calls().setFilterData(f, filter);
        }
    }
    if (step % 13 == 6) {
        sim.observer.refusing = !sim.observer.refusing;
        for (b2Fixture* f : sim.fixtures)  // the rule changed: every shy fixture's contacts are asked again
            if (f && f->GetUserData().pointer == kShy) sim.Calls().setFilterData(f, f->GetFilterData());
    }
    if (step % 5 == 1) {
        if (b2Body* b = someBody(); b && b->GetType() != b2_staticBody) {
            if (rng.Chance(0.5f))
                sim.Calls().setTransform(b, b->GetPosition(), b->GetAngle());
            else
                sim.Calls().setTransform(b, {rng.Uniform(-18, 18), rng.Uniform(-11, 11)}, rng.Uniform(0, 3));
        }
    }
    if (step % 17 == 8) {
        if (b2Body* b = someBody()) sim.Calls().setEnabled(b, !b->IsEnabled());
    }
    if (step % 23 == 12) {
        if (b2Body* b = someBody(); b && b->GetType() != b2_staticBody)
            sim.Calls().setType(b, b->GetType() == b2_dynamicBody ? b2_kinematicBody : b2_dynamicBody);
    }
    if (step % 3 == 2) {
        if (b2Body* b = someBody()) b->SetAwake(!b->IsAwake());
    }
    for (int i = 0; i < 4; ++i) {  // forces, some of them on bodies left asleep
        if (b2Body* b = someBody()) {
            b->ApplyForceToCenter({rng.Uniform(-60, 60), rng.Uniform(-20, 90)}, i % 2 == 0);
            b->ApplyTorque(rng.Uniform(-4, 4), i % 2 == 0);
        }
    }
    if (step % 19 == 9) {
        const size_t id = 1 + rng.Below(sim.bodies.size() - 1);
        if (b2Body* b = sim.bodies[id]) {
            b2BodyDef def = BodyDef(b->GetType(), b->GetPosition(), b->GetAngle());
            sim.DestroyBody(id);
            b2Body* replacement = sim.Body(def);
            AttachAny(sim, replacement, rng, rng.Chance(0.5f));
        }
    }
}

uint64_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Everything a step leaves for the next, as bits: bodies, the world's contacts in order with their
// flags and (for solid contacts) manifolds, and each body's contacts in order.
std::vector<uint64_t> State(Sim& sim) {
    std::vector<uint64_t> out;
    const auto id = [](b2Fixture* f) { return f->GetBody()->GetUserData().pointer; };
    for (b2Body* b : sim.bodies) {
        if (!b) continue;
        const b2Transform& xf = b->GetTransform();
        for (float f :
             {xf.p.x, xf.p.y, xf.q.s, xf.q.c, b->GetWorldCenter().x, b->GetWorldCenter().y, b->GetAngle(),
              b->GetLinearVelocity().x, b->GetLinearVelocity().y, b->GetAngularVelocity()})
            out.push_back(Bits(f));
        out.push_back(static_cast<uint64_t>(b->IsAwake()) | b->IsEnabled() << 1 | b->GetType() << 2);
        for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next)
            out.push_back(e->other->GetUserData().pointer);
    }
    for (b2Contact* c = sim.World().GetContactList(); c; c = c->GetNext()) {
        out.push_back(id(c->GetFixtureA()) << 40 | id(c->GetFixtureB()) << 16 |
                      static_cast<uint64_t>(c->GetChildIndexA()) << 8 |
                      static_cast<uint64_t>(c->GetChildIndexB()));
        out.push_back(static_cast<uint64_t>(c->IsTouching()) << 1 | c->IsEnabled());
        const b2Manifold& m = *c->GetManifold();
        out.push_back(static_cast<uint64_t>(m.pointCount));
        // Sensors make no manifold: the library leaves the rest of theirs as it was.
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor() || m.pointCount == 0) continue;
        out.push_back(static_cast<uint64_t>(m.type));
        for (float f : {m.localNormal.x, m.localNormal.y, m.localPoint.x, m.localPoint.y})
            out.push_back(Bits(f));
        for (int i = 0; i < m.pointCount; ++i) {
            const b2ManifoldPoint& p = m.points[i];
            for (float f : {p.localPoint.x, p.localPoint.y, p.normalImpulse, p.tangentImpulse})
                out.push_back(Bits(f));
            out.push_back(p.id.key);
        }
    }
    return out;
}

// Trusts a world's callbacks while it lives (or not at all).
class TrustedWhile {
public:
    TrustedWhile(b2World& world, bool trusted) : m_World(world) { engine::TrustStepCallbacks(world, trusted); }
    ~TrustedWhile() { engine::TrustStepCallbacks(m_World, false); }
    TrustedWhile(const TrustedWhile&) = delete;
    TrustedWhile& operator=(const TrustedWhile&) = delete;

private:
    b2World& m_World;
};

TEST(ContactUpdate, OurDefinitionsAreTheOnesTheProgramUses) {
    LibraryCopy library;
    ASSERT_TRUE(library.Ready()) << dlerror();
    EXPECT_NE(dlsym(RTLD_DEFAULT, kCollide), library.Own(kCollide));
    EXPECT_NE(dlsym(RTLD_DEFAULT, kTestOverlap), library.Own(kTestOverlap));
    EXPECT_NE(dlsym(RTLD_DEFAULT, kClearForces), library.Own(kClearForces));
    EXPECT_NE(dlsym(RTLD_DEFAULT, kAddPair), library.Own(kAddPair));
    EXPECT_NE(dlsym(RTLD_DEFAULT, kBroadPhaseMove), library.Own(kBroadPhaseMove));
}

TEST(ContactUpdate, EveryStepEndsBitForBitAsTheLibrarys) {
    LibraryCopy library;
    ASSERT_TRUE(library.Ready()) << dlerror();
    const Box2dCalls program = Box2dCalls::From(RTLD_DEFAULT);
    ASSERT_TRUE(program.Complete());
    constexpr int kSteps = 300;
    // A world whose callbacks are trusted to add no force has its forces cleared on continuous
    // collision's walk; one whose pre-solve adds forces must not be trusted, and is not.
    const struct {
        uint32_t seed;
        bool trusted, pushing;
    } cases[] = {{1, false, false}, {2, false, true}, {3, true, false}, {4, true, false}};
    for (const auto& test : cases) {
        const uint32_t seed = test.seed;
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto mine = std::make_unique<Sim>(program);
        auto theirs = std::make_unique<Sim>(library.Calls());
        const TrustedWhile trust(mine->World(), test.trusted);
        mine->observer.pushing = theirs->observer.pushing = test.pushing;
        Build(*mine, seed);
        Build(*theirs, seed);
        Random disturbMine(seed * 31), disturbTheirs(seed * 31);
        size_t callbacks = 0, touchingSensors = 0;
        for (int step = 0; step < kSteps; ++step) {
            Disturb(*mine, step, disturbMine);
            Disturb(*theirs, step, disturbTheirs);
            mine->Step();
            theirs->Step();
            ASSERT_EQ(mine->observer.log, theirs->observer.log) << "after step " << step;
            ASSERT_EQ(State(*mine), State(*theirs)) << "after step " << step;
            callbacks += mine->observer.log.size();
            mine->observer.log.clear();
            theirs->observer.log.clear();
            for (b2Contact* c = mine->World().GetContactList(); c; c = c->GetNext())
                touchingSensors +=
                    (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) && c->IsTouching();
        }
        // The scene does what it is for: sensors touching, and contacts beginning, ending, pre-solving.
        EXPECT_GT(touchingSensors, 1000u);
        EXPECT_GT(callbacks, 1000u);
    }
}

// Two circles a few float steps further apart than their radii: touching for the sensor test (within
// 10 * b2_epsilon), not for the solid one. Turned solid and back with neither body moving, the sensor
// contact must be tested again rather than keep the solid contact's answer.
TEST(ContactUpdate, ASensorTurnedSolidAndBackIsTestedAgain) {
    LibraryCopy library;
    ASSERT_TRUE(library.Ready()) << dlerror();
    const Box2dCalls program = Box2dCalls::From(RTLD_DEFAULT);
    Sim mine(program), theirs(library.Calls());
    std::vector<b2Fixture*> sensors;
    for (Sim* sim : {&mine, &theirs}) {
        sim->Attach(sim->Body(BodyDef(b2_staticBody, {0, 0})), Circle(0.5f));
        b2BodyDef floater = BodyDef(b2_dynamicBody, {1.0000005f, 0});
        floater.gravityScale = 0;
        floater.allowSleep = false;
        sensors.push_back(sim->Attach(sim->Body(floater), Circle(0.5f), true));
    }
    const bool sensorAtStep[] = {true, true, false, false, true, true};
    for (size_t step = 0; step < std::size(sensorAtStep); ++step) {
        mine.Calls().setSensor(sensors[0], sensorAtStep[step]);
        theirs.Calls().setSensor(sensors[1], sensorAtStep[step]);
        mine.Step();
        theirs.Step();
        ASSERT_EQ(State(mine), State(theirs)) << "after step " << step;
    }
    EXPECT_EQ(mine.observer.log, theirs.observer.log);
    EXPECT_EQ(theirs.observer.log,
              (std::vector<std::string>{"begin 0:0/1:0 0", "end 0:0/1:0 0", "begin 0:0/1:0 0"}));
}

}  // namespace
