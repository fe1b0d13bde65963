// Cost of the frame loop: per-frame hooks on many components, and many live routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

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

}  // namespace

BENCHMARK_MAIN();
