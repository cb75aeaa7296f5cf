// Pictures of the consent screen and the main menu at a 16:9 and a wide phone screen, for
// looking at while tuning, not checks: the tests are disabled and run by hand.
//
//   main_menu_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/front-preview).
#include "tests/content/scenes/front_fixture.h"
#include "tests/content/scenes/scene_preview.h"

namespace content::test {
namespace {

class FrontPreview : public ScenePreview<FrontSceneTest> {
 protected:
  FrontPreview() : ScenePreview("/tmp/front-preview") {}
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
  backKey();
  tap("MenuSettingsButton");
  shoot("menu-settings");
}

}  // namespace
}  // namespace content::test
