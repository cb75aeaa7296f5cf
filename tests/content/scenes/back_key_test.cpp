// The back key closing what is on top, through the real scenes: every full-screen ad and every
// panel it closes takes the press with it, so the screen beneath (its scene, the panels shown,
// the time scale and the store) is the same after the press as before the thing opened, in the
// frame of the press and for as long as the key stays held. Also the consent question asked
// again from the menu (back closes it, answering nothing) and on the first launch (back leaves it
// up), the rate-us prompt (back is LATER), and the menu's settings gear.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_geometry.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/UIMainMenu.h"
#include "services/ads/banner_strip.h"
#include "services/ads/house_ad_overlay.h"
#include "services/ads/house_ad_service.h"
#include "tests/content/scenes/selection_fixture.h"
#include "vehicle/DrivingControls.h"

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

bool overlap(const hy::Rect& a, const hy::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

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

// ---- The rate-us prompt: back is LATER, once
// ------------------------------------------------------

TEST_F(BackKeyTest, BackOnTheRateUsPromptAnswersLaterAndPaysOnceWhileTheKeyIsHeld) {
  store.setInt("CompleteCount", 4);
  startLevel(1);
  play();
  parkTractor();
  driver.advance(4.1);
  ASSERT_TRUE(shown("RateUsPanel"));
  int paid = -1;
  pressBack(30, [&](int frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_FALSE(shown("RateUsPanel"));
    EXPECT_TRUE(shown("CompletePanel")) << "the press goes no further than the prompt";
    if (paid < 0) paid = store.getInt("PlayerTotalCash");
    EXPECT_EQ(store.getInt("PlayerTotalCash"), paid);
  });
  EXPECT_EQ(paid, 50 * controller()->EarnedStars + 100);
  EXPECT_EQ(store.getInt("isRateUsDone"), 0);
  EXPECT_EQ(urls.opened, Strings{});
}

// ---- The consent question and the back key ------------------------------------------------------

TEST_F(BackKeyTest, AskedAgainFromTheMenuBackClosesTheQuestionAndAnswersNothing) {
  store.setInt("TermsShown", 1);
  store.setInt("userConsent", 1);
  menu(false);
  ads.take();
  tap("PrivacyButton");
  ASSERT_TRUE(shown("TermsPanel"));
  const auto stored = store.entries();
  pressBack(30, [&](int) {
    EXPECT_FALSE(shown("TermsPanel"));
    EXPECT_FALSE(shown("ExitPanel")) << "the menu beneath does not hear the press";
  });
  driver.advance(10);
  EXPECT_EQ(store.entries(), stored) << "nothing stored";
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(ads.take(), Strings{}) << "no consent handed over, no ad, no analytics";
  EXPECT_EQ(rt.activeSceneName(), "UIMainMenu");

  // Asked once more, it still takes an answer.
  tap("PrivacyButton");
  tap("ConsentNoButton");
  EXPECT_EQ(ads.take(), Strings{"initialize 0"});
  EXPECT_EQ(store.getInt("userConsent"), 0);
}

TEST_F(BackKeyTest, OnTheFirstLaunchBackLeavesTheQuestionUpUntilItIsAnswered) {
  open("Consent");
  ASSERT_TRUE(shown("TermsPanel"));
  for (int press = 0; press < 3; ++press) {
    pressBack(20, [&](int) { EXPECT_TRUE(shown("TermsPanel")); });
    driver.advance(5);
  }
  EXPECT_FALSE(store.hasKey("TermsShown"));
  EXPECT_FALSE(store.hasKey("userConsent"));
  EXPECT_EQ(ads.take(), Strings{}) << "nothing starts without an answer";
  EXPECT_EQ(rt.activeSceneName(), "Consent");
  EXPECT_FALSE(rt.loadPending());

  tap("ConsentYesButton");
  EXPECT_EQ(store.getInt("TermsShown"), 1);
  EXPECT_EQ(ads.take(), Strings{"initialize 1"});
}

// ---- The menu's settings ------------------------------------------------------------------------

TEST_F(BackKeyTest, TheMenuGearOpensTheLevelsSettingsWhoseChoicesLastForTheRunUnstored) {
  menu(false);
  const auto stored = store.entries();
  const int clicksBefore = sounding(clips().ButtonClip);
  tap("MenuSettingsButton");
  ASSERT_TRUE(shown("SettingsPanel"));
  EXPECT_TRUE(shown("WheelChoiceRing"));
  EXPECT_FALSE(shown("ButtonsChoiceRing"));
  EXPECT_EQ(sounding(clips().ButtonClip), clicksBefore + 1) << "one click for the gear";

  tap("ButtonsChoice");
  EXPECT_EQ(vehicle::DrivingControls::mobileControls, vehicle::MobileControls::Buttons);
  EXPECT_TRUE(shown("ButtonsChoiceRing"));
  EXPECT_FALSE(shown("WheelChoiceRing"));
  EXPECT_TRUE(shown("SettingsPanel")) << "the menu's panel stays open for more choices";
  EXPECT_EQ(sounding(clips().ButtonClip), clicksBefore + 2);
  tap("MusicToggle");
  tap("SoundToggle");
  game::SoundManager& sound = *game::SoundManager::instance;
  EXPECT_TRUE(sound.IsMuteBackgrounds);
  EXPECT_TRUE(sound.IsMuteSFX);
  EXPECT_TRUE(sound.IsMuteAmbiance);
  EXPECT_TRUE(sound.IsMuteVoicOvers);
  tap("Cross");
  EXPECT_FALSE(shown("SettingsPanel"));
  EXPECT_TRUE(shown("GamePanel"));
  EXPECT_EQ(store.entries(), stored) << "settings are not stored";

  // Reopened, it shows the run's choices; the level's panel shows them too.
  tap("MenuSettingsButton");
  EXPECT_TRUE(shown("ButtonsChoiceRing"));
  EXPECT_FALSE(named("MusicToggle").getComponent<hy::Toggle>()->isOn());
  EXPECT_FALSE(named("SoundToggle").getComponent<hy::Toggle>()->isOn());
  startLevel(1);
  play();
  tap("SettingsButton");
  EXPECT_TRUE(shown("ButtonsChoiceRing"));
  EXPECT_FALSE(named("MusicToggle").getComponent<hy::Toggle>()->isOn());
  EXPECT_FALSE(named("SoundToggle").getComponent<hy::Toggle>()->isOn());
  EXPECT_TRUE(game::SoundManager::instance->IsMuteBackgrounds);
  for (const char* key : {"MusicToggle", "SoundToggle", "Music", "Sound", "ControlsChoice"})
    EXPECT_FALSE(store.hasKey(key)) << key;
}

/// The screen shapes the menu is laid out for: name, size and safe insets (left, right, top,
/// bottom).
struct Shape {
  const char* name;
  hy::Screen screen;
};

const Shape kShapes[] = {
    {"4:3", {1600, 1200}},
    {"16:10", {1920, 1200}},
    {"16:9", {1920, 1080}},
    {"19.5:9", {2340, 1080, {100, 40, 0, 24}}},
    {"21:9", {2520, 1080, {110, 110, 0, 24}}},
};

TEST_F(BackKeyTest, TheMenuGearIsThumbSizedInsideTheSafeAreaAndClearOfTheBannerAtEveryShape) {
  menu(false);
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    screen = shape.screen;
    hy::GameObject& gear = named("MenuSettingsButton");
    const hy::Rect r = *ui.screenRectOf(gear);
    const float scale = named("MainMenuCanvas").getComponent<hy::Canvas>()->scaleFactor(screen);
    EXPECT_GE(r.size().y / scale, 110);
    const hy::ScreenInsets& safe = screen.safe;
    EXPECT_GE(r.min.x, static_cast<float>(safe.left));
    EXPECT_LE(r.max.x, static_cast<float>(screen.width - safe.right));
    EXPECT_GE(r.min.y, static_cast<float>(safe.bottom));
    EXPECT_LE(r.max.y, static_cast<float>(screen.height - safe.top));
    EXPECT_FALSE(overlap(r, services::bannerStripRect(screen)));
    EXPECT_EQ(ui.coveredAt(gear, r.center()), nullptr);
    for (const char* other : {"MenuSign", "MenuCard", "PrivacyButton"}) {
      const auto o = ui.screenRectOf(named(other));
      ASSERT_TRUE(o.has_value()) << other;
      EXPECT_FALSE(overlap(r, *o)) << other;
    }
  }
}

}  // namespace
}  // namespace content::test
