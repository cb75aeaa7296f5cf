// The ad manager on small scenes: one manager across loads, callbacks handled once, placements
// and banner views of every operation, reloads after close and failure, and its analytics
// helpers written by the real event log.
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/GameConstants.h"
#include "services/ads/house_ad_service.h"
#include "services/analytics/jsonl_analytics.h"
#include "tests/game/ads/recording_ad_service.h"
#include "tests/services/url/recording_url_opener.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

/// Scene 0 holds an ad manager (as the consent scene does); scene 1 holds nothing.
hy::BuildList scenes() {
  // Position and name both matter here: tests load scene 0 by index and come back to it as
  // "Consent" by name. The builder runs on each load, so a second visit creates a second
  // AdsManager, which is the duplicate the first test is about.
  hy::BuildList list;
  list.add("Consent",
           [](hy::Runtime& r) { r.createObject("AdsManager").addComponent<AdsManager>(); });
  list.add("UIMainMenu", [](hy::Runtime&) {});
  return list;
}

// Puts one live manager in scene 0 with both recorders behind it. The recorders are declared
// before the runtime, so they are destroyed after it, and the pointers handed to provide() stay
// valid for the runtime's whole life.
class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() : runtime(scenes()) {
    // Instance is static and outlives a test, so what an earlier test left is cleared before the
    // scene makes its own manager.
    AdsManager::ResetStatics();
    GameConstants::ResetToInitialValues();
    // The services must be in place before scene 0 loads: the first test finds a listener on the
    // ad service before a single frame has been stepped.
    runtime.provide<services::AdService>(&ads);
    runtime.provide<services::UrlOpener>(&urls);
    runtime.loadSceneNow(0);
  }
  // The body runs before the members are destroyed, so the static reference is dropped while the
  // runtime and its objects still exist.
  ~AdsManagerTest() override { AdsManager::ResetStatics(); }

  // Needs a registered manager, since it dereferences Instance unchecked. The fixture's scene load
  // provides one.
  AdsManager& manager() { return *AdsManager::Instance; }

  test::RecordingAdService ads;
  services::test::RecordingUrlOpener urls;
  hy::LogCapture log;
  hy::Runtime runtime;
  hy::HeadlessDriver driver{runtime};
};

TEST_F(AdsManagerTest, ASecondLoadOfItsSceneLeavesOneManagerAndCallbacksFireOnce) {
  const AdsManager* first = AdsManager::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager().currentBannerView, &manager().DefaultBannerView);
  EXPECT_EQ(ads.initialized.listenerCount(), 1u);
  // The trip through a scene without a manager and back shows two things: the first manager
  // survives, and the one built by the second load gives way to it.
  runtime.loadScene("UIMainMenu");
  driver.step(1);
  runtime.loadScene("Consent");
  driver.step(2);
  EXPECT_EQ(runtime.findAll<AdsManager>().size(), 1u);
  EXPECT_EQ(AdsManager::Instance.get(), first);
  // A duplicate that had subscribed would make these counts 2, and each callback would then ask
  // for two loads.
  EXPECT_EQ(ads.initialized.listenerCount(), 1u);
  EXPECT_EQ(ads.interstitialClosed.listenerCount(), 1u);
  EXPECT_EQ(ads.rewardedVideoFailedToShow.listenerCount(), 1u);

  ads.initialized.invoke();
  // take() returns everything recorded since the fixture was built, so the equal list also shows
  // that neither scene load requested an ad by itself.
  EXPECT_EQ(ads.take(), (Lines{"loadInterstitial", "loadRewardedVideo"}));
  EXPECT_TRUE(log.contains("Ad service initialised"));
}

TEST_F(AdsManagerTest, EveryCloseOrFailureToShowAsksForExactlyOneNewLoad) {
  struct Case {
    std::function<void()> callback;
    const char* load;
    const char* line;
  };
  const Case cases[] = {
      {[&] { ads.interstitialClosed.invoke(); }, "loadInterstitial",
       "Loading Interstitial Video On Ad Closed"},
      {[&] { ads.interstitialFailedToShow.invoke("OnPause"); }, "loadInterstitial",
       "Loading Interstitial Video On Ad Fail"},
      {[&] { ads.rewardedVideoClosed.invoke(); }, "loadRewardedVideo",
       "Loading Rewarded Video On Ad Closed"},
      {[&] { ads.rewardedVideoFailedToShow.invoke(); }, "loadRewardedVideo",
       "Loading Rewarded Video On Fail to Load"},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case, so the Info lines compared below come from this callback
    // alone. A second load or a second message would fail the comparison.
    log.clear();
    c.callback();
    EXPECT_EQ(ads.take(), Lines{c.load}) << c.line;
    EXPECT_EQ(log.texts(hy::LogLevel::Info), Lines{c.line});
  }
  ads.rewardedVideoCompleted.invoke("onReward");  // the reward is for the screens; no load
  EXPECT_TRUE(ads.take().empty());
}

