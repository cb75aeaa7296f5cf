// Pictures of the consent screen and the main menu at a 16:9 and a wide phone screen, and in
// shapes/ at every layout shape with the banner's strip and the unsafe edges marked, for looking
// at while tuning, not checks: the tests are disabled and run by hand.
//
//   main_menu_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/front-preview).
#include "services/ads/house_ad_overlay.h"
#include "services/ads/house_ad_service.h"
#include "tests/content/scenes/front_fixture.h"
#include "tests/content/scenes/scene_preview.h"

namespace content::test {
namespace {

class FrontPreview : public ScenePreview<FrontSceneTest> {
 protected:
  FrontPreview() : ScenePreview("/tmp/front-preview") {}
};

TEST_F(FrontPreview, DISABLED_ConsentAndMenu) {
  // The question on a first launch, at every screen shape.
  open("Consent");
  shootShapes("shapes/consent");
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
  driver.advance(1);
  shootShapes("shapes/menu-privacy");
  backKey();
  tap("MenuSettingsButton");
  shoot("menu-settings");
  driver.advance(1);
  shootShapes("shapes/menu-settings");
  tap("Cross");
  tap("PrivacyButton");
  tap("ConsentYesButton");
  driver.advance(1);
  shootShapes("shapes/menu");
  tap("ExitButton");
  driver.advance(1);
  shootShapes("shapes/menu-exit");
  tap("ExitNoButton");
  tap("MenuSettingsButton");
  shoot("menu-settings");
}

TEST_F(FrontPreview, DISABLED_HouseAdsOverTheMenu) {
  store.setInt("TermsShown", 1);
  open("UIMainMenu");
  services::HouseAdService houseAds(services::HouseAdMode::Fill);
  rt.addSystem(houseAds);
  services::HouseAdOverlay::create(rt, houseAds);
  houseAds.initialize(true);
  houseAds.loadInterstitial();
  houseAds.loadRewardedVideo();
  driver.advance(services::HouseAdService::kSessionGrace + 1);
  houseAds.showBanner({.id = 1, .size = {}, .position = {}}, "MainMenu");
  driver.advance(1);
  shootShapes("shapes/ad-banner");
  houseAds.showInterstitial("MainMenu");
  driver.advance(services::HouseAdService::kInterstitialCloseDelay + 0.5);
  shootShapes("shapes/ad-interstitial");
  houseAds.closeInterstitial();
  houseAds.showRewardedVideo("onReward");
  driver.advance(1);
  shootShapes("shapes/ad-rewarded");
  rt.removeSystem(houseAds);
}

}  // namespace
}  // namespace content::test
