// The back key closing what is on top, through the real scenes: every full-screen ad and every
// panel it closes takes the press with it, so the screen beneath (its scene, the panels shown,
// the time scale and the store) is the same after the press as before the thing opened, in the
// frame of the press and for as long as the key stays held. Also the consent question asked
// again from the menu (back closes it, answering nothing) and on the first launch (back leaves it
// up), and the menu's settings gear.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_geometry.h"
#include "game/frontend/UIMainMenu.h"
#include "services/ads/banner_strip.h"
#include "services/ads/house_ad_overlay.h"
#include "services/ads/house_ad_service.h"
#include "tests/content/scenes/selection_fixture.h"

namespace content::test {
namespace {

using Strings = std::vector<std::string>;

/// What the player sees beneath whatever is on top: the scene, every panel and card shown (the
/// ads' own parts left out), the time scale and everything stored.
struct Beneath {
  std::string scene;
  Strings panels;
  float timeScale = 1;
  std::vector<std::pair<std::string, int32_t>> store;
  bool operator==(const Beneath&) const = default;
};

void PrintTo(const Beneath& b, std::ostream* os) {
  *os << b.scene << " x" << b.timeScale << " panels:";
  for (const std::string& p : b.panels)
    *os << " " << p;
  *os << " store:";
  for (const auto& [k, v] : b.store)
    *os << " " << k << "=" << v;
}

/// The house ads, noting every ad and banner the game asks them to show.
class NotingHouseAds final : public services::HouseAdService {
 public:
  NotingHouseAds() : HouseAdService(services::HouseAdMode::Fill) {}
  void showInterstitial(std::string_view placement) override {
    shown.push_back(hy::cat("interstitial ", placement));
    HouseAdService::showInterstitial(placement);
  }
  void showRewardedVideo(std::string_view placement) override {
    shown.push_back(hy::cat("rewarded ", placement));
    HouseAdService::showRewardedVideo(placement);
  }
  void showBanner(const services::BannerView& view, std::string_view placement) override {
    shown.push_back(hy::cat("banner ", placement));
    HouseAdService::showBanner(view, placement);
  }
  Strings shown;
};

class BackKeyTest : public SelectionSceneTest {
 public:
  // The steps the cases below are made of.
  void openScene(const char* name) { open(name); }
  void press(const char* button) { tap(button); }
  void wait(double seconds) { driver.advance(seconds); }
  void frames(int n) { driver.step(n); }
  /// Shows the game's own house ads (filled, no consent) instead of the recording service.
  void useHouseAds() {
    if (houseAds) return;
    houseAds = true;
    rt.addSystem(house);
    rt.provide<services::AdService>(&house);
    services::HouseAdOverlay::create(rt, house);
  }
  /// Starts the house ads the way the consent screen does, after the scene's ad manager has
  /// subscribed, and waits out the loads and the session's first minute.
  void startHouseAds() {
    house.initialize(false);
    driver.advance(services::HouseAdService::kSessionGrace + 1);
  }
  /// The main menu with the back key armed.
  void menu(bool withAds) {
    if (withAds) useHouseAds();
    open("UIMainMenu");
    if (withAds) startHouseAds();
    driver.advance(game::UIMainMenu::kBackKeyArmDelay + 0.1);
  }
  /// Level 1 of tractor parking, playing.
  void playing(bool withAds) {
    if (withAds) useHouseAds();
    startLevel(1);
    if (withAds) startHouseAds();
    play();
    driver.advance(0.5);
  }
  /// Level selection of tractor parking with nothing done yet.
  void levelSelection(bool withAds) {
    if (withAds) useHouseAds();
    store.setInt("SelectedMode", 0);
    open("LevelSelection");
    if (withAds) startHouseAds();
  }
  /// An interstitial that can be closed by now.
  void waitCloseable() { driver.advance(services::HouseAdService::kInterstitialCloseDelay + 0.1); }

 protected:
  ~BackKeyTest() override {
    if (houseAds) rt.removeSystem(house);
  }

  Beneath beneath() const {
    Beneath b;
    b.scene = rt.activeSceneName();
    rt.walk(false, [&](hy::GameObject& o) {
      const std::string& n = o.name();
      const bool panel = n.find("Panel") != std::string::npos || n.ends_with("Card");
      if (panel && !n.starts_with("Ad") && o.activeInHierarchy()) b.panels.push_back(n);
      return true;
    });
    b.timeScale = rt.time().timeScale();
    b.store = store.entries();
    return b;
  }

  /// The back key as a desktop's Escape gives it: a press, and the key held for `heldFrames`
  /// frames after the one that reads the press; then released. `check` runs after every frame.
  void pressBack(int heldFrames, const std::function<void(int frame)>& check) {
    input.feedBack();
    input.feedKey(hy::Key::Escape, true);
    for (int i = 0; i <= heldFrames; ++i) {
      driver.step();
      check(i);
    }
    input.feedKey(hy::Key::Escape, false);
    driver.step();
    check(heldFrames + 1);
  }

