// Renders each level screen over a small yard, with the texts the game sets, to PNG files at
// every screen shape the layouts are made for (4:3 to 21:9), the banner strip in orange and the
// screen's unusable edges in grey, to look at while tuning the layout. Not a test: run it by hand,
// then open the pictures.
//
//   screens_preview [folder]      (default /tmp/screens)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "content/art/ground_art.h"
#include "content/art/tractor_art.h"
#include "content/art/ui_art.h"
#include "content/screens/level_screens.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "services/ads/banner_strip.h"
#include "tests/content/screens/layout_check.h"
#include "vehicle/ControlsLayout.h"
#include "vehicle/OnScreenControls.h"

namespace {

using content::LevelScreens;

/// The texts and states the level sets before it shows its screens.
void fillLikeTheGame(LevelScreens& s) {
  // Each panel has its own text objects, so the same time is set in several places. The panels are
  // still hidden here; the shot's own `show` turns one on afterwards.
  s.objectiveLeveText->text = "LEVEL 1 - 1";
  s.ObjectiveText->text = "Park the tractor in the green bay.";
  s.dialogueTxt->text = "Drive to the green bay and park inside it.";
  // The lowest star shows a blank where the other two show a time.
  for (hy::Text* t : {s.OneStarTime, s.LC_OneStarTime})
    t->text = " ";
  for (hy::Text* t : {s.TwoStarTime, s.LC_TwoStarTime})
    t->text = "45 sec";
  for (hy::Text* t : {s.ThreeStarTime, s.LC_ThreeStarTime})
    t->text = "30 sec";
  s.TimeText->text = "00:43";
  s.PauseScore->text = "00:43";
  s.completedScoreText->text = "00:43";
  s.Time->text = "00:43:250";
  s.Coins->text = "250";
  s.HealthBar->setFillAmount(0.6f);
  s.TractorImage->picture = content::art::tractorIcon(0);
  // Two stars agree with the times above: 43 s is within the 45 s for two stars but not the 30 s
  // for three.
  s.Stars[0]->setActive(true);
  s.Stars[1]->setActive(true);
  s.NextBtn->setActive(true);
  s.HomBtn->setActive(true);
}

// One picture per screen shape: `name` begins the file name, `show` turns on the panel, and
// `drivingControls` adds the vehicle's on-screen controls to the scene.
struct Shot {
  const char* name;
  std::function<void(LevelScreens&)> show;
  bool drivingControls;
};

/// The banner strip in orange and the insets in grey over `frame`.
void markUnusable(hy::Bitmap& frame, const hy::Screen& screen) {
  // `frame` must be exactly `screen.width` by `screen.height`, because the pixel index below is
  // worked out from the screen's size and not from the bitmap's.
  const hy::Rect banner = services::bannerStripRect(screen);
  const int w = screen.width;
  const int h = screen.height;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Screen y counts up from the bottom, so `safe.bottom` guards the low rows. With a width of
      // 100 and a right inset of 10, columns 90 to 99 are marked.
      const bool inset = x < screen.safe.left || x >= w - screen.safe.right ||
                         y < screen.safe.bottom || y >= h - screen.safe.top;
      const bool strip = banner.contains({static_cast<float>(x), static_cast<float>(y)});
      if (!inset && !strip) continue;
      // Bitmap rows run from the top down, four bytes to a pixel, so y is turned over: with a
      // height of 720, y = 0 is row 719.
      uint8_t* p = &frame.rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) +
                                static_cast<size_t>(x)) *
                               4];
      // Where the strip and an inset overlap, the strip's orange wins.
      const int tint[3] = {strip ? 255 : 90, strip ? 140 : 90, strip ? 0 : 90};
      // One part picture to two parts tint, so what lies underneath stays visible: a white channel
      // under grey becomes (255 + 180) / 3 = 145. The result can't pass 255, and alpha is left
      // alone.
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>((p[c] + tint[c] * 2) / 3);
    }
  }
}

