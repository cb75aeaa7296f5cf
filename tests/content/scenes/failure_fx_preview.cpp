// Pictures of how a level fails and how a tractor marks the yard, for looking at while tuning,
// not checks: the failed card for each cause, a hit's flash, and dust and skid marks behind a
// tractor driven hard and braked. Disabled; run by hand:
//
//   level_scene_tests --gtest_also_run_disabled_tests --gtest_filter='*FailurePreview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/failure-preview).
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/level/Dead_InWater.h"
#include "game/level/PropHit.h"
#include "tests/content/scenes/level_fixture.h"
#include "tests/content/scenes/scene_preview.h"

namespace content::test {
namespace {

using hy::Vec2;

class FailurePreview : public ScenePreview<LevelSceneTest> {
 protected:
  FailurePreview() : ScenePreview("/tmp/failure-preview") {}
  void begin() {
    ads.rewardedReady = true;
    startLevel(1, 2);
    play();
    driver.advance(1.5);  // the camera has glided down to the tractor
  }
  /// What the failed card hides: the card away and the camera over `at`.
  void lookUnderTheCard(Vec2 at) {
    controller()->levelFailed->setActive(false);
    named("Main Camera").transform().setPosition(at);
  }
};

TEST_F(FailurePreview, DISABLED_Pond) {
  begin();
  game::Dead_InWater* pond = rt.findAll<game::Dead_InWater>().at(0);
  teleport(tractor(), pond->transform().position() + Vec2{-3.5f, 0}, -90);
  driver.step();
  driver.advance(0.1);
  shootAt("failed-pond", 1280, 720);
  lookUnderTheCard(pond->splash->transform().position());
  driver.step();
  shootAt("splash-under-the-card", 1280, 720);
}

TEST_F(FailurePreview, DISABLED_Animal) {
  begin();
  hy::GameObject* sheep = nullptr;
  for (hy::GameObject* root : levelRoot().children()) {
    if (root->tag() == "Animal") sheep = root;
  }
  teleport(tractor(), sheep->transform().position() + Vec2{4, 0}, 90);
  tractor().getComponent<hy::Rigidbody>()->setVelocity({-6, 0});
  driver.runUntil([] { return game::GameConstants::isLevelFailed; }, 1);
  driver.step(3);
  shootAt("failed-animal", 1280, 720);
  lookUnderTheCard(sheep->transform().position());
  driver.step();
  shootAt("startled-sheep-jumping", 1280, 720);
  driver.advance(1);
  shootAt("startled-sheep-standing", 1280, 720);
}

TEST_F(FailurePreview, DISABLED_HitsAndTrails) {
  begin();
  // Flat out up the track, then a hard brake with the wheel turned: dust, then marks.
  input.feedKey(hy::Key::Up, true);
  driver.advance(2.2);
  shootAt("dust", 1280, 720);
  input.feedKey(hy::Key::Up, false);
  input.feedKey(hy::Key::Down, true);
  input.feedKey(hy::Key::Left, true);
  driver.advance(0.6);
  shootAt("skid-marks", 1280, 720);
  input.feedKey(hy::Key::Down, false);
  input.feedKey(hy::Key::Left, false);
  driver.advance(0.5);
  rt.time().setTimeScale(0);
  shootAt("trails-frozen", 1280, 720);
  rt.time().setTimeScale(1);

  controller()->hitToProb();
  driver.step(6);
  shootAt("hit-flash", 1280, 720);
  for (int hit = 0; hit < 5; ++hit)
    controller()->hitToProb();
  driver.step(2);
  shootAt("failed-bumps", 1280, 720);
}

}  // namespace
}  // namespace content::test
