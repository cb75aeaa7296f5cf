// Pictures of the mode and level selection screens at a 16:9 and a wide phone size, for looking
// at while tuning, not checks: the tests are disabled and run by hand.
//
//   level_selection_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/selection-preview).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "tests/content/scenes/selection_fixture.h"

namespace content::test {
namespace {

class SelectionPreview : public SelectionSceneTest {
 protected:
  SelectionPreview() {
    const char* dir = std::getenv("HITCHYARD_PREVIEW_DIR");
    folder = dir ? dir : "/tmp/selection-preview";
    std::filesystem::create_directories(folder);
    if (font) rt.provide<hy::TextMetrics>(font);
  }
  void shoot(const std::string& name) {
    for (auto [w, h, suffix] : {std::tuple{1280, 720, ""}, std::tuple{2400, 1080, "-wide"}}) {
      screen = {w, h};
      hy::OffscreenRenderer out(w, h, font);
      hy::DrawSource* sources[] = {&ui};
      const hy::Bitmap frame = out.render(rt, sources);
      const std::string path = (folder / (name + suffix + ".png")).string();
      EXPECT_TRUE(hy::savePng(frame, path)) << path;
    }
    screen = {1280, 720};
  }

  hy::Font* font = hy::Font::shared();
  std::filesystem::path folder;
};

TEST_F(SelectionPreview, DISABLED_ModeSelection) {
  completed(0, {3, 3, 3, 3, 3});
  completed(1, {3, 2});  // 20 stars: modes 0 to 2 open
  open("ModeSelection");
  shoot("modes");
  tap("ModeLock3");
  shoot("modes-locked");
}

TEST_F(SelectionPreview, DISABLED_LevelSelection) {
  completed(0, {3, 2, 1});
  store.setInt("StarsCount", 6);
  open("LevelSelection");
  shoot("levels");
  tap("Level5");
  tap("WatchVideoButton");
  shoot("levels-locked");
  tap("LockCloseButton");
  tap("Level2");
  driver.advance(1.5);
  shoot("levels-loading");
}

}  // namespace
}  // namespace content::test