bool render(const std::string& folder, const Shot& shot, const hy::Screen& shape,
            const std::string& shapeName) {
  // Each picture gets a runtime of its own, so no panel, text or animation carries over from the
  // one before.
  hy::Runtime rt;
  // The runtime takes a pointer to the screen, so it gets a local copy that lives as long as the
  // picture is being made.
  hy::Screen screen = shape;
  rt.provide<hy::Screen>(&screen);
  rt.provide<hy::TextMetrics>(hy::Font::shared());
  hy::Input input;
  rt.addSystem(input);
  rt.provide<hy::Input>(&input);
  hy::UiSystem ui(rt, &input);

  content::art::buildGround(rt, nullptr, {{-40, -25}, {40, 25}}, 7);
  content::art::buildTrack(rt, nullptr, {{-40, -2}, {-6, -1}, {6, 3}, {40, 3}}, 4.5f);
  hy::GameObject& tractor = rt.createObject("Tractor");
  tractor.transform().setPositionAndRotation({0, 0.5f}, -80);
  content::art::buildTractorArt(rt, tractor,
                                content::art::TractorStyle::forModel(content::art::kStarter));
  hy::GameObject& cam = rt.createObject("Camera");
  cam.setTag("MainCamera");
  cam.addComponent<hy::Camera>().orthographicSize = 9;

  LevelScreens s = content::buildLevelScreens(rt);
  if (shot.drivingControls) {
    vehicle::OnScreenControls drive = vehicle::buildOnScreenControls(rt, 0);
    // The controls avoid the same rectangle that markUnusable paints, so a control that fails to
    // keep clear shows up under the orange.
    drive.layout->keepClear = [](const hy::Screen& shown) {
      return std::optional<hy::Rect>(services::bannerStripRect(shown));
    };
    drive.hookButton->gameObject().setActive(true);
  }
  // Texts and stars go in before the panel is shown, the order the game uses.
  fillLikeTheGame(s);
  shot.show(s);
  hy::HeadlessDriver(rt).advance(0.5);  // every card fully open

  hy::OffscreenRenderer out(screen, hy::Font::shared());
  // Without a working renderer nothing is printed for this picture; only the exit code tells.
  if (!out.ok()) return false;
  hy::DrawSource* sources[] = {&ui};
  const std::string path = folder + "/" + shot.name + "_" + shapeName + ".png";
  hy::Bitmap frame = out.render(rt, sources);
  // The marks are painted on the finished pixels, so they lie over the interface and not behind
  // it.
  markUnusable(frame, screen);
  const bool ok = hy::savePng(frame, path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/screens";
  // An existing folder is fine, but one that can't be made throws here, before any picture is
  // drawn.
  std::filesystem::create_directories(folder);
  const Shot shots[] = {
      {"mission", [](LevelScreens& s) { s.statmentPanel->setActive(true); }, false},
      {"gameplay", [](LevelScreens& s) { s.gamePlay->setActive(true); }, true},
      {"paused", [](LevelScreens& s) { s.gamePaused->setActive(true); }, false},
      {"complete", [](LevelScreens& s) { s.levelCompleted->setActive(true); }, false},
      {"failed", [](LevelScreens& s) { s.levelFailed->setActive(true); }, false},
      {"rate_us", [](LevelScreens& s) { s.RateUsPanel->setActive(true); }, false},
      {"settings", [](LevelScreens& s) { s.settingPanel->setActive(true); }, false},
  };
  bool ok = true;
  for (const Shot& shot : shots) {
    for (const content::test::LayoutShape& shape : content::test::layoutShapes()) {
      std::string name = shape.name;
      // A shape named "16:9" gives a file such as mission_16x9.png, since a colon isn't allowed in
      // file names everywhere.
      std::replace(name.begin(), name.end(), ':', 'x');
      // `&=` still calls render after a failure, so one bad picture doesn't stop the rest.
      ok &= render(folder, shot, shape.screen, name);
    }
  }
  return ok ? 0 : 1;
}
