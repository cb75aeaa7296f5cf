// Sound: synthesising every clip at start-up, and the effects request the game makes most.
#include <benchmark/benchmark.h>

#include "content/sounds/sound_bank.h"
#include "content/sounds/sound_recipes.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : content::sounds::clipNames())
      benchmark::DoNotOptimize(content::sounds::synthesise(name, 44100));
  }
  state.SetLabel("12 clips at 44100 Hz");
}
BENCHMARK(BM_SynthesiseAllClips)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
