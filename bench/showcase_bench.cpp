// The cost of one frame of the showcase, the drive yard, level selection and a level in play at
// 1280x720 with SDL's software renderer: the scene, its effects and its UI composed into a draw
// list and drawn offscreen (no PNG writing); a level's headless frame, with nothing drawn; and
// building the level selection screen.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"

#include "content/scenes/LevelSelection.h"
#include "content/scenes/Showcase.h"
#include "content/scenes/build_list.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/draw_source.h"
#include "engine/render/font.h"
#include "engine/render/frame_painter.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/scene_collector.h"
#include "engine/ui/ui_system.h"
#include "game/core/GameConstants.h"
#include "game/level/UINController.h"

namespace {

/// A scene loaded as the game loads it (physics, input, UI) on a 1280x720 offscreen canvas,
/// stepped `settleFrames` so it looks as its screenshot does.
struct SceneFrame {
  SceneFrame(const char* scene, int settleFrames) {
    rt.provide<hy::Screen>(&screen);
    if (font) rt.provide<hy::TextMetrics>(font);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.loadSceneNow(*rt.buildList().indexOf(scene));
    driver.step(settleFrames);
  }
  ~SceneFrame() { rt.removeSystem(input); }
  /// What RenderSystem does each frame, less the present: compose, tessellate, draw.
  void draw() {
    hy::DrawSource* sources[] = {&ui};
    const hy::Color background = hy::composeFrame(rt, sources, list);
    painter.paint(out.renderer(), list, background, font, screen);
    if (font) font->endFrame();
  }

