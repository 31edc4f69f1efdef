#include "game/presentation/SoundBank.hpp"

#include <benchmark/benchmark.h>

// The bank's clips, each made the first time it is heard; the music is streamed, so it is left out.
static void BM_SynthesizeWholeBank(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& name : game::SoundBank::names())
            if (!game::SoundBank::clip(name)->isStreamed()) benchmark::DoNotOptimize(game::SoundBank::synthesize(name));
}
BENCHMARK(BM_SynthesizeWholeBank)->Unit(benchmark::kMillisecond);

// The menu's whole piece (85 s) at once: its cost per second of music is what a frame pays to keep the
// stream written ahead (a sixtieth of a second of it).
static void BM_SynthesizeMenuMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundBank::synthesize("menuMusic"));
}
BENCHMARK(BM_SynthesizeMenuMusic)->Unit(benchmark::kMillisecond);
