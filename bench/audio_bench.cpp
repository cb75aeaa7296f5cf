// Sound: synthesising every clip at start-up (and each alone), the effects request the game makes
// most, and mixing a level's voices.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "content/sounds/sound_bank.h"
#include "content/sounds/sound_recipes.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/capture_backend.h"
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

/// Each clip alone: a start without threads makes one of these in a frame of its warm-up, so the
/// longest is the longest frame it adds.
void BM_SynthesiseOneClip(benchmark::State& state) {
  const std::string& name = content::sounds::clipNames()[static_cast<size_t>(state.range(0))];
  for (auto _ : state)
    benchmark::DoNotOptimize(content::sounds::synthesiseSamples(name, 44100));
  state.SetLabel(name);
}
BENCHMARK(BM_SynthesiseOneClip)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (size_t i = 0; i < content::sounds::clipNames().size(); ++i)
        b->Arg(static_cast<int64_t>(i));
    })
    ->Unit(benchmark::kMillisecond);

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

namespace {

/// One second of a level's sound mixed by the capture backend, which is also the speakers' work
/// per voice: the two music loops, the engine's two loops and four effects, through the master
/// stage.
void BM_CaptureOneSecondOfEightVoices(benchmark::State& state) {
  const std::vector<std::pair<const char*, bool>> clips = {
      {"GamePlaySound", true}, {"DefaultMainMenuSound", true}, {"EngineIdle", true},
      {"EngineHigh", true},    {"jointSound", false},          {"parkSound", false},
      {"StarSound", false},    {"LevelCompleteSound", false}};
  std::vector<hy::AudioVoice> voices;
  for (const auto& [name, loop] : clips) {
    hy::AudioVoice v;
    v.id = voices.size() + 1;
    v.clip = content::sounds::clip(name);
    v.clip->samples();
    v.loop = loop;
    v.volume = 0.8f;
    voices.push_back(v);
  }
  for (auto _ : state) {
    hy::CaptureBackend capture(44100, 1 / 60.0);
    for (int frame = 0; frame < 60; ++frame)
      capture.mirror(voices);
    benchmark::DoNotOptimize(capture.samples().data());
  }
  state.SetLabel("60 frames, 44100 Hz");
}
BENCHMARK(BM_CaptureOneSecondOfEightVoices)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
