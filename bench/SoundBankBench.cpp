#include "game/presentation/SoundBank.hpp"

#include <benchmark/benchmark.h>

// The whole bank is synthesized the first time a scene with a sound manager loads.
static void BM_SynthesizeWholeBank(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& name : game::SoundBank::names()) benchmark::DoNotOptimize(game::SoundBank::synthesize(name));
}
BENCHMARK(BM_SynthesizeWholeBank)->Unit(benchmark::kMillisecond);

static void BM_SynthesizeMenuMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundBank::synthesize("menuMusic"));
}
BENCHMARK(BM_SynthesizeMenuMusic)->Unit(benchmark::kMillisecond);