  hy::Font* font = hy::Font::shared();
  hy::OffscreenRenderer out{1280, 720, font};
  hy::Screen screen = out.screen();
  hy::Input input;
  hy::Runtime rt{content::gameBuildList()};
  hy::PhysicsSystem physics{rt};
  hy::HeadlessDriver driver{rt};
  hy::UiSystem ui{rt, &input};
  hy::DrawList list;
  hy::FramePainter painter;
};

/// The showcase as its screenshot: confetti in the air, the arrow placed.
SceneFrame showcase() {
  return {content::Showcase::kSceneName, 90};
}

void BM_ShowcaseDrawSoftware1280x720(benchmark::State& state) {
  SceneFrame f = showcase();
  f.draw();  // texts cached
  for (auto _ : state)
    f.draw();
  state.counters["triangles"] = static_cast<double>(f.painter.trianglesDrawn());
  state.counters["items"] = static_cast<double>(f.list.size());
}
BENCHMARK(BM_ShowcaseDrawSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// The whole frame: the runtime's update (particles, glow, indicator) and then the drawing.
void BM_ShowcaseFrameSoftware1280x720(benchmark::State& state) {
  SceneFrame f = showcase();
  f.draw();
  for (auto _ : state) {
    f.driver.step(1);
    f.draw();
  }
}
BENCHMARK(BM_ShowcaseFrameSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// The drive yard (follow camera at size 9, on-screen controls) with the camera settled.
SceneFrame driveTest() {
  return {"DriveTest", 10};
}

void BM_DriveTestDrawSoftware1280x720(benchmark::State& state) {
  SceneFrame f = driveTest();
  f.draw();
  for (auto _ : state)
    f.draw();
  state.counters["triangles"] = static_cast<double>(f.painter.trianglesDrawn());
  state.counters["items"] = static_cast<double>(f.list.size());
}
BENCHMARK(BM_DriveTestDrawSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// Driving: the tractor accelerates and the follow camera pans, so the still layer's tiles
/// come into view as it goes; each iteration is a whole frame (update, physics, drawing).
void BM_DriveTestDrivingFrameSoftware1280x720(benchmark::State& state) {
  SceneFrame f = driveTest();
  f.input.feedKey(hy::Key::Up, true);
  f.draw();
  int frames = 0;
  for (auto _ : state) {
    f.driver.step(1);
    f.draw();
    if (++frames == 240) {  // turn back before the fence: reverse for a while
      state.PauseTiming();
      f.input.feedKey(hy::Key::Up, false);
      f.input.feedKey(hy::Key::Down, true);
      state.ResumeTiming();
    }
  }
  state.counters["tilesKept"] = static_cast<double>(f.painter.tilesKept());
}
BENCHMARK(BM_DriveTestDrivingFrameSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

/// Level 1 (the first level a run plays) with the mission panel up after 0.5 s.
SceneFrame levelOne() {
  game::GameConstants::ResetToInitialValues();  // a level failed by an earlier run stays failed
  return {"1.TractorParking", 40};
}

/// PLAY pressed and the camera's glide from the whole route down to the tractor over (it draws
/// the yard afresh while the zoom changes, for 0.8 s): the tractor drives up the yard and back
/// with the follow camera, the timer and the off-screen arrow running.
void play(SceneFrame& f) {
  if (game::UINController* c = game::UINController::instance.get()) c->OnPlayClick();
  f.driver.step(60);
}

/// Drives the tractor up the track from its start and back, between 2 and 12 m east of it, so
/// it keeps moving and stays clear of the pond, the animals and the fences.
class Shuttle {
 public:
  explicit Shuttle(SceneFrame& f)
      : f_(f), tractor_(placed()), startX_(tractor_.transform().position().x) {}
  void step() {
    const float x = tractor_.transform().position().x - startX_;
    if (forward_ && x > 12) forward_ = false;
    if (!forward_ && x < 2) forward_ = true;
    f_.input.feedKey(hy::Key::Up, forward_);
    f_.input.feedKey(hy::Key::Down, !forward_);
  }

 private:
  static hy::GameObject& placed() {
    const game::UINController& c = *game::UINController::instance;
    return *c.Tractors[static_cast<size_t>(c.getTractorId())];
  }
  SceneFrame& f_;
  hy::GameObject& tractor_;
  float startX_;
  bool forward_ = true;
};

/// The level in play drawn again without moving: the cost of the picture alone.
void BM_LevelPlayingDrawSoftware1280x720(benchmark::State& state) {
  SceneFrame f = levelOne();
  play(f);
  f.draw();
  for (auto _ : state)
    f.draw();
  state.counters["triangles"] = static_cast<double>(f.painter.trianglesDrawn());
  state.counters["items"] = static_cast<double>(f.list.size());
}
BENCHMARK(BM_LevelPlayingDrawSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

/// One headless frame of the level in play: the game's components, the driving and the physics
/// step, with nothing drawn (as tests and the autopilot run it).
void BM_LevelPlayingFrameHeadless(benchmark::State& state) {
  SceneFrame f = levelOne();
  play(f);
  Shuttle shuttle(f);
  for (auto _ : state) {
    shuttle.step();
    f.driver.step(1);
  }
  // Still in play at the end: no failure froze the level part-way.
  state.counters["inPlay"] = f.rt.time().timeScale() > 0 ? 1 : 0;
}
BENCHMARK(BM_LevelPlayingFrameHeadless)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

/// The same frame drawn with the software renderer at 1280x720: yard, tractor, HUD, controls.
void BM_LevelPlayingFrameSoftware1280x720(benchmark::State& state) {
  SceneFrame f = levelOne();
  play(f);
  f.draw();
  Shuttle shuttle(f);
  double tilesDrawn = 0;
  for (auto _ : state) {
    shuttle.step();
    f.driver.step(1);
    f.draw();
    tilesDrawn += f.painter.tilesDrawn();
  }
  state.counters["tilesDrawnPerFrame"] = tilesDrawn / static_cast<double>(state.iterations());
  state.counters["inPlay"] = f.rt.time().timeScale() > 0 ? 1 : 0;
}
BENCHMARK(BM_LevelPlayingFrameSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

/// Level selection for mode 0, its five level pictures on the cards, as the player first sees it.
SceneFrame levelSelection() {
  return {content::LevelSelection::kSceneName, 10};
}

void BM_LevelSelectionDrawSoftware1280x720(benchmark::State& state) {
  SceneFrame f = levelSelection();
  f.draw();
  for (auto _ : state)
    f.draw();
  state.counters["triangles"] = static_cast<double>(f.painter.trianglesDrawn());
  state.counters["items"] = static_cast<double>(f.list.size());
}
BENCHMARK(BM_LevelSelectionDrawSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// Building the level selection screen again (what entering it costs, its pictures included)
/// and its first frame drawn.
void BM_LevelSelectionBuildAndFirstFrame(benchmark::State& state) {
  SceneFrame f = levelSelection();
  const int index = *f.rt.buildList().indexOf(content::LevelSelection::kSceneName);
  for (auto _ : state) {
    f.rt.loadSceneNow(index);
    f.driver.step(1);
    f.draw();
  }
}
BENCHMARK(BM_LevelSelectionBuildAndFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
