// The house ads on the UI: the backdrop blocks the game beneath, close buttons appear and work by
// their names, the countdowns read right, and the overlay survives scene loads.
#include "services/ads/house_ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_build.h"
#include "services/ads/banner_strip.h"
#include "services/ads/house_ad_service.h"
#include "tests/engine/ui/ui_fixture.h"

namespace services {
namespace {

class HouseAdOverlayTest : public hy::test::UiTest {
 protected:
  HouseAdOverlayTest() {
    rt.addSystem(ads);
    // The game beneath: a full-screen button on an ordinary canvas.
    hy::Canvas& game = hy::ui::makeCanvas(rt, "GameCanvas", 500);
    hy::Button& button = hy::ui::makeButton(rt, game.gameObject(), "GameButton", "PLAY",
                                            hy::Anchor::Stretch, {}, {}, hy::Color::hex(0x1E88E5));
    gameClicks = &clicks(button);
    HouseAdOverlay::create(rt, ads);
    rt.time().setTimeScale(0);  // ads show over frozen screens
    ads.initialize(false);
    ads.loadInterstitial();
    ads.loadRewardedVideo();
    driver.advance(HouseAdService::kSessionGrace + 1);
  }
  ~HouseAdOverlayTest() override { rt.removeSystem(ads); }

  hy::GameObject* active(const char* name) const { return rt.findObject(name); }
  std::string textOf(const char* name) const {
    hy::GameObject* o = rt.findObject(name);
    return o ? o->getComponent<hy::Text>()->text : "(not shown)";
  }
  void tapObject(const char* name) { tap(centreOf(*rt.findObject(name))); }

