// Cost of a frame of tweens as a fight has them: casings that fade out in a sequence ending with a
// callback, each sprite on an object of its own (so every tween also tests that its object lives), and
// plain single moves of transforms.
#include <functional>

#include <benchmark/benchmark.h>

#include "PerItemRate.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace {

// Long enough that no tween ends while the benchmark runs.
constexpr float kLongSeconds = 1.0e6f;

// Times the manager's frames over `count` tweens, each made by `make` on an object of its own.
void TimeUpdates(benchmark::State& state, const std::function<void(engine::GameObject&, int)>& make) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    auto& tweens = engine::TweenManager::Instance();
    tweens.KillAll();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) make(*engine::GameObject::Create("Tweened"), i);
    tweens.Update(0.016f, 0.016f);
    for (auto _ : state) tweens.Update(0.016f, 0.016f);
    state.counters["ns_per_tween"] = PerItemRate(state, count);
    tweens.KillAll();
    engine.Reset();
}

void BM_FadeSequences(benchmark::State& state) {
    int finished = 0;
    TimeUpdates(state, [&finished](engine::GameObject& casing, int i) {
        auto* sprite = casing.AddComponent<engine::SpriteRenderer>();
        auto sequence = engine::Sequence::Create();
        sequence->Append(engine::DOFade(*sprite, 0, kLongSeconds));
        sequence->AppendCallback([&finished] { ++finished; });
        sequence->SetId(i);
    });
    benchmark::DoNotOptimize(finished);
}
BENCHMARK(BM_FadeSequences)->Arg(16)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Moves(benchmark::State& state) {
    TimeUpdates(state, [](engine::GameObject& mover, int) {
        engine::DOMoveX(*mover.GetTransform(), 10.0f, kLongSeconds)->SetEase(engine::Ease::InOutQuad);
    });
}
BENCHMARK(BM_Moves)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