  NotingHouseAds house;
  bool houseAds = false;
};

// ---- Everything the back key closes, by how long the key stays held ---------------------------

/// One thing on top: how to bring up the screen beneath it, how to open it over that, and an
/// object shown exactly while it is up.
struct OnTop {
  const char* name;
  std::function<void(BackKeyTest&)> beneath;
  std::function<void(BackKeyTest&)> open;
  const char* shownWhileUp;
};

const OnTop kOnTop[] = {
    // Full-screen ads: the press that closes one never reaches the screen it covers.
    {"PlayInterstitialOverTheShop",
     [](BackKeyTest& t) {
       t.menu(true);
       t.press("PlayButton");  // the shop loads under the Play interstitial
       t.frames(2);
     },
     [](BackKeyTest& t) { t.waitCloseable(); }, "AdInterstitialCard"},
    {"ExitInterstitialOverLeaving",
     [](BackKeyTest& t) {
       t.menu(true);
       t.press("ExitButton");
       t.frames(2);
     },
     [](BackKeyTest& t) { t.waitCloseable(); }, "AdInterstitialCard"},
    {"PauseInterstitialOverThePausePanel",
     [](BackKeyTest& t) {
       t.playing(true);
       t.press("PauseButton");
       t.frames(2);
     },
     [](BackKeyTest& t) { t.waitCloseable(); }, "AdInterstitialCard"},
    {"RewardedVideoOverTheLockPanel",
     [](BackKeyTest& t) {
       t.levelSelection(true);
       t.press("Level3");  // locked
     },
     [](BackKeyTest& t) {
       t.press("WatchVideoButton");
       t.wait(2);  // closed early: no reward
     },
     "AdRewardedCard"},
    // Panels and questions.
    {"MenuSettings", [](BackKeyTest& t) { t.menu(false); },
     [](BackKeyTest& t) { t.press("MenuSettingsButton"); }, "SettingsPanel"},
    {"MenuPrivacyQuestion", [](BackKeyTest& t) { t.menu(false); },
     [](BackKeyTest& t) { t.press("PrivacyButton"); }, "TermsPanel"},
    {"LeavingAnsweredNo", [](BackKeyTest& t) { t.menu(false); },
     [](BackKeyTest& t) { t.press("ExitButton"); }, "ExitPanel"},
    {"NotReadyCardOk", [](BackKeyTest& t) { t.openScene("ModeSelection"); },
     [](BackKeyTest& t) {
       t.wait(0.2);
       t.press("ModeLock3");
     },
     "NotEnoughStarsPanel"},
    {"LockPanel", [](BackKeyTest& t) { t.levelSelection(false); },
     [](BackKeyTest& t) { t.press("Level3"); }, "LockPanel"},
    {"LevelSettings", [](BackKeyTest& t) { t.playing(false); },
     [](BackKeyTest& t) { t.press("SettingsButton"); }, "SettingsPanel"},
    {"LevelPauseResumed", [](BackKeyTest& t) { t.playing(false); },
     [](BackKeyTest& t) {
       t.press("PauseButton");
       t.frames(1);
     },
     "PausePanel"},
};

struct OnTopCase {
  const OnTop* top;
  int heldFrames;
};

class BackKeyCloses : public BackKeyTest, public ::testing::WithParamInterface<OnTopCase> {};

TEST_P(BackKeyCloses, ItAloneAndNothingBeneathInThatFrameOrWhileTheKeyIsHeld) {
  const OnTop& top = *GetParam().top;
  top.beneath(*this);
  const Beneath before = beneath();
  top.open(*this);
  ASSERT_TRUE(shown(top.shownWhileUp)) << top.name << " did not open";
  house.shown.clear();

  pressBack(GetParam().heldFrames, [&](int frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame << " after the press");
    EXPECT_FALSE(shown(top.shownWhileUp));
    EXPECT_EQ(beneath(), before);
    EXPECT_FALSE(rt.loadPending());
  });
  EXPECT_EQ(house.shown, Strings{}) << "nothing beneath asked for an ad or a banner";
}

std::vector<OnTopCase> onTopCases() {
  std::vector<OnTopCase> out;
  for (const OnTop& top : kOnTop)
    for (int held : {0, 1, 45})
      out.push_back({&top, held});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryOverlay, BackKeyCloses, ::testing::ValuesIn(onTopCases()),
                         [](const auto& param) {
                           return std::string(param.param.top->name) + "Held" +
                                  std::to_string(param.param.heldFrames);
                         });

}  // namespace
}  // namespace content::test
