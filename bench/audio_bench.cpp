// Sound: synthesising every clip at start-up, and the effects request the game makes most.
#include <benchmark/benchmark.h>

#include <string>

#include "content/sounds/sound_bank.h"
#include "content/sounds/sound_recipes.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/audio/SoundManager.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : content::sounds::clipNames())
      benchmark::DoNotOptimize(content::sounds::synthesise(name, 44100));
  }
  state.SetLabel(std::to_string(content::sounds::clipNames().size()) + " clips at 44100 Hz");
}
BENCHMARK(BM_SynthesiseAllClips)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

namespace {

/// One effect request while 30 effects sources are busy: the scan passes all 30 and plays on
/// the 31st (stopped again each time, so the channel does not grow).
void BM_PlaySoundSFXWith30BusySources(benchmark::State& state) {
  game::SoundManager::instance = nullptr;
  hy::Runtime runtime;
  hy::AudioSystem audio;
  runtime.addSystem(audio);
  auto& manager = runtime.createObject("Sound").addComponent<game::SoundManager>();
  manager.SFX_spounds = content::sounds::catalogue();
  runtime.frame(1 / 60.f);
  const hy::ClipPtr busy = content::sounds::clip("DefaultMainMenuSound");
  for (int i = 0; i < 30; ++i)
    manager.PlaySoundSFX(busy);
  const hy::ClipPtr click = manager.SFX_spounds->ButtonClip;
  for (auto _ : state) {
    manager.PlaySoundSFX(click);
    manager.audioSourcesSFX.back()->stop();
  }
  state.counters["sources"] = static_cast<double>(manager.audioSourcesSFX.size());
  game::SoundManager::instance = nullptr;
}
BENCHMARK(BM_PlaySoundSFXWith30BusySources)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
