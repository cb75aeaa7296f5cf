// Renders each level screen over a small yard, with the texts the game sets, to PNG files at a
// 16:9 and a 20:9 phone size, to look at while tuning the layout. Not a test: run it by hand,
// then open the pictures.
//
//   screens_preview [folder]      (default /tmp/screens)
#include <cstdio>
#include <filesystem>
#include <functional>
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
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "vehicle/OnScreenControls.h"

namespace {

using content::LevelScreens;

/// The texts and states the level sets before it shows its screens.
void fillLikeTheGame(LevelScreens& s) {
  s.objectiveLeveText->text = "LEVEL 1 - 1";
  s.ObjectiveText->text = "Park the tractor in the green bay.";
  s.dialogueTxt->text = "Drive to the green bay and park inside it.";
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
  s.Stars[0]->setActive(true);
  s.Stars[1]->setActive(true);
  s.NextBtn->setActive(true);
  s.HomBtn->setActive(true);
}

struct Shot {
  const char* name;
  std::function<void(LevelScreens&)> show;
  bool drivingControls;
};

bool render(const std::string& folder, const Shot& shot, int width, int height) {
  hy::Runtime rt;
  hy::Screen screen{width, height};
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
  if (shot.drivingControls) vehicle::buildOnScreenControls(rt, 0);
  fillLikeTheGame(s);
  shot.show(s);
  hy::HeadlessDriver(rt).advance(0.5);  // every card fully open

  hy::OffscreenRenderer out(width, height, hy::Font::shared());
  if (!out.ok()) return false;
  hy::DrawSource* sources[] = {&ui};
  const std::string path = folder + "/" + shot.name + "_" + std::to_string(width) + "x" +
                           std::to_string(height) + ".png";
  const bool ok = hy::savePng(out.render(rt, sources), path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/screens";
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
  for (const Shot& shot : shots)
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}})
      ok &= render(folder, shot, w, h);
  return ok ? 0 : 1;
}
