// A drawn frame of a level in play (update and the software renderer at 1280x720), without a
// ghost (ghost:0), with one replaying beside the player, its trolley in tow (ghost:1), and with
// that one hidden by the GHOST switch (ghost:2): what the ghost costs, and how much of it is the
// drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/levels/embedded_levels.h"
#include "content/levels/level_fingerprint.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/build_list.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/draw_source.h"
#include "engine/render/font.h"
#include "engine/render/frame_painter.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/scene_collector.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/core/GameConstants.h"
#include "game/ghost/GhostRun.h"
#include "game/ghost/GhostShelf.h"
#include "game/ghost/GhostSwitch.h"
#include "game/level/TrailerAttachPoint.h"
#include "game/level/UINController.h"

namespace {

constexpr int kGhostMode = 1;
constexpr int kGhostLevel = 1;

/// Five minutes of circling beside the tractor's start with the trolley in tow, so the ghost is
/// on the screen for every frame measured.
game::GhostRun circlingGhost() {
  game::GhostRun run;
  run.mode = kGhostMode;
  run.level = kGhostLevel;
  run.fingerprint = content::levels::levelFingerprints(
      content::levels::embeddedModeFile(kGhostMode))[kGhostLevel - 1];
  run.seconds = 300;
  for (std::size_t i = 0; i < game::GhostRun::kMaxFrames; ++i) {
    const float a = static_cast<float>(i) * game::GhostRun::kStep * 0.5f;
    game::GhostFrame f;
    f.tractor = {{-14 + 5 * std::cos(a), -6 + 5 * std::sin(a)}, a * 57.3f};
    f.steer = 20;
    f.hitched = true;
    f.trolley = {{-14 + 5 * std::cos(a - 0.9f), -6 + 5 * std::sin(a - 0.9f)}, a * 57.3f - 50};
    run.frames.push_back(f);
  }
  return run;
}

/// The level loaded as the game loads it with a data folder of its own, PLAY pressed.
struct GhostLevel {
  explicit GhostLevel(bool ghost) {
    game::GameConstants::ResetToInitialValues();
    game::UINController::ResetStatics();
    game::TrailerAttachPoint::ResetStatics();
    game::GhostSwitch::ResetStatics();
    game::GameConstants::currentLevel = kGhostLevel;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (ghost) game::GhostShelf(folder).save(circlingGhost());
    store.setInt("SelectedMode", kGhostMode);
    rt.provide<hy::Screen>(&screen);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.loadSceneNow(*rt.buildList().indexOf(content::LevelScene::kSceneNames[kGhostMode]));
    driver.step(40);
    if (game::UINController* c = game::UINController::instance.get()) c->OnPlayClick();
    driver.step(1);
  }
  ~GhostLevel() {
    rt.removeSystem(input);
    hy::Log::setSink(previousSink);
    std::filesystem::remove_all(folder);
  }

  hy::Log::Sink previousSink = hy::Log::setSink([](const hy::LogLine& line) {
    if (line.level != hy::LogLevel::Info) std::fprintf(stderr, "%s\n", line.text.c_str());
  });
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("hy-ghost-bench-" + std::to_string(::getpid()));
  hy::PrefStore store = hy::PrefStore::open(folder);
  hy::Font* font = hy::Font::shared();
  hy::OffscreenRenderer out{1280, 720, font};
  hy::Screen screen = out.screen();
  hy::Input input;
  hy::Runtime rt{content::gameBuildList()};
  hy::PhysicsSystem physics{rt};
  hy::HeadlessDriver driver{rt};
  hy::UiSystem ui{rt, &input};
  hy::PrefPersistence persistence{rt, store};
};

void BM_LevelFrameWithGhost(benchmark::State& state) {
  GhostLevel level(state.range(0) != 0);
  game::GhostSwitch::shown = state.range(0) != 2;
  hy::DrawSource* sources[] = {&level.ui};
  hy::DrawList list;
  hy::FramePainter painter;
  for (auto _ : state) {
    level.driver.step();
    const hy::Color background = hy::composeFrame(level.rt, sources, list);
    painter.paint(level.out.renderer(), list, background, level.font, level.screen);
    if (level.font) level.font->endFrame();
  }
  state.counters["triangles"] = static_cast<double>(painter.trianglesDrawn());
  game::GhostSwitch::ResetStatics();
}
BENCHMARK(BM_LevelFrameWithGhost)
    ->ArgName("ghost")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