TEST_F(AdsManagerTest, EachOperationNamesItsPlacementAndBannerView) {
  struct Case {
    // A pointer to member lets one table drive operations that all take no argument and return
    // nothing.
    void (AdsManager::*operation)();
    const char* request;
  };
  // The expected text is what RecordingAdService writes. A banner request is the view's id and
  // then the placement, so "showBanner 5 OnPause" is view 5 at placement OnPause; a hide carries
  // only the id.
  const Case cases[] = {
      {&AdsManager::ShowMainMenuAd, "showInterstitial MainMenu"},
      {&AdsManager::ShowSelectionSceneAd, "showInterstitial SelectionScene"},
      {&AdsManager::ShowMidSceneAd, "showInterstitial MidScene1"},
      {&AdsManager::ShowPauseInterstial, "showInterstitial OnPause"},
      {&AdsManager::ShowCompleteAd, "showInterstitial OnSuccess"},
      {&AdsManager::ShowFailAd, "showInterstitial OnFailure"},
      {&AdsManager::ShowExitInterstitial, "showInterstitial AppExit"},
      {&AdsManager::ShowDefaultBanner, "showBanner 1 MainMenu"},
      {&AdsManager::HideDefaultBanner, "hideBanner 1"},
      {&AdsManager::ShowExitBanner, "showBanner 2 AppExit"},
      {&AdsManager::HideExitBanner, "hideBanner 2"},
      {&AdsManager::ShowCompleteBanner, "showBanner 3 OnSuccess"},
      {&AdsManager::HideCompleteBanner, "hideBanner 3"},
      {&AdsManager::ShowFailBanner, "showBanner 4 OnFailure"},
      {&AdsManager::HideFailBanner, "hideBanner 4"},
      {&AdsManager::ShowPauseBanner, "showBanner 5 OnPause"},
      {&AdsManager::HidePauseBanner, "hideBanner 5"},
      {&AdsManager::LoadRewardedVideo, "loadRewardedVideo"},
      {&AdsManager::ShowRewardedVideo, "showRewardedVideo onReward"},
  };
  // All cases share one manager, so the Show calls move its current banner as the table runs. The
  // order of rows still doesn't matter, because every Hide in the table names its own view.
  for (const Case& c : cases) {
    (manager().*c.operation)();
    EXPECT_EQ(ads.take(), Lines{c.request});
  }
  // The recorder answers false by default, so a true result can only have come from the service.
  // The query uses the same placement, onReward, as the show request.
  ads.rewardedReady = true;
  EXPECT_TRUE(manager().isRewardedAvailAble());
  EXPECT_EQ(ads.take(), Lines{"isRewardedVideoAvailable onReward"});
}

TEST_F(AdsManagerTest, HideCurrentBannerHidesTheLastShownViewWhateverWasHiddenSince) {
  manager().HideCurrentBanner();  // nothing shown yet: the default view
  EXPECT_EQ(ads.take(), Lines{"hideBanner 1"});

  // Pause, then menu.
  manager().HideDefaultBanner();
  // Showing view 5 makes it current, so the hide that follows reaches 5. Showing the default
  // banner then makes view 1 current again.
  manager().ShowPauseBanner();
  manager().HideCurrentBanner();
  manager().ShowDefaultBanner();
  EXPECT_EQ(ads.take(), (Lines{"hideBanner 1", "showBanner 5 OnPause", "hideBanner 5",
                               "showBanner 1 MainMenu"}));

  // Completed, then next.
  manager().HideDefaultBanner();
  manager().ShowCompleteBanner();
  manager().HideCurrentBanner();
  EXPECT_EQ(ads.take(), (Lines{"hideBanner 1", "showBanner 3 OnSuccess", "hideBanner 3"}));

  // Hiding leaves the current view alone: a second hide goes to the same view.
  manager().ShowPauseBanner();
  manager().HidePauseBanner();
  manager().HideCurrentBanner();
  EXPECT_EQ(ads.take(), (Lines{"showBanner 5 OnPause", "hideBanner 5", "hideBanner 5"}));
  EXPECT_EQ(manager().currentBannerView, &manager().pauseBannerView);
}

TEST_F(AdsManagerTest, LinksGoToTheUrlOpener) {
  manager().OpenMoreAppsLink();
  manager().OpenRateUsLink();
  manager().OpenPrivacyLink();
  // The addresses are spelled out instead of read from GameConstants, so a changed constant fails
  // here. The order is that of the three calls.
  EXPECT_EQ(urls.opened,
            (Lines{"https://hitchyard.example/more-games",
                   "https://hitchyard.example/store/details?id=org.hitchyard.game&hl=en",
                   "https://hitchyard.example/privacy"}));
}

