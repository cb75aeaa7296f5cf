// The consent scene driven headless: the question stays until it is answered, either answer
// starts the ad service and then analytics and moves on to the main menu, a stored answer does
// the same at once, and the wording's links open the policy and the terms.
#include <string>
#include <vector>

#include "engine/ui/ui_build.h"
#include "game/audio/ClickSoundButton.h"
#include "game/core/Settings.h"
#include "game/frontend/HrefManager.h"
#include "tests/content/scenes/front_fixture.h"

namespace content::test {
namespace {

using Strings = std::vector<std::string>;

class ConsentSceneTest : public FrontSceneTest {
 protected:
  /// From the ad service's start: analytics 5 s later, the menu 2 s after that, opening with
  /// its banner and screen event.
  void expectServicesThenMenu() {
    driver.advance(4.9);
    EXPECT_EQ(ads.take(), Strings{});
    driver.advance(0.2);
    EXPECT_EQ(ads.take(), Strings{"analytics initialize"});
    driver.advance(1.8);
    EXPECT_EQ(rt.activeSceneName(), "Consent");
    driver.advance(0.3);
    EXPECT_EQ(rt.activeSceneName(), "UIMainMenu");
    EXPECT_EQ(ads.take(),
              (Strings{"showBanner 1 MainMenu", "design UI_Navigation:Screen_Open:MainMenu"}));
    // The managers of the first scene carried on; the menu's own gave way.
    EXPECT_EQ(rt.findAll<game::AdsManager>().size(), 1u);
    EXPECT_EQ(rt.findAll<game::SoundManager>().size(), 1u);
    EXPECT_TRUE(shown("PrivacyButton"));
    EXPECT_FALSE(shown("TermsPanel"));
  }
};

/// Yes (true) or no (false): either answer starts both services and moves on.
class ConsentAnswerTest : public ConsentSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentAnswerTest, FirstLaunchWaitsForTheAnswerThenStartsBothServicesAndMovesOn) {
  const bool consent = GetParam();
  open("Consent");
  EXPECT_TRUE(shown("TermsPanel"));
  EXPECT_TRUE(shown("ConsentBackground"));
  EXPECT_FALSE(shown("PrivacyButton"));
  driver.advance(60);
  EXPECT_EQ(ads.take(), Strings{}) << "nothing starts before the player answers";
  EXPECT_EQ(rt.activeSceneName(), "Consent");
  EXPECT_FALSE(store.hasKey("TermsShown"));

  log.clear();
  tap(consent ? "ConsentYesButton" : "ConsentNoButton");
  EXPECT_EQ(ads.take(), Strings{hy::cat("initialize ", consent)});
  EXPECT_EQ(store.getInt("userConsent", -1), consent ? 1 : 0);
  EXPECT_EQ(store.getInt("TermsShown"), 1);
  EXPECT_TRUE(log.contains(
      hy::cat("***** Ad service user consent: ", consent ? "true" : "false", " *****")));
  EXPECT_FALSE(shown("TermsPanel"));
  // The ad manager was subscribed before the service started: it hears the start.
  ads.initialized.invoke();
  EXPECT_EQ(ads.take(), (Strings{"loadInterstitial", "loadRewardedVideo"}));
  expectServicesThenMenu();
}

TEST_P(ConsentAnswerTest, LaterLaunchStartsTheAdServiceWithTheStoredAnswerAtOnce) {
  const bool consent = GetParam();
  store.setInt("TermsShown", 1);
  store.setInt("userConsent", consent ? 1 : 0);
  open("Consent");
  EXPECT_FALSE(shown("TermsPanel"));
  EXPECT_TRUE(shown("ConsentBackground"));
  EXPECT_EQ(ads.take(), Strings{hy::cat("initialize ", consent)});
  expectServicesThenMenu();
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ConsentAnswerTest, ::testing::Bool());

TEST_F(ConsentSceneTest, TheWordingLinksOpenThePolicyAndTheTermsAndBothAnswersLookAlike) {
  open("Consent");
  tapLink("ConsentText", 0);
  tapLink("ConsentText", 1);
  EXPECT_EQ(urls.opened,
            (Strings{game::GameConstants::POLICY_LINK, std::string(game::settings::kTermsUrl)}));
  EXPECT_TRUE(log.contains("Click on the privacy"));
  EXPECT_TRUE(shown("TermsPanel")) << "reading a link is not an answer";

  named("ConsentText").getComponent<game::HrefManager>()->OnHrefClick("Privacy");
  EXPECT_EQ(urls.opened.size(), 2u) << "names match exactly; an unknown one opens nothing";

  const auto yes = ui.screenRectOf(named("ConsentYesButton"));
  const auto no = ui.screenRectOf(named("ConsentNoButton"));
  ASSERT_TRUE(yes && no);
  EXPECT_EQ(yes->size(), no->size());
  EXPECT_EQ(yes->center().y, no->center().y);
  EXPECT_EQ(named("ConsentYesButton").getComponent<hy::Image>()->color,
            named("ConsentNoButton").getComponent<hy::Image>()->color);
}

class FrontSceneLookTest : public FrontSceneTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(FrontSceneLookTest, ButtonsAreThumbSizedUniquelyNamedAndClick) {
  open(GetParam());
  EXPECT_EQ(hy::ui::smallButtons(rt), Strings{});
  EXPECT_EQ(hy::ui::duplicateNames(rt), Strings{});
  // The settings panel is the level's: its handlers play their own clicks there as here
  // (main_menu_test checks one click a press).
  const hy::GameObject* settings = rt.findObject("SettingsPanel", true);
  auto inSettings = [settings](const hy::GameObject* o) {
    for (; o; o = o->parent())
      if (o == settings) return true;
    return false;
  };
  for (hy::Button* b : rt.findAll<hy::Button>(true)) {
    if (inSettings(&b->gameObject())) continue;
    EXPECT_NE(dynamic_cast<game::ClickSoundButton*>(b), nullptr) << b->gameObject().name();
  }
}

INSTANTIATE_TEST_SUITE_P(FrontScenes, FrontSceneLookTest,
                         ::testing::Values("Consent", "UIMainMenu"));

}  // namespace
}  // namespace content::test