  HouseAdService ads{HouseAdMode::Fill};
  int* gameClicks = nullptr;
};

TEST_F(HouseAdOverlayTest, InterstitialBlocksTheGameUntilItsCloseButtonIsPressed) {
  tap({960, 540});
  EXPECT_EQ(*gameClicks, 1);

  ads.showInterstitial("OnPause");
  driver.step(1);
  ASSERT_NE(active("AdInterstitialCard"), nullptr);
  EXPECT_EQ(active("AdInterstitialClose"), nullptr);
  EXPECT_EQ(textOf("AdInterstitialCountdown"), "Close in 3");
  EXPECT_EQ(textOf("AdInterstitialLabel"), "AD");  // no consent: nothing personalised
  tap({960, 540});
  tap({40, 40});
  EXPECT_EQ(*gameClicks, 1);
  EXPECT_EQ(world.downs, 0);

  driver.advance(2.1);
  EXPECT_EQ(textOf("AdInterstitialCountdown"), "Close in 1");
  driver.advance(1);
  ASSERT_NE(active("AdInterstitialClose"), nullptr);
  EXPECT_EQ(active("AdInterstitialCountdown"), nullptr);
  tapObject("AdInterstitialClose");
  driver.step(1);
  EXPECT_EQ(active("AdInterstitialCard"), nullptr);
  EXPECT_EQ(active("AdBlocker"), nullptr);
  tap({960, 540});
  EXPECT_EQ(*gameClicks, 2);
}

TEST_F(HouseAdOverlayTest, RewardedCountdownAndCloseEarlyOrAfterTheEnd) {
  int rewards = 0;
  ads.rewardedVideoCompleted.addListener([&](const std::string&) { ++rewards; });
  ads.showRewardedVideo("onReward");
  driver.step(1);
  ASSERT_NE(active("AdRewardedClose"), nullptr);  // closable from the start
  EXPECT_EQ(textOf("AdRewardedCountdown"), "Reward in 15 s");
  driver.advance(5);
  EXPECT_EQ(textOf("AdRewardedCountdown"), "Reward in 10 s");
  EXPECT_NEAR(rt.findObject("AdRewardedProgress")->getComponent<hy::Image>()->fillAmount(),
              5.0 / 15, 0.02);
  tap({960, 540});
  EXPECT_EQ(*gameClicks, 0);
  tapObject("AdRewardedClose");
  driver.step(1);
  EXPECT_EQ(active("AdRewardedCard"), nullptr);
  EXPECT_EQ(rewards, 0);

  ads.loadRewardedVideo();  // the ad manager's reload after a close
  driver.advance(HouseAdService::kLoadSeconds + 0.1);
  ads.showRewardedVideo("onReward");
  driver.advance(HouseAdService::kRewardedSeconds + 0.1);
  EXPECT_EQ(textOf("AdRewardedCountdown"), "REWARD EARNED!");
  EXPECT_EQ(rewards, 1);
  tapObject("AdRewardedClose");
  driver.step(1);
  EXPECT_EQ(active("AdRewardedCard"), nullptr);
  EXPECT_EQ(rewards, 1);
}

TEST_F(HouseAdOverlayTest, KeysStayWithTheAdAndBackClosesItOnceItCanBeClosed) {
  ads.showInterstitial("OnPause");
  driver.step(2);
  input.feedKey(hy::Key::Up, true);
  input.feedBack();
  driver.step(1);
  EXPECT_FALSE(input.keyHeld(hy::Key::Up));  // the game beneath does not drive
  EXPECT_FALSE(input.backPressed());
  EXPECT_NE(active("AdInterstitialCard"), nullptr);  // not closable yet: back does nothing

  driver.advance(HouseAdService::kInterstitialCloseDelay);
  input.feedBack();
  driver.step(2);
  EXPECT_EQ(active("AdInterstitialCard"), nullptr);
  EXPECT_TRUE(input.keyHeld(hy::Key::Up));  // the game has its keys back

  int rewards = 0;
  ads.rewardedVideoCompleted.addListener([&](const std::string&) { ++rewards; });
  ads.showRewardedVideo("onReward");
  driver.step(2);
  input.feedBack();
  driver.step(2);
  EXPECT_EQ(active("AdRewardedCard"), nullptr);
  EXPECT_EQ(rewards, 0);
}

/// How a finger closes an ad with its X: a quick tap, a press held a while before the release,
/// or a press still down when the back key closes the ad first (then lifted over the game).
struct CloseTap {
  const char* name;
  int framesDown;
  bool backClosesFirst;
};

class HouseAdCloseTap : public HouseAdOverlayTest,
                        public ::testing::WithParamInterface<CloseTap> {};

TEST_P(HouseAdCloseTap, TheFingerThatClosesAnAdReachesNothingUnderItNowOrOnRelease) {
  const CloseTap& c = GetParam();
  ads.showInterstitial("OnPause");
  driver.advance(HouseAdService::kInterstitialCloseDelay + 0.1);
  const hy::Vec2 at = centreOf(*rt.findObject("AdInterstitialClose"));
  down(1, at);
  driver.step(1 + c.framesDown);
  if (c.backClosesFirst) {
    input.feedBack();
    driver.step(2);
    EXPECT_EQ(active("AdInterstitialCard"), nullptr);
  }
  EXPECT_EQ(*gameClicks, 0);
  up(1, at);
  driver.step(2);
  EXPECT_EQ(active("AdInterstitialCard"), nullptr);
  EXPECT_EQ(*gameClicks, 0) << "the game's button under the X did not click";
  EXPECT_EQ(world.downs, 0);

  tap(at);
  EXPECT_EQ(*gameClicks, 1) << "the next tap is the game's";
}

INSTANTIATE_TEST_SUITE_P(Fingers, HouseAdCloseTap,
                         ::testing::Values(CloseTap{"Tapped", 0, false},
                                           CloseTap{"HeldThenLifted", 40, false},
                                           CloseTap{"BackFirstThenLifted", 10, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HouseAdOverlayTest, BannerStripFollowsTheServiceAndEveryPartHasItsOwnName) {
  EXPECT_EQ(active("AdBannerStrip"), nullptr);
  BannerView view;
  view.id = 1;
  ads.showBanner(view, "MainMenu");
  driver.step(1);
  ASSERT_NE(active("AdBannerStrip"), nullptr);
  EXPECT_EQ(textOf("AdBannerLabel"), "AD");
  EXPECT_FALSE(textOf("AdBannerHeadline").empty());
  // Drawn in the overlay layer, above every screen's canvas.
  hy::DrawList list;
  ui.draw(list, screen);
  bool headlineOnTop = false;
  for (const auto& item : list.sorted()) {
    if (item.isText && list.texts()[item.index].text == textOf("AdBannerHeadline")) {
      headlineOnTop = item.key >= hy::drawKey(hy::DrawLayer::Overlay, -1'000'000'000);
    }
  }
  EXPECT_TRUE(headlineOnTop);
  ads.initialize(true);
  driver.step(2);
  EXPECT_EQ(textOf("AdBannerLabel"), "AD - PICKED FOR YOU");
  ads.hideBanner(view);
  driver.step(1);
  EXPECT_EQ(active("AdBannerStrip"), nullptr);
  EXPECT_TRUE(hy::ui::duplicateNames(rt).empty());
}

TEST(HouseAdOverlaySceneLoads, OverlaySurvivesLoadsAndAFullScreenAdStaysUp) {
  hy::BuildList scenes;
  scenes.add("A", [](hy::Runtime& r) { r.createObject("ThingA"); });
  scenes.add("B", [](hy::Runtime& r) { r.createObject("ThingB"); });
  HouseAdService ads(HouseAdMode::Fill);
  {
    hy::Runtime rt(scenes);
    rt.addSystem(ads);
    HouseAdOverlay::create(rt, ads);
    rt.loadSceneNow(0);
    hy::HeadlessDriver driver(rt);
    ads.initialize(true);
    ads.loadInterstitial();
    driver.advance(HouseAdService::kSessionGrace + 1);
    // Level selection asks for its ad right after requesting the load.
    rt.loadScene("B");
    ads.showInterstitial("SelectionScene");
    driver.step(2);
    EXPECT_EQ(rt.activeSceneName(), "B");
    EXPECT_NE(rt.findObject("AdInterstitialCard"), nullptr);
    EXPECT_EQ(rt.findObject("ThingA"), nullptr);
    rt.removeSystem(ads);
  }
}

TEST_F(HouseAdOverlayTest, TheBannerSitsOnTheStripItsServiceGivesEachScreenShape) {
  BannerView view;
  view.id = 1;
  ads.showBanner(view, "MainMenu");
  const struct {
    hy::Screen screen;
    hy::Rect strip;
  } shapes[] = {
      // A phone: 640 x 112 at the bottom centre, 8 px up, all scaled with the height.
      {{1920, 1080}, {{640, 8}, {1280, 120}}},
      // Its insets move the strip into the safe area: centred between them, above the bottom.
      {{2340, 1080, {100, 40, 0, 24}}, {{880, 32}, {1520, 144}}},
      // A 4:3 tablet: the wider tablet strip, larger with the taller screen.
      {{1600, 1200}, {{395.56f, 8.89f}, {1204.44f, 133.33f}}},
  };
  for (const auto& shape : shapes) {
    screen = shape.screen;
    driver.step(1);
    SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
    const hy::Rect want = bannerStripRect(screen);
    EXPECT_NEAR(want.min.x, shape.strip.min.x, 0.01f);
    EXPECT_NEAR(want.min.y, shape.strip.min.y, 0.01f);
    EXPECT_NEAR(want.max.x, shape.strip.max.x, 0.01f);
    EXPECT_NEAR(want.max.y, shape.strip.max.y, 0.01f);
    const hy::Rect got = *ui.screenRectOf(*active("AdBannerStrip"));
    EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
    EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
    EXPECT_NEAR(got.max.x, want.max.x, 0.01f);
    EXPECT_NEAR(got.max.y, want.max.y, 0.01f);
  }
}

}  // namespace
}  // namespace services
