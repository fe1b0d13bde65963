// Cost of the frame loop: per-frame hooks on many components, and many live routines; and the cost of
// building objects from a template, alone and through a pool's prefill (what a room pays as it loads).
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { m_Angle += 1.0f; }
    float m_Angle = 0;
};

class Idle : public engine::Component {};

class Waiter : public engine::Component {
public:
    engine::Routine Loop() {
        while (true) {
            ++m_Ticks;
            co_await engine::NextFrame();
        }
    }
    int m_Ticks = 0;
};

void BM_UpdateHooks(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("Spinner");
        go->AddComponent<Spinner>();
        go->AddComponent<Idle>();  // no hooks: must cost nothing per frame
    }
    engine.Frame(0.02f);
    for (auto _ : state) engine.Frame(0.016f);
    state.counters["ns_per_hook"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.Reset();
}
BENCHMARK(BM_UpdateHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Routines(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Loop());
    }
    engine.Frame(0.02f);
    for (auto _ : state) engine.Frame(0.016f);
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.Reset();
}
BENCHMARK(BM_Routines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A component with as many registered fields as a game enemy has, of which a template sets a few.
class ManyFieldsBehaviour : public engine::Component {
public:
    void OnEnable() override { ++m_Enables; }
    float m_Speed = 0;
    int m_Count = 0;
    std::string m_Label;
    engine::Handle<engine::GameObject> m_Target;
    int m_Enables = 0;
};

class PlainPartBehaviour : public engine::Component {
public:
    void Awake() override { m_Woken = true; }
    bool m_Woken = false;
    float m_Weight = 0;
};

void RegisterBenchTypes() {
    auto many = engine::RegisterComponent<ManyFieldsBehaviour>("BenchManyFieldsBehaviour");
    // The lookups by name walk the registered fields: give the type a game enemy's share of them.
    for (int i = 0; i < 40; ++i) many.Field("m_Unused" + std::to_string(i), &ManyFieldsBehaviour::m_Count);
    many.Field("m_Speed", &ManyFieldsBehaviour::m_Speed)
        .Field("m_Label", &ManyFieldsBehaviour::m_Label)
        .Field("m_Target", &ManyFieldsBehaviour::m_Target);
    engine::RegisterComponent<PlainPartBehaviour>("BenchPlainPartBehaviour")
        .Field("m_Weight", &PlainPartBehaviour::m_Weight);
}

// A root with the many-field component and four parts, each with two components.
std::shared_ptr<engine::ObjectTemplate> EnemyLikeTemplate() {
    RegisterBenchTypes();
    nlohmann::json part = {{"name", "Part"},
                           {"position", {1, 2}},
                           {"components",
                            {{{"type", "BenchPlainPartBehaviour"}, {"fields", {{"m_Weight", 2.5}}}},
                             {{"type", "BenchManyFieldsBehaviour"}, {"fields", {{"m_Speed", 1}}}}}}};
    nlohmann::json root = {
        {"name", "BenchEnemyTemplate"},
        {"components",
         {{{"type", "BenchManyFieldsBehaviour"},
           {"fields", {{"m_Speed", 3}, {"m_Label", "a label longer than the short-string buffer"},
                       {"m_Target", "Part"}}}}}},
        {"children", {part, part, part, part}}};
    return engine::ObjectTemplate::FromJson(root, "bench");
}

void BM_InstantiateTemplate(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    auto source = EnemyLikeTemplate();
    for (auto _ : state) {
        engine::GameObject* object = engine::Instantiate(source);
        benchmark::DoNotOptimize(object);
        engine::Engine::Instance().DestroyImmediate(object);
    }
    state.counters["time_per_instance"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.Reset();
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// Prefill then clear: every instance is built, woken, enabled, disabled and parked.
void BM_PoolPrefill(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    auto source = EnemyLikeTemplate();
    engine::ObjectPool& pools = engine::ObjectPool::Instance();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        pools.Register(source, count);
        state.PauseTiming();
        pools.Clear();
        engine.FlushDestroys();
        state.ResumeTiming();
    }
    state.counters["time_per_instance"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    pools.Clear();
    engine.Reset();
}
BENCHMARK(BM_PoolPrefill)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
