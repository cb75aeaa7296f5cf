// Pictures of the consent screen and the main menu at a 16:9 and a wide phone screen, for
// looking at while tuning, not checks: the tests are disabled and run by hand.
//
//   main_menu_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/front-preview).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "tests/content/scenes/front_fixture.h"

namespace content::test {
namespace {

class FrontPreview : public FrontSceneTest {
 protected:
  FrontPreview() {
    const char* dir = std::getenv("HITCHYARD_PREVIEW_DIR");
    folder = dir ? dir : "/tmp/front-preview";
    std::filesystem::create_directories(folder);
    if (font) rt.provide<hy::TextMetrics>(font);
  }
  /// The frame at 1280x720 and at 2400x1080.
  void shoot(const std::string& name) {
    for (const auto& [suffix, w, h] : {std::tuple{"", 1280, 720}, {"-wide", 2400, 1080}}) {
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

TEST_F(FrontPreview, DISABLED_ConsentAndMenu) {
  open("Consent");
  shoot("consent-question");
  tap("ConsentYesButton");
  shoot("consent-starting");
  driver.advance(7.2);
  shoot("menu");
  driver.advance(3);
  tap("ExitButton");
  shoot("menu-exit");
  tap("ExitNoButton");
  tap("PrivacyButton");
  shoot("menu-privacy");
}

}  // namespace
}  // namespace content::test
