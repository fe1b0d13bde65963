// One physics step of a busy room: 100 dynamic crates piled on the ground and 600 fast trigger
// bullets flying through them, stepped through our PhysicsWorld and through Box2D directly with the
// same bodies, shapes and filtering. The wrapper's extra work is its contact filter, its event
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
constexpr int kSettleSteps = 120;
constexpr float kStep = engine::PhysicsWorld::kFixedStep;
constexpr float kBulletRadius = 0.1f;
constexpr float kBulletMinX = -30, kBulletMaxX = 15;

// A fixed sequence, so both worlds get the same bullets.
struct Lcg {
    uint32_t state = 12345;
    float Next01() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

struct BulletStart {
    float x, y, speed;
};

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
            def.gravityScale = 0;
            ColliderDef bullet;
            bullet.shape = ColliderShape::Circle(kBulletRadius);
            bullet.isTrigger = true;
            bullet.layer = s.NameToLayer("Bullet");
            const BodyId id = world.CreateBody(def);
            world.CreateCollider(id, bullet);
            bullets.push_back(id);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void Step() {
        world.Step(kStep);
        world.TakeEvents(events);
        benchmark::DoNotOptimize(events.data());
    }

    void RecycleBullets() {
        for (engine::BodyId id : bullets) {
            const engine::Vec2 p = world.GetPosition(id);
            if (p.x > kBulletMaxX) world.SetPosition(id, {p.x - (kBulletMaxX - kBulletMinX), p.y});
        }
    }
};

// ---- Box2D directly ----

constexpr uint16 kCategoryWorld = 0x0001;
constexpr uint16 kCategoryBullet = 0x0002;

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bullets;

    RawScene() {
        b2BodyDef groundDef;
        groundDef.position.Set(0, -0.5f);
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape groundShape;
        groundShape.SetAsBox(50, 0.5f);
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundShape;
        groundFixture.friction = 0.4f;
        ground->CreateFixture(&groundFixture);
        for (int i = 0; i < kCrates; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(CratePosition(i).x, CratePosition(i).y);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.25f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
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
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kBulletRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.isSensor = true;
            fixture.filter.categoryBits = kCategoryBullet;
            fixture.filter.maskBits = kCategoryWorld;  // the matrix's Bullet row: no bullet pairs
            body->CreateFixture(&fixture);
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I *= 1 / mass.mass;
            mass.mass = 1;
            body->SetMassData(&mass);
            bullets.push_back(body);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void Step() { world.Step(kStep, 8, 3); }

    void RecycleBullets() {
        for (b2Body* body : bullets) {
            const b2Vec2 p = body->GetPosition();
            if (p.x > kBulletMaxX) body->SetTransform(b2Vec2(p.x - (kBulletMaxX - kBulletMinX), p.y), 0);
        }
    }
};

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

BENCHMARK(BM_PhysicsStepWrapper)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PhysicsStepRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double raw = g_Raw.Mean();
    const double ratio = raw > 0 ? g_Wrapper.Mean() / raw : 0;
    std::printf("physics step ratio wrapper/raw: %.3f\n", ratio);
    return 0;
}
