// Pictures of the pad's focus ring on the screens, for looking at (disabled; run with
// --gtest_also_run_disabled_tests --gtest_filter='*PadPreview*'); PNGs go to
// $HITCHYARD_PREVIEW_DIR, else /tmp/pad-preview.
#include <gtest/gtest.h>

#include "tests/content/scenes/pad_fixture.h"
#include "tests/content/scenes/scene_preview.h"

namespace content::test {
namespace {

class PadPreview : public ScenePreview<PadSceneTest> {
 protected:
  PadPreview() : ScenePreview<PadSceneTest>("/tmp/pad-preview") {}
};

TEST_F(PadPreview, DISABLED_TheFocusRingOnTheScreens) {
  using B = hy::PadButton;
  open("UIMainMenu");
  driver.advance(0.5);
  press(B::DpadDown);  // shows the ring on PLAY
  shoot("menu-play");
  press(B::DpadDown);
  shoot("menu-more-games");
  press(B::DpadUp);
  press(B::DpadUp);
  press(B::A);  // the gear: the settings
  driver.advance(0.5);
  shoot("menu-settings");
  press(B::DpadRight);  // the focus beside the ring of the chosen controls
  shoot("menu-settings-buttons");

  open("LevelSelection");
  driver.advance(0.5);
  press(B::DpadDown);
  shoot("levels");

  game::GameConstants::currentLevel = 1;
  open("1.TractorParking");
  driver.advance(0.8);
  shoot("mission");  // the ring, up since the menus, on the mission's PLAY
  press(B::A);
  driver.advance(0.5);
  press(B::Start);
  driver.advance(0.5);
  press(B::DpadDown);
  shoot("pause");
}

}  // namespace
}  // namespace content::test
