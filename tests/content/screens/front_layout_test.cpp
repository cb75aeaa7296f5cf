// Every front-end screen and panel, opened as a player opens it, passes the layout check at every
// screen shape from a 4:3 tablet to a 21:9 phone with its cut-out, at every UI size: nothing to tap
// is off the screen, on a rounded corner, under the banner or another element, or too small, and no
// text runs out of its box.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "content/scenes/FirstLaunchChoice.h"
#include "engine/render/font.h"
#include "engine/ui/ui_scale.h"
#include "game/core/GameConstants.h"
#include "game/core/GameKeys.h"
#include "services/ads/banner_strip.h"
#include "services/ads/house_ad_overlay.h"
#include "services/ads/house_ad_service.h"
#include "tests/content/scenes/scene_fixture.h"
#include "tests/content/screens/layout_check.h"

namespace content::test {
namespace {

// Drives the game's front-end scenes inside a test runtime and asks checkLayout what a player
// could not tap or read. A table gives each screen a recipe and a sign object; the fixture fixes
// the screen shape and UI scale first, then the recipe writes preferences, opens a scene and
// presses buttons. The test body lets time pass, demands that the sign is shown, and only then
// judges the layout. The banner suite reuses the fixture but steps through the ads itself.
class FrontLayoutTest;

/// One screen as a player reaches it.
struct FrontScreen {
  // Goes into failure messages and, through caseName, into the test's name, so it has to stay
  // unique after punctuation turns into underscores.
  const char* name;
  /// An object that shows only once the screen is reached.
  const char* sign;
  // Runs inside the test body, on a fixture whose shape and UI scale are already set.
  std::function<void(FrontLayoutTest&)> open;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as the raw bytes of the struct.
void PrintTo(const FrontScreen& s, std::ostream* out) {
  *out << s.name;
}

// The parameter is a tuple of screen, shape name and UI scale, read by position here and in the
// name functions, so a change of order must be made in all of them.
class FrontLayoutTest
    : public GameSceneTest,
      public ::testing::WithParamInterface<std::tuple<FrontScreen, const char*, float>> {
 public:
  FrontLayoutTest() {
    // Has to come from the same shape name the test later hands to checkLayout, which reports a
    // problem when the runtime's size or safe area differs from that shape.
    screen = layoutShape(std::get<1>(GetParam())).screen;
    // This setting lives outside the fixture, so each test writes its own value before a scene
    // opens instead of inheriting the last one's.
    hy::UiScale::set(std::get<2>(GetParam()));
    // The real font where it is installed, so texts are measured as they are drawn.
    if (hy::Font* font = hy::Font::shared()) rt.provide<hy::TextMetrics>(font);
  }
  // The fixture's members are destroyed before its base, so the ad service must leave the runtime
  // here, while both still exist. A set overlay tells that withHouseAds added it.
  ~FrontLayoutTest() override {
    if (overlay) rt.removeSystem(houseAds);
  }

  void openScene(std::string_view name) { open(name); }
  /// A tap as a player makes it: a moment after the screen shows, on a button in view.
  void press(std::string_view name) {
    driver.advance(0.2);
    const hy::GameObject& button = named(name);
    const std::optional<hy::Rect> rect = ui.screenRectOf(button);
    // A fatal assertion returns from press alone: the recipe that called it carries on, with the
    // test already marked as failed.
    ASSERT_TRUE(rect.has_value()) << name;
    const hy::Vec2 at = rect->center();
    const bool inView = at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(screen.width) &&
                        at.y <= static_cast<float>(screen.height);
    EXPECT_TRUE(inView) << name << " is off the screen";
    // Looks at the centre only, where the tap lands; checkLayout samples the corners and edges of
    // the targets on the final screen.
    const hy::GameObject* cover = ui.coveredAt(button, at);
    EXPECT_EQ(cover, nullptr) << name << " is covered by " << (cover ? cover->name() : "");
    tap(name);
  }
  void settle(double seconds = 1.0) { driver.advance(seconds); }
  /// The game's own house ads drawn over the scene, started and past their first minute.
  services::HouseAdService& withHouseAds() {
    rt.addSystem(houseAds);
    overlay = &services::HouseAdOverlay::create(rt, houseAds);
    houseAds.initialize(true);
    houseAds.loadInterstitial();
    houseAds.loadRewardedVideo();
    driver.advance(services::HouseAdService::kSessionGrace + 1);
    return houseAds;
  }
  hy::PrefStore& prefs() { return store; }
  /// The first launch's question, as the menu asks it when the store has no answer.
  void askHowToDrive() { rt.findFirst<FirstLaunchChoice>()->ask(); }

  services::HouseAdService houseAds{services::HouseAdMode::Fill};
  services::HouseAdOverlay* overlay = nullptr;
};

// The preference is written before the scene opens, so the menu finds it already set.
void menu(FrontLayoutTest& t) {
  t.prefs().setInt(game::keys::kTermsShown, 1);
  t.openScene("UIMainMenu");
}

void levels(FrontLayoutTest& t, int mode) {
  t.prefs().setInt(game::keys::kSelectedMode, mode);
  t.openScene("LevelSelection");
}

// Rows may rely on the test body's own one-second settle after the recipe. The first row also
// fills the screen slot of BannerLayoutTest's parameter.
const FrontScreen kScreens[] = {
    {"consent", "ConsentYesButton", [](FrontLayoutTest& t) { t.openScene("Consent"); }},
    {"consent, answered", "ConsentLoading",
     [](FrontLayoutTest& t) {
       t.openScene("Consent");
       t.press("ConsentYesButton");
     }},
    {"menu", "PlayButton", menu},
    {"privacy", "TermsPanel",
     [](FrontLayoutTest& t) {
       menu(t);
       t.press("PrivacyButton");
     }},
    {"settings", "UiSize150",
     [](FrontLayoutTest& t) {
       menu(t);
       t.press("MenuSettingsButton");
     }},
    {"first launch", "FirstLaunchOkButton",
     [](FrontLayoutTest& t) {
       menu(t);
       t.askHowToDrive();
     }},
    {"exit", "ExitYesButton",
     [](FrontLayoutTest& t) {
       menu(t);
       t.press("ExitButton");
     }},
    {"shop", "SelectButton", [](FrontLayoutTest& t) { t.openScene("VehicleSelectionScene"); }},
    {"shop, a tractor to buy", "BuyButton",
     [](FrontLayoutTest& t) {
       t.openScene("VehicleSelectionScene");
       t.press("ForwardButton");
     }},
    {"shop, not enough cash", "NoBalancePanel",
     [](FrontLayoutTest& t) {
       t.prefs().setInt(game::keys::kPlayerTotalCash, 0);
       t.openScene("VehicleSelectionScene");
       t.press("ForwardButton");
       t.press("BuyButton");
       t.settle(0.4);
     }},
    {"modes", "ModeLock1", [](FrontLayoutTest& t) { t.openScene("ModeSelection"); }},
    {"modes, every mode open", "ModeStart3",
     [](FrontLayoutTest& t) {
       for (int mode = 1; mode < game::kModeCount; ++mode)
         t.prefs().setInt(game::keys::modeOpen(mode), 1);
       t.openScene("ModeSelection");
     }},
    {"modes, not enough stars", "NotEnoughStarsOkButton",
     [](FrontLayoutTest& t) {
       t.openScene("ModeSelection");
       t.press("ModeLock1");
     }},
    {"levels", "Level5", [](FrontLayoutTest& t) { levels(t, 0); }},
    {"levels, a locked level", "LockCloseButton",
     [](FrontLayoutTest& t) {
       levels(t, 0);
       t.press("Level3");
     }},
    {"levels, not ready yet", "UnavailableOkButton",
     [](FrontLayoutTest& t) {
       // Set before the scene opens. No button is pressed afterwards, so the notice has to come up
       // by itself.
       game::GameConstants::levelSceneProblem =
           "content/levels/mode2.json: no level file for mode 2";
       levels(t, 2);
     }},
    {"loading", "LoadingScreen",
     [](FrontLayoutTest& t) {
       levels(t, 0);
       t.press("Level1");
       // With the test's own settle, the loading screen must still be up 1.5 s after the tap.
       t.settle(0.5);
     }},
    {"banner", "AdBannerStrip",
     [](FrontLayoutTest& t) {
       menu(t);
       t.withHouseAds().showBanner({.id = 1, .size = {}, .position = {}}, "MainMenu");
     }},
    {"interstitial, counting down", "AdInterstitialCountdown",
     [](FrontLayoutTest& t) {
       menu(t);
       services::HouseAdService& ads = t.withHouseAds();
       ads.showBanner({.id = 1, .size = {}, .position = {}}, "MainMenu");
       // The test settles for one more second before looking, so this row needs a close delay
       // longer than that.
       ads.showInterstitial("MainMenu");
     }},
    {"interstitial", "AdInterstitialClose",
     [](FrontLayoutTest& t) {
       menu(t);
       services::HouseAdService& ads = t.withHouseAds();
       ads.showBanner({.id = 1, .size = {}, .position = {}}, "MainMenu");
       ads.showInterstitial("MainMenu");
       // Waits out the close delay, so the close button has replaced the countdown when the layout
       // is judged.
       t.settle(services::HouseAdService::kInterstitialCloseDelay + 0.5);
     }},
    {"rewarded", "AdRewardedClose",
     [](FrontLayoutTest& t) {
       levels(t, 0);
       services::HouseAdService& ads = t.withHouseAds();
       ads.showBanner({.id = 1, .size = {}, .position = {}}, "SelectionScene");
       ads.showRewardedVideo("onReward");
     }},
};

TEST_P(FrontLayoutTest, EverythingToTapIsReachableAndEveryTextFits) {
  const auto& [screenCase, shape, uiScale] = GetParam();
  screenCase.open(*this);
  settle();
  // Without this stop, a press that led nowhere would have the previous screen checked and passed
  // under this one's name.
  ASSERT_TRUE(shown(screenCase.sign)) << screenCase.name << " is not reached";
  const std::vector<std::string> problems = checkLayout(rt, screenCase.name, shape);
  std::string all;
  for (const std::string& p : problems)
    all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << all;
}

class BannerLayoutTest : public FrontLayoutTest {};

// Every ad the banner rotates through, on the strip the service gives each shape: its picture,
// small print, headline and action all inside the strip, and the checks above.
TEST_P(BannerLayoutTest, EveryAdFitsTheStripOfEachShape) {
  const char* shape = std::get<1>(GetParam());
  // Opens the menu directly; the screen in the parameter is not used, only its shape and scale.
  menu(*this);
  services::HouseAdService& house = withHouseAds();
  for (int id = 0; id < static_cast<int>(services::HouseAdService::creatives().size()); ++id) {
    SCOPED_TRACE(services::HouseAdService::creatives()[static_cast<size_t>(id)].headline);
    house.showBanner({.id = id, .size = {}, .position = {}}, "MainMenu");
    driver.step();
    const hy::GameObject& strip = named("AdBannerStrip");
    // Must hold before the rects below are dereferenced.
    ASSERT_TRUE(strip.activeInHierarchy());
    const hy::Rect want = services::bannerStripRect(screen);
    const hy::Rect got = *ui.screenRectOf(strip);
    // Compares the left and top edges, as y grows upwards; half a pixel allows for rounding.
    EXPECT_NEAR(got.min.x, want.min.x, 0.5f);
    EXPECT_NEAR(got.max.y, want.max.y, 0.5f);
    for (const hy::GameObject* part : strip.children()) {
      const hy::Rect r = *ui.screenRectOf(*part);
      EXPECT_TRUE(r.min.x >= want.min.x - 0.5f && r.max.x <= want.max.x + 0.5f &&
                  r.min.y >= want.min.y - 0.5f && r.max.y <= want.max.y + 0.5f)
          << part->name() << " leaves the strip";
    }
    std::string all;
    for (const std::string& p : checkLayout(rt, "banner", shape))
      all += "\n  " + p;
    EXPECT_TRUE(all.empty()) << all;
    // Takes this ad down so the next one starts with no banner up.
    house.hideBanner({.id = id, .size = {}, .position = {}});
  }
}

std::vector<const char*> shapeNames() {
  std::vector<const char*> out;
  for (const LayoutShape& s : layoutShapes())
    out.push_back(s.name);
  return out;
}

// GoogleTest accepts only letters, digits and underscores here: "menu", "19.5:9" and 1.5 give
// "menu_19_5_9_150".
std::string caseName(const ::testing::TestParamInfo<FrontLayoutTest::ParamType>& info) {
  std::string out = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param) +
                    "_" + std::to_string(std::lround(std::get<2>(info.param) * 100));
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return out;
}

// The shape alone is enough, since the other two parameters have one value each; "4:3" becomes
// "4_3".
std::string shapeCaseName(const ::testing::TestParamInfo<FrontLayoutTest::ParamType>& info) {
  std::string out = std::get<1>(info.param);
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return out;
}

// Every screen is crossed with every shape and UI size, so one new row in kScreens adds five tests
// per size.
INSTANTIATE_TEST_SUITE_P(Shapes, FrontLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::ValuesIn(shapeNames()),
                                            ::testing::ValuesIn(hy::UiScale::kChoices)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Shapes, BannerLayoutTest,
                         ::testing::Combine(::testing::Values(kScreens[0]),
                                            ::testing::ValuesIn(shapeNames()),
                                            ::testing::Values(1.0f)),
                         shapeCaseName);

}  // namespace
}  // namespace content::test
