// Pictures of the level scene's moments (mission panel, play, the hook button, complete,
// failed, and each level of every mode that is made half-way through the autopilot's drive, and
// a towing level at every screen shape from 4:3 to 21:9 with the banner strip and the screen's
// unusable edges marked) for looking at while tuning, not checks: the tests are disabled and
// run by hand.
//
//   level_scene_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/level-preview).
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "content/autopilot/Autopilot.h"
#include "content/scenes/LevelScene.h"
#include "engine/ui/ui_scale.h"
#include "game/core/GameKeys.h"
#include "game/level/AnimalLoop.h"
#include "tests/content/scenes/level_fixture.h"
#include "tests/content/scenes/scene_preview.h"
#include "vehicle/DrivingControls.h"

namespace content::test {
namespace {

class LevelPreview : public ScenePreview<LevelSceneTest> {
 protected:
  LevelPreview() : ScenePreview("/tmp/level-preview") {}
};

TEST_F(LevelPreview, DISABLED_ParkingLevel) {
  startLevel(1);
  driver.advance(0.6);
  shootAt("level1-mission", 1280, 720);
  tap("PlayButton");
  driver.advance(1.5);
  shootAt("level1-play", 1280, 720);
  controller()->hitToProb();
  driver.step(3);
  shootAt("level1-hit", 1280, 720);
  // Crooked with the rear over the line: the front corners' marks lit, the rear ones dark.
  const hy::Transform& bay = spot().transform();
  teleport(tractor(), bay.position() + hy::rotated({0.3f, -1.6f}, bay.rotation()),
           bay.rotation() + 12);
  driver.advance(2.5);  // the camera glides over
  shootAt("level1-corners", 1280, 720);
  parkTractor();
  driver.advance(4.1 + 0.3 + 2.7);
  shootAt("level1-complete", 1280, 720);
}

TEST_F(LevelPreview, DISABLED_TowingLevel) {
  ads.rewardedReady = true;
  startLevel(4, 2);
  driver.advance(0.6);
  shootAt("level4-mission", 1280, 720);
  tap("PlayButton");
  driver.advance(1.0);
  vehicle::Trailer& trolley = *trolleys()[0];
  const hy::Transform& t = trolley.transform();
  const hy::Vec2 ring = t.transformPoint(trolley.hitchPoint);
  teleport(tractor(), ring + t.up() * 0.1f - hy::rotated(vehicle().hitchPoint, t.rotation()),
           t.rotation());
  driver.advance(0.5);
  shootAt("level4-hook", 1280, 720);
  tap("HookButton");
  driver.advance(1.0);
  shootAt("level4-towing", 1280, 720);
  for (int i = 0; i < 6; ++i)
    controller()->hitToProb();
  driver.step(2);
  shootAt("level4-failed", 1280, 720);
}

/// The towing level at each shape: the mission panel, driving with the wheel and the hook button
/// up, the button form, and the complete panel.
TEST_F(LevelPreview, DISABLED_Shapes) {
  ads.rewardedReady = true;
  startLevel(4, 2);
  driver.advance(0.6);
  shootShapes("shapes/level4-mission");
  tap("PlayButton");
  driver.advance(1.0);
  vehicle::Trailer& trolley = *trolleys()[0];
  const hy::Transform& t = trolley.transform();
  const hy::Vec2 ring = t.transformPoint(trolley.hitchPoint);
  teleport(tractor(), ring + t.up() * 0.1f - hy::rotated(vehicle().hitchPoint, t.rotation()),
           t.rotation());
  driver.advance(0.5);
  shootShapes("shapes/level4-hook");
  vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::Buttons);
  driver.step();
  shootShapes("shapes/level4-buttons");
  tap("HookButton");
  driver.advance(0.5);
  parkTractor();
  for (vehicle::Trailer* trailer : trolleys())
    teleport(trailer->gameObject(), spot().transform().position(), spot().transform().rotation());
  driver.advance(4.1 + 0.3 + 2.7);
  shootShapes("shapes/level4-complete");
}

/// Towing as the player sees it at the narrowest, the common and the widest screen, and
/// left-handed on the narrowest, at 100 % and at the biggest UI size: the autopilot drives the
/// biggest tractor, and the shot is taken a few seconds after the hook.
TEST_F(LevelPreview, DISABLED_TowingAtShapes) {
  for (const auto& [name, leftHanded] :
       {std::pair{"4:3", false}, {"4:3", true}, {"16:9", false}, {"21:9", false}}) {
    for (const auto& [mode, level, uiScale] :
         {std::tuple{0, 4, 1.0f}, std::tuple{2, 3, 1.0f}, std::tuple{0, 4, 1.5f}}) {
      resetStatics();
      vehicle::DrivingControls::setLeftHanded(leftHanded);
      hy::UiScale::set(uiScale);
      screen = layoutShape(name).screen;
      startModeLevel(mode, level, 4);
      driver.advance(0.6);
      tap("PlayButton");
      Autopilot* pilot = Autopilot::engage(rt, nullptr);
      ASSERT_NE(pilot, nullptr);
      const auto towing = [&] {
        for (vehicle::Trailer* t : trolleys())
          if (t->isPinned()) return true;
        return false;
      };
      ASSERT_TRUE(driver.runUntil(towing, 60));
      driver.advance(3);
      std::string tag = name;
      for (char& c : tag)
        if (c == ':') c = 'x';
      if (leftHanded) tag += "-left";
      if (uiScale > 1) tag += "-" + std::to_string(std::lround(uiScale * 100));
      shootOn("towing/mode" + std::to_string(mode) + "-level" + std::to_string(level) + "-" + tag,
              screen, true);
    }
  }
}

/// Each level of every mode that is made: its mission panel over the whole yard, the opening
/// glide just after PLAY, the autopilot waiting for walking animals to cross (on levels that have
/// them) and half-way along the route (each level with another tractor), and the rig parked.
TEST_F(LevelPreview, DISABLED_EveryLevelInPlay) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    if (!LevelScene::isMade(mode)) continue;
    for (int level = 1; level <= game::kLevelsPerMode; ++level) {
      resetStatics();
      startModeLevel(mode, level, level - 1);
      const std::string name = "mode" + std::to_string(mode) + "-level" + std::to_string(level);
      driver.advance(0.6);
      shootAt(name + "-mission", 1280, 720);
      tap("PlayButton");
      driver.advance(0.3);
      shootAt(name + "-start", 1280, 720);
      std::string error;
      Autopilot* pilot = Autopilot::engage(rt, &error);
      ASSERT_NE(pilot, nullptr) << error;
      if (!rt.findAll<game::AnimalLoop>().empty()) {
        driver.runUntil(
            [&] { return pilot->state() != Autopilot::State::Driving || pilot->waited() > 0.5; },
            60);
        if (pilot->holding()) shootAt(name + "-waiting", 1280, 720);
      }
      // About half the autopilot's run: the three-star time is 1.7 times its slowest.
      const double half =
          levelsData().Level[static_cast<size_t>(level - 1)].ThreeStarTime / 1.7 / 2;
      driver.runUntil([&] { return pilot->seconds() >= half; }, 60);
      shootAt(name + "-drive", 1280, 720);
      driver.runUntil([&] { return pilot->state() != Autopilot::State::Driving; }, 60);
      driver.advance(1.0);
      shootAt(name + "-parked", 1280, 720);
    }
  }
}

}  // namespace
}  // namespace content::test
