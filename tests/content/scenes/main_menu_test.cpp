// The main menu driven headless: its banner and screen event, the back key's arming rule and
// the exit panel, More games, Play's request and the order of its calls, Yes, and the privacy
// button that asks the consent question again without leaving the menu.
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_system.h"
#include "game/frontend/UIMainMenu.h"
#include "tests/content/scenes/front_fixture.h"
#include "tests/engine/core/loop_platform_script.h"

namespace content::test {
namespace {

using Strings = std::vector<std::string>;

const Strings kExitCalls = {"hideBanner 1", "showBanner 2 AppExit", "showInterstitial AppExit"};
const Strings kNoCalls = {"hideBanner 2", "showBanner 1 MainMenu"};

class MainMenuTest : public FrontSceneTest {
 protected:
  void SetUp() override {
    open("UIMainMenu");
    ASSERT_EQ(ads.take(),
              (Strings{"showBanner 1 MainMenu", "design UI_Navigation:Screen_Open:MainMenu"}));
  }
  game::UIMainMenu& menu() const { return *rt.findFirst<game::UIMainMenu>(); }
};

TEST_F(MainMenuTest, OpensOnTheMenuWithThePrivacyButtonAndNoBackdrop) {
  EXPECT_TRUE(shown("GamePanel"));
  EXPECT_FALSE(shown("ExitPanel"));
  EXPECT_TRUE(shown("PrivacyButton"));
  EXPECT_FALSE(shown("ConsentBackground"));
  EXPECT_FALSE(shown("TermsPanel"));
  EXPECT_FALSE(menu().CanExit);
}

TEST_F(MainMenuTest, TheBackKeyStillArmsThreeSecondsAfterTheMenuStartsWhileTheLoopWaits) {
  // Drawn as a window draws it, run by the windowed loop on a scripted clock: the menu is still,
  // so the loop sleeps; Escape goes down at 1 s and stays down.
  hy::OffscreenRenderer canvas(screen.width, screen.height);
  hy::RenderSystem render(canvas, hy::RenderSystem::OffscreenFrames::Changed);
  render.addDrawSource(ui);
  rt.addSystem(render);
  hy::test::ScriptedPlatform platform;
  hy::FrameLoop loop(rt, platform);
  platform.eventAt(1.0, [this] { holdBack(true); });
  auto runUntil = [&](double seconds) {
    while (platform.now() < seconds)
      loop.step();
  };
  // The menu started in the fixture's first frame, 1/60 s of scaled time ago.
  runUntil(2.95);
  EXPECT_FALSE(shown("ExitPanel")) << "not armed before 3 s";
  EXPECT_EQ(ads.take(), Strings{});
  EXPECT_LE(loop.framesRun(), 16) << "the still menu let the loop sleep";
  EXPECT_GT(loop.idleSeconds(), 2.5);
  runUntil(3.0 + 2 * hy::FrameLoop::kFramePeriod);
  EXPECT_TRUE(shown("ExitPanel")) << "armed at 3 s, the held key opens the panel at once";
  EXPECT_EQ(ads.take(), kExitCalls);
  runUntil(5);
  EXPECT_EQ(ads.take(), Strings{}) << "held on, the key does not open the panel again";
  rt.removeSystem(render);
  render.removeDrawSource(ui);
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitPanelOnceArmedAndOnlyOnceWhileHeld) {
  holdBack(true);
  driver.advance(2.9);
  EXPECT_EQ(ads.take(), Strings{}) << "the back key is not armed in the first 3 s";
  EXPECT_FALSE(shown("ExitPanel"));
  driver.advance(0.2);
  EXPECT_EQ(ads.take(), kExitCalls);
  EXPECT_TRUE(shown("ExitPanel"));
  EXPECT_FALSE(shown("GamePanel"));
  driver.advance(2);
  EXPECT_EQ(ads.take(), Strings{}) << "held on, the key does not open the panel again";
  holdBack(false);

  tap("ExitNoButton");
  EXPECT_EQ(ads.take(), kNoCalls);
  EXPECT_TRUE(shown("GamePanel"));
  EXPECT_FALSE(shown("ExitPanel"));
  holdBack(true);
  driver.advance(2.8);
  EXPECT_EQ(ads.take(), Strings{}) << "No disarms the back key for another 3 s";
  driver.advance(0.3);
  EXPECT_EQ(ads.take(), kExitCalls);
  EXPECT_TRUE(shown("ExitPanel"));
}

TEST_F(MainMenuTest, AnExitPanelOpenedByTheButtonDoesNotBlockTheBackKey) {
  driver.advance(3.1);
  tap("ExitButton");
  EXPECT_EQ(ads.take(), kExitCalls);
  EXPECT_FALSE(menu().ExitShown);
  holdBack(true);
  driver.advance(1);
  EXPECT_EQ(ads.take(), kExitCalls) << "the back key runs the exit once more";
  EXPECT_TRUE(shown("ExitPanel"));
  EXPECT_TRUE(menu().ExitShown);
}

TEST_F(MainMenuTest, PlayRequestsTractorSelectionThenTheAdThenTheEvent) {
  tap("PlayButton");
  EXPECT_EQ(ads.take(), (Strings{"(scene load requested)", "showInterstitial MainMenu",
                                 "design UI_Navigation:Btn_Click:Play_Btn"}));
  EXPECT_EQ(rt.activeSceneName(), "VehicleSelectionScene");
}

TEST_F(MainMenuTest, MoreGamesOpensTheMakersStorePageAndAsksForNoAd) {
  tap("MoreGamesButton");
  EXPECT_EQ(urls.opened, Strings{game::GameConstants::MORE_APPS_URL});
  EXPECT_EQ(ads.take(), Strings{});
  EXPECT_TRUE(shown("GamePanel"));
}

TEST_F(MainMenuTest, YesQuitsAtOnceWithNoFurtherAdOrEvent) {
  tap("ExitButton");
  ads.take();
  tap("ExitYesButton");
  EXPECT_TRUE(rt.hasQuit());
  EXPECT_EQ(ads.take(), Strings{});
}

/// The privacy button asks again; true answers yes.
class MenuPrivacyTest : public MainMenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuPrivacyTest, AnsweringAgainRestartsTheAdServiceAndStaysOnTheMenu) {
  const bool consent = GetParam();
  store.setInt("userConsent", consent ? 0 : 1);
  tap("PrivacyButton");
  EXPECT_TRUE(shown("TermsPanel"));
  tap(consent ? "ConsentYesButton" : "ConsentNoButton");
  EXPECT_EQ(ads.take(), Strings{hy::cat("initialize ", consent)});
  EXPECT_EQ(store.getInt("userConsent"), consent ? 1 : 0);
  EXPECT_FALSE(shown("TermsPanel"));
  driver.advance(10);
  EXPECT_EQ(ads.take(), Strings{}) << "analytics is not started again";
  EXPECT_EQ(rt.activeSceneName(), "UIMainMenu");
  EXPECT_FALSE(rt.loadPending());

  // Opened a second time, the panel's links still work.
  tap("PrivacyButton");
  tapLink("ConsentText", 0);
  EXPECT_EQ(urls.opened, Strings{game::GameConstants::POLICY_LINK});
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, MenuPrivacyTest, ::testing::Bool());

}  // namespace
}  // namespace content::test
