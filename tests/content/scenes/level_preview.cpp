// Pictures of the level scene's moments (mission panel, play, the hook button, complete,
// failed) for looking at while tuning, not checks: the tests are disabled and run by hand.
//
//   level_scene_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/level-preview).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

class LevelPreview : public LevelSceneTest {
 protected:
  LevelPreview() {
    const char* dir = std::getenv("HITCHYARD_PREVIEW_DIR");
    folder = dir ? dir : "/tmp/level-preview";
    std::filesystem::create_directories(folder);
    if (font) rt.provide<hy::TextMetrics>(font);
  }
  void shoot(const std::string& name, int width = 1280, int height = 720) {
    screen = {width, height};
    hy::OffscreenRenderer out(width, height, font);
    hy::DrawSource* sources[] = {&ui};
    const hy::Bitmap frame = out.render(rt, sources);
    const std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(hy::savePng(frame, path)) << path;
    screen = {1280, 720};
  }

  hy::Font* font = hy::Font::shared();
  std::filesystem::path folder;
};

TEST_F(LevelPreview, DISABLED_ParkingLevel) {
  startLevel(1);
  driver.advance(0.6);
  shoot("level1-mission");
  shoot("level1-mission-wide", 2400, 1080);
  tap("PlayButton");
  driver.advance(1.5);
  shoot("level1-play");
  shoot("level1-play-wide", 2400, 1080);
  controller()->hitToProb();
  driver.step(3);
  shoot("level1-hit");
  parkTractor();
  driver.advance(4.1 + 0.3 + 2.7);
  shoot("level1-complete");
  shoot("level1-complete-wide", 2400, 1080);
}

TEST_F(LevelPreview, DISABLED_TowingLevel) {
  ads.rewardedReady = true;
  startLevel(4, 2);
  driver.advance(0.6);
  shoot("level4-mission");
  tap("PlayButton");
  driver.advance(1.0);
  vehicle::Trailer& trolley = *trolleys()[0];
  const hy::Transform& t = trolley.transform();
  const hy::Vec2 ring = t.transformPoint(trolley.hitchPoint);
  teleport(tractor(), ring + t.up() * 0.1f - hy::rotated(vehicle().hitchPoint, t.rotation()),
           t.rotation());
  driver.advance(0.5);
  shoot("level4-hook");
  tap("HookButton");
  driver.advance(1.0);
  shoot("level4-towing");
  for (int i = 0; i < 6; ++i)
    controller()->hitToProb();
  driver.step(2);
  shoot("level4-failed");
  shoot("level4-failed-wide", 2400, 1080);
}

}  // namespace
}  // namespace content::test
