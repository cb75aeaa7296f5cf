// A whole level driven by the autopilot, headless with nothing drawn: from PLAY to parked, as
// the script driver and the tests run it, for each shipped mode's first and last level (animal
// transport's last one waits for its herd). The counter is game seconds per wall second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "content/autopilot/Autopilot.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/build_list.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/core/GameConstants.h"
#include "game/level/TrailerAttachPoint.h"
#include "game/level/UINController.h"

namespace {

/// Level `level` of mode `mode` loaded as the game loads it, its mission panel up and PLAY
/// pressed.
struct LevelInPlay {
  LevelInPlay(int mode, int level) {
    game::GameConstants::ResetToInitialValues();
    game::UINController::ResetStatics();
    game::TrailerAttachPoint::ResetStatics();
    game::GameConstants::currentLevel = level;
    rt.provide<hy::Screen>(&screen);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.loadSceneNow(*rt.buildList().indexOf(content::LevelScene::kSceneNames[mode]));
    driver.step(40);
    if (game::UINController* c = game::UINController::instance.get()) c->OnPlayClick();
    driver.step(1);
  }
  ~LevelInPlay() {
    rt.removeSystem(input);
    hy::Log::setSink(previousSink);
  }

  /// The level's info lines (every probe entering the bay) would swamp the figures.
  hy::Log::Sink previousSink = hy::Log::setSink([](const hy::LogLine& line) {
    if (line.level != hy::LogLevel::Info) std::fprintf(stderr, "%s\n", line.text.c_str());
  });

  hy::Screen screen{1280, 720};
  hy::Input input;
  hy::Runtime rt{content::gameBuildList()};
  hy::PhysicsSystem physics{rt};
  hy::HeadlessDriver driver{rt};
  hy::UiSystem ui{rt, &input};
};

void BM_AutopilotDrivesLevel(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  double gameSeconds = 0;
  bool parked = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<LevelInPlay>(mode, level);
    state.ResumeTiming();
    const std::string failed = content::driveLevel(f->rt, f->driver);
    state.PauseTiming();
    parked = parked && failed.empty();
    for (content::Autopilot* a : f->rt.findAll<content::Autopilot>())
      gameSeconds += a->seconds();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["gameSecondsPerWallSecond"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["parked"] = parked ? 1 : 0;
}
BENCHMARK(BM_AutopilotDrivesLevel)
    ->ArgNames({"mode", "level"})
    ->Args({0, 1})
    ->Args({0, 5})
    ->Args({1, 1})
    ->Args({1, 5})
    ->Args({2, 1})
    ->Args({2, 5})
    ->Args({3, 1})
    ->Args({3, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
