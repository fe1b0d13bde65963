// One physics step of a busy room: 100 dynamic crates piled on the ground and 600 fast bullets flying
// through them, stepped through our PhysicsWorld and through Box2D directly with the same bodies, shapes
// and filtering. The bullets are the game's: a continuous body with a solid circle (layer "Bullet") and a
// trigger box (layer "BulletTrigger"), light and without rotation. The wrapper's extra work is its event
// recording (enter, stay, exit) and the events being taken each step, as the game does.
// The last line printed is the ratio of the mean step times.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kCrates = 100;
constexpr int kBullets = 600;
// Both scenes run these steps in their constructors, outside the timing, so the pile has dropped
// and met the bullets before measuring begins.
constexpr int kSettleSteps = 120;
constexpr float kStep = engine::PhysicsWorld::kFixedStep;
// bullet_Default's body and colliders.
constexpr float kBulletRadius = 0.08f;
constexpr float kBulletTriggerW = 0.6f, kBulletTriggerH = 0.3f;
constexpr float kBulletMass = 0.05f;
// A span of 45: a bullet found past 15 is put back by that much, so 15.5 becomes -29.5.
constexpr float kBulletMinX = -30, kBulletMaxX = 15;

// A fixed sequence, so both worlds get the same bullets.
struct Lcg {
    uint32_t state = 12345;
    float Next01() {
        // The unsigned product wraps at 32 bits, which the sequence relies on.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; divided by 2^24 the
        // result lies from 0 up to, but not including, 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

struct BulletStart {
    float x, y, speed;
};

// Each call starts a new generator from the same seed, so both scenes get equal lists. The order
// of the three draws is part of the sequence. Bullets start between x -30 and -10 and fly at 25 to
// 35.
std::vector<BulletStart> BulletStarts() {
    Lcg rng;
    std::vector<BulletStart> starts(kBullets);
    for (BulletStart& b : starts) {
        b.x = kBulletMinX + rng.Next01() * 20;
        b.y = 0.3f + rng.Next01() * 5.5f;
        b.speed = 25 + rng.Next01() * 10;
    }
    return starts;
}

engine::Vec2 CratePosition(int i) {
    return {-2.5f + static_cast<float>(i % 10) * 0.55f, 0.3f + static_cast<float>(i / 10) * 0.55f};
}

// The library may call a benchmark several times while it looks for an iteration count; these
// totals run over all those calls. With no steps the mean is 0 rather than a division by zero.
struct Timing {
    double seconds = 0;
    int64_t steps = 0;
    double Mean() const { return steps ? seconds / static_cast<double>(steps) : 0; }
};
Timing g_Wrapper, g_Raw;

template <typename F>
double Timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- Through the wrapper ----

struct WrapperScene {
    engine::PhysicsWorld world{engine::PhysicsSettings::BuiltInDefaults()};
    std::vector<engine::BodyId> bullets;
    std::vector<engine::ContactEvent> events;

    // Bodies are made in the same order as in RawScene, since the order can affect how the solver
    // works through contacts. Box sizes here are full widths, where Box2D's SetAsBox takes halves:
    // {100, 1} matches (50, 0.5).
    WrapperScene() {
        using namespace engine;
        const PhysicsSettings& s = PhysicsSettings::BuiltInDefaults();
        BodyDef groundBody;
        groundBody.type = BodyType::Static;
        groundBody.position = {0, -0.5f};
        ColliderDef ground;
        ground.shape = ColliderShape::Box({100, 1});
        ground.layer = s.NameToLayer("Ground");
        world.CreateCollider(world.CreateBody(groundBody), ground);
        for (int i = 0; i < kCrates; ++i) {
            BodyDef def;
            def.position = CratePosition(i);
            ColliderDef crate;
            crate.shape = ColliderShape::Box({0.5f, 0.5f});
            crate.layer = s.NameToLayer("PhysicsObject");  // crates collide with crates, as in raw Box2D
            world.CreateCollider(world.CreateBody(def), crate);
        }
        for (const BulletStart& b : BulletStarts()) {
            BodyDef def;
            def.position = {b.x, b.y};
            def.velocity = {b.speed, 0};
            // Without gravity or friction a bullet keeps its height and speed until it hits
            // something.
            def.gravityScale = 0;
            def.mass = kBulletMass;
            def.continuous = true;
            def.constraints = BodyConstraints::FreezeRotation;
            ColliderDef solid;
            solid.shape = ColliderShape::Circle(kBulletRadius);
            solid.friction = 0;
            solid.layer = s.NameToLayer("Bullet");
            ColliderDef trigger;
            trigger.shape = ColliderShape::Box({kBulletTriggerW, kBulletTriggerH});
            trigger.isTrigger = true;
            trigger.layer = s.NameToLayer("BulletTrigger");
            // Both colliders hang on one body, so the trigger travels with the solid circle.
            const BodyId id = world.CreateBody(def);
            world.CreateCollider(id, solid);
            world.CreateCollider(id, trigger);
            bullets.push_back(id);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    // Taking the events lies inside the timed step, so their handover counts as part of the
    // wrapper's cost.
    void Step() {
        world.Step(kStep);
        world.TakeEvents(events);
        benchmark::DoNotOptimize(events.data());
    }

    // One call moves a bullet back by a single span, so one at 70 goes to 25 and comes inside on a
    // later call.
    void RecycleBullets() {
        for (engine::BodyId id : bullets) {
            const engine::Vec2 p = world.GetPosition(id);
            if (p.x > kBulletMaxX) world.SetPosition(id, {p.x - (kBulletMaxX - kBulletMinX), p.y});
        }
    }
};

// ---- Box2D directly ----

// The layer matrix, read from each fixture's layer, as the wrapper filters.
class LayerFilter : public b2ContactFilter {
public:
    // Replaces Box2D's own category and mask test. The user data holds a layer number, not an
    // address, so each fixture must be given its layer when it is made.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return m_Settings.matrix.Collides(static_cast<int>(a->GetUserData().pointer),
                                          static_cast<int>(b->GetUserData().pointer));
    }

private:
    const engine::PhysicsSettings m_Settings = engine::PhysicsSettings::BuiltInDefaults();
};

uintptr_t LayerOf(const char* name) {
    return static_cast<uintptr_t>(engine::PhysicsSettings::BuiltInDefaults().NameToLayer(name));
}

// The world owns the bodies, so the list holds plain pointers and deletes nothing.
struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    LayerFilter filter;
    std::vector<b2Body*> bullets;

    RawScene() {
        // The world keeps only the pointer, so the filter has to live as long as the world is
        // stepped.
        world.SetContactFilter(&filter);
        b2BodyDef groundDef;
        groundDef.position.Set(0, -0.5f);
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape groundShape;
        groundShape.SetAsBox(50, 0.5f);
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundShape;
        groundFixture.friction = 0.4f;
        groundFixture.userData.pointer = LayerOf("Ground");
        ground->CreateFixture(&groundFixture);
        for (int i = 0; i < kCrates; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(CratePosition(i).x, CratePosition(i).y);
            // Damping and friction are written out here, while WrapperScene leaves a crate's to
            // the wrapper's defaults; Box2D's own are 0 and 0.2.
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.25f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1;
            fixture.friction = 0.4f;
            fixture.userData.pointer = LayerOf("PhysicsObject");
            body->CreateFixture(&fixture);
            // Density 1 gives the 0.5 by 0.5 box a mass of 0.25, so its inertia is multiplied by
            // 4. That must come before the mass is overwritten, as the factor divides by the old
            // one.
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I *= 1 / mass.mass;  // the wrapper's default: 1 kg whatever the size
            mass.mass = 1;
            body->SetMassData(&mass);
        }
        for (const BulletStart& b : BulletStarts()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(b.x, b.y);
            def.linearVelocity.Set(b.speed, 0);
            def.gravityScale = 0;
            def.angularDamping = 0.05f;
            // Marks the body for continuous collision against moving bodies too; otherwise Box2D
            // checks only static ones this way, and a fast bullet could pass through a crate.
            def.bullet = true;
            def.fixedRotation = true;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kBulletRadius;
            b2FixtureDef solid;
            solid.shape = &circle;
            solid.density = 1;
            solid.friction = 0;
            solid.userData.pointer = LayerOf("Bullet");
            body->CreateFixture(&solid);
            b2PolygonShape box;
            box.SetAsBox(kBulletTriggerW / 2, kBulletTriggerH / 2);
            b2FixtureDef trigger;
            trigger.shape = &box;
            trigger.density = 1;
            trigger.isSensor = true;
            trigger.userData.pointer = LayerOf("BulletTrigger");
            body->CreateFixture(&trigger);
            // The circle and the sensor box both add mass, about 0.02 + 0.18 = 0.2, which is
            // brought down to 0.05. Rotation is fixed, so the inertia is already 0 and stays so.
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I *= kBulletMass / mass.mass;
            mass.mass = kBulletMass;
            body->SetMassData(&mass);
            bullets.push_back(body);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    // 8 velocity and 3 position iterations; changing them shifts only the raw side of the ratio.
    void Step() { world.Step(kStep, 8, 3); }

    void RecycleBullets() {
        for (b2Body* body : bullets) {
            const b2Vec2 p = body->GetPosition();
            // SetTransform leaves the velocity alone, and the angle of 0 is right because these
            // bodies cannot turn.
            if (p.x > kBulletMaxX) body->SetTransform(b2Vec2(p.x - (kBulletMaxX - kBulletMinX), p.y), 0);
        }
    }
};

// Each call builds and settles a new scene, so every run starts from the same state. Recycling
// stays outside the timed part, and the same seconds go to the library and to the running total.
template <typename Scene>
void RunSteps(benchmark::State& state, Timing& timing) {
    Scene scene;
    for (auto _ : state) {
        scene.RecycleBullets();
        const double seconds = Timed([&] { scene.Step(); });
        state.SetIterationTime(seconds);
        timing.seconds += seconds;
        ++timing.steps;
    }
}

void BM_PhysicsStepWrapper(benchmark::State& state) {
    RunSteps<WrapperScene>(state, g_Wrapper);
}
void BM_PhysicsStepRawBox2D(benchmark::State& state) {
    RunSteps<RawScene>(state, g_Raw);
}

// Manual time makes the library use the seconds handed to SetIterationTime, so recycling bullets
// does not count toward the reported time.
BENCHMARK(BM_PhysicsStepWrapper)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PhysicsStepRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double raw = g_Raw.Mean();
    // If a filter on the command line leaves out the raw benchmark, its mean is 0 and the ratio
    // prints as 0.000. Means of 1.2 ms and 1.0 ms would print 1.200.
    const double ratio = raw > 0 ? g_Wrapper.Mean() / raw : 0;
    std::printf("physics step ratio wrapper/raw: %.3f\n", ratio);
    return 0;
}