TEST_F(AdsManagerTest, AnalyticsHelpersWriteTheirExactEvents) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "hy-ads-manager-analytics";
  // Events left in the folder by an earlier run would otherwise be read back with the new ones.
  std::filesystem::remove_all(folder);
  {
    // The block ends the analytics object's life before the file is read back and the folder is
    // removed.
    services::JsonlAnalytics analytics(folder / services::JsonlAnalytics::kFileName, {}, "t");
    analytics.initialize();
    runtime.provide<services::AnalyticsService>(&analytics);
    manager().LogScreenEvent("LevelSelection");
    manager().LevelStartEvent(1);
    manager().LevelFailEvent(20);
    manager().LevelSuccessEvent(7);
    // LevelEvent writes the same "complete" event as LevelSuccessEvent, hence the two equal lines
    // in the expected list.
    manager().LevelEvent(7);
    manager().failStatus(3, 1, 0, 2);
    // The negative level shows that numbers are written as given, without clamping: -4 becomes
    // "Level_-4".
    manager().LevelStart(-4, 10, 0, 0);
    // The service is withdrawn before it is destroyed at the end of the block, so the runtime
    // never holds a pointer to a dead object.
    runtime.provide<services::AnalyticsService>(nullptr);
  }
  std::ifstream in(folder / services::JsonlAnalytics::kFileName);
  Lines events;
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line);
    // Flattens both kinds of event to one string. A design event has its name in "event"; the
    // others have "status" and "progression", which gives "start Level_1" for LevelStartEvent(1).
    events.push_back(event["kind"] == "design" ? "design " + event["event"].get<std::string>()
                                               : event["status"].get<std::string>() + " " +
                                                     event["progression"].get<std::string>());
  }
  // The space before "Jet" is part of the event name, so the comparison is exact to the character.
  EXPECT_EQ(events, (Lines{"design ScreenOpen:LevelSelection", "start Level_1", "fail Level_20",
                           "complete Level_7", "complete Level_7",
                           "design LevelFail:Level_3:Car_1: Jet_0:Gun_2",
                           "design LevelStart:Level_-4:Car_10: Jet_0:Gun_0"}));
  std::filesystem::remove_all(folder);
}

TEST_F(AdsManagerTest, WithoutServicesEveryOperationIsHarmless) {
  // The recorders stay alive after being withdrawn, so a manager that had kept its own pointer to
  // one would still leave a request in it. The empty lists at the end rule that out.
  runtime.provide<services::AdService>(nullptr);
  runtime.provide<services::UrlOpener>(nullptr);
  manager().ShowDefaultBanner();
  manager().ShowRewardedVideo();
  EXPECT_FALSE(manager().isRewardedAvailAble());
  manager().OpenPrivacyLink();
  manager().LevelStartEvent(1);
  EXPECT_TRUE(ads.take().empty());
  EXPECT_TRUE(urls.opened.empty());
}

/// The manager and the house ads together, the game frozen at time scale 0 as on its screens.
TEST(AdsManagerWithHouseAds, KeepsARewardedVideoInFlightAcrossLoadsAndCloses) {
  // This test has no fixture, so it clears the static manager itself, here and again at the end
  // while the runtime still exists.
  AdsManager::ResetStatics();
  services::HouseAdService house(services::HouseAdMode::Fill);
  hy::Runtime runtime(scenes());
  runtime.provide<services::AdService>(&house);
  // As a system of the runtime, the house service moves on with the frames the driver steps.
  runtime.addSystem(house);
  runtime.loadSceneNow(0);
  // Everything below has to finish with scaled time standing still, so the loads and the video
  // must run on unscaled time.
  runtime.time().setTimeScale(0);
  hy::HeadlessDriver driver(runtime);
  // Its initialized callback makes the manager request both loads. The 0.2 s added to the waits is
  // a margin past the nominal length.
  house.initialize(false);
  driver.advance(services::HouseAdService::kLoadSeconds + 0.2);
  EXPECT_TRUE(AdsManager::Instance->isRewardedAvailAble());
  EXPECT_EQ(house.interstitialSlot(), services::HouseAdService::Slot::Ready);

  // From here the game is in a scene that builds no manager, so the reloads depend on the
  // surviving one.
  runtime.loadScene("UIMainMenu");
  driver.step(1);
  int rewards = 0;
  house.rewardedVideoCompleted.addListener([&](const std::string&) { ++rewards; });
  AdsManager::Instance->ShowRewardedVideo();
  driver.advance(2);
  house.closeRewarded();  // early: no reward, and a new one loads
  driver.advance(services::HouseAdService::kLoadSeconds + 0.2);
  EXPECT_EQ(rewards, 0);
  // Nothing in the test asks for this video: the manager requested it when the first one closed.
  EXPECT_TRUE(AdsManager::Instance->isRewardedAvailAble());
  AdsManager::Instance->ShowRewardedVideo();
  // This time the video runs past its full length before it is closed, so exactly one reward
  // arrives.
  driver.advance(services::HouseAdService::kRewardedSeconds + 0.2);
  house.closeRewarded();
  driver.step(1);
  EXPECT_EQ(rewards, 1);
  runtime.removeSystem(house);
  AdsManager::ResetStatics();
}

}  // namespace
}  // namespace game
