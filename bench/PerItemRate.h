#pragma once
// The counter most benchmarks here report: the time of one item (a hook, a routine, a tween) out of the
// `perIteration` items each iteration handles.
#include <benchmark/benchmark.h>

inline benchmark::Counter PerItemRate(const benchmark::State& state, int perIteration) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * perIteration,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
