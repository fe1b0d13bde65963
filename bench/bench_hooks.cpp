// Cost of the per-frame hook walk when the components lie all over the heap, as they do once a game has
// built and pooled its rooms: objects made between other allocations and enabled in no particular order.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "PerItemRate.h"
#include "engine/core/Engine.h"

namespace {

class Ticker : public engine::Component {
public:
    void Update() override { ++m_Ticks; }
    std::uint64_t m_Ticks = 0;
};

void BM_ScatteredUpdateHooks(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> junkBytes(64, 4096);
    std::vector<std::unique_ptr<char[]>> junk;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        junk.emplace_back(new char[static_cast<size_t>(junkBytes(random))]);
        auto* go = engine::GameObject::Create("Ticker");
        go->AddComponent<Ticker>();
        go->SetActive(false);
        objects.push_back(go);
    }
    std::shuffle(objects.begin(), objects.end(), random);
    for (engine::GameObject* go : objects) go->SetActive(true);
    engine.Frame(0.02f);
    for (auto _ : state) engine.Frame(0.016f);
    state.counters["ns_per_hook"] = PerItemRate(state, count);
    engine.Reset();
}
BENCHMARK(BM_ScatteredUpdateHooks)->Arg(2000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
