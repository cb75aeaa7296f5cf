// The house ads' model: loads, every callback path, the pacing of full-screen ads, the rewarded
// video's countdown and reward, and real-time timers while the game is frozen.
#include "services/ads/house_ad_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace services {
namespace {

using Slot = HouseAdService::Slot;
using Calls = std::vector<std::string>;

// A new view with the same id stands for the same banner: the tests hide with a different object
// from the one they showed.
BannerView view(int id) {
  BannerView v;
  v.id = id;
  return v;
}

class HouseAds : public ::testing::Test {
 protected:
  // Builds the service apart from the fixture's constructor because the mode differs by test.
  // Listeners are attached before anything is requested, and each one writes a line into calls, so
  // order and repeats can be compared as well.
  void start(HouseAdMode mode) {
    ads = std::make_unique<HouseAdService>(mode);
    ads->initialized.addListener([this] { calls.push_back("initialized"); });
    ads->interstitialClosed.addListener([this] { calls.push_back("interstitialClosed"); });
    ads->interstitialFailedToShow.addListener(
        [this](const std::string& p) { calls.push_back("interstitialFailedToShow " + p); });
    ads->rewardedVideoClosed.addListener([this] { calls.push_back("rewardedClosed"); });
    ads->rewardedVideoFailedToShow.addListener([this] { calls.push_back("rewardedFailedToShow"); });
    ads->rewardedVideoCompleted.addListener(
        [this](const std::string& p) { calls.push_back("rewardedCompleted " + p); });
  }
  /// Real time passing in frames of 1/60 s.
  void wait(double seconds) {
    // Rounds to whole frames: 0.1 s gives 6 and 1.1 s gives 66. The added half keeps a product
    // such as 5.999 from being cut to 5. Zero seconds would run no frame, which is why tests call
    // advance(0) to deliver waiting callbacks.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
      ads->advance(1 / 60.0);
  }
  /// Initialised, both ads loaded, the session past its first minute.
  void readyAfterGrace(HouseAdMode mode = HouseAdMode::Fill) {
    // The wait outlasts both the loads and the 60 s in which interstitials are declined. Clearing
    // the calls drops the initialised report, so a test sees just what it causes itself.
    start(mode);
    ads->initialize(true);
    ads->loadInterstitial();
    ads->loadRewardedVideo();
    wait(HouseAdService::kSessionGrace + 1);
    calls.clear();
  }
  Calls take() { return std::exchange(calls, {}); }

  hy::LogCapture log;
  std::unique_ptr<HouseAdService> ads;
  Calls calls;
};

// Requests queue their callbacks and the next advance delivers them, even one of zero seconds. A
// caller is thus not called back in the middle of its own request. The load is checked 0.1 s
// before and 0.1 s after its end.
TEST_F(HouseAds, CallbacksArriveOnTheNextAdvanceNotInsideTheRequest) {
  start(HouseAdMode::Fill);
  ads->initialize(false);
  EXPECT_TRUE(calls.empty());
  ads->advance(0);
  EXPECT_EQ(take(), Calls{"initialized"});

  ads->loadInterstitial();
  EXPECT_EQ(ads->interstitialSlot(), Slot::Loading);
  wait(HouseAdService::kLoadSeconds - 0.1);
  EXPECT_EQ(ads->interstitialSlot(), Slot::Loading);
  wait(0.2);
  EXPECT_EQ(ads->interstitialSlot(), Slot::Ready);
  ads->loadInterstitial();  // already loaded: stays as it is
  EXPECT_EQ(ads->interstitialSlot(), Slot::Ready);

  ads->initialize(true);  // the player answered again
  ads->advance(0);
  EXPECT_EQ(take(), Calls{"initialized"});
  EXPECT_TRUE(ads->userConsent());
}

TEST_F(HouseAds, LoadsBeforeInitialiseAreIgnoredWithAWarning) {
  start(HouseAdMode::Fill);
  ads->loadRewardedVideo();
  EXPECT_EQ(ads->rewardedSlot(), Slot::Empty);
  EXPECT_TRUE(log.contains("before initialise"));
}

TEST_F(HouseAds, InterstitialIsDeclinedInTheFirstMinuteWithoutFailing) {
  start(HouseAdMode::Fill);
  ads->initialize(true);
  ads->loadInterstitial();
  wait(30);
  ads->showInterstitial("MainMenu");
  wait(0.1);
  EXPECT_FALSE(ads->fullScreenShowing());
  EXPECT_EQ(ads->interstitialSlot(), Slot::Ready);  // kept for a later moment
  EXPECT_EQ(take(), Calls{"initialized"});          // no failure callback
  EXPECT_TRUE(log.contains("interstitial at 'MainMenu' not shown: first 60 s of the session"));
}

TEST_F(HouseAds, InterstitialCardClosesOnlyOnceItsCloseButtonIsThereAndIsThenPaced) {
  readyAfterGrace();
  ads->showInterstitial("OnPause");
  ASSERT_TRUE(ads->fullScreenShowing());
  EXPECT_EQ(ads->fullScreenPlacement(), "OnPause");
  EXPECT_FALSE(ads->interstitialClosable());
  EXPECT_LE(HouseAdService::kInterstitialCloseDelay, 5.0);
  ads->closeInterstitial();  // not there yet: ignored
  wait(1);
  EXPECT_TRUE(ads->fullScreenShowing());
  // The close request made above did nothing, and the countdown went on. The tolerance of 0.02 is
  // a little more than one frame of 1/60 s.
  EXPECT_NEAR(ads->interstitialCloseIn(), HouseAdService::kInterstitialCloseDelay - 1, 0.02);
  wait(HouseAdService::kInterstitialCloseDelay);
  ASSERT_TRUE(ads->interstitialClosable());
  ads->closeInterstitial();
  ads->advance(0);
  EXPECT_EQ(take(), Calls{"interstitialClosed"});
  EXPECT_EQ(ads->interstitialSlot(), Slot::Empty);

  // The next one is declined for 60 s after that close, even when loaded.
  ads->loadInterstitial();
  // The closed ad is used up, so a new load comes first; it finishes during this wait. The pause
  // ends 1 s short of the gap and the next 1.1 s passes it, with the loaded ad unchanged in
  // between.
  wait(HouseAdService::kInterstitialGap - 1);
  ads->showInterstitial("OnSuccess");
  EXPECT_FALSE(ads->fullScreenShowing());
  EXPECT_TRUE(log.contains("less than 60 s since the last interstitial"));
  wait(1.1);
  ads->showInterstitial("OnSuccess");
  EXPECT_TRUE(ads->fullScreenShowing());
}

TEST_F(HouseAds, NoInterstitialWithin30SecondsAfterARewardedVideo) {
  readyAfterGrace();
  ads->showRewardedVideo("onReward");
  ads->closeRewarded();
  // Reloaded on purpose: with an empty slot the rewarded request at the end would fail for lack of
  // an ad, and not because an interstitial is up.
  ads->loadRewardedVideo();
  wait(HouseAdService::kAfterRewarded - 1);
  ads->showInterstitial("OnFailure");
  EXPECT_FALSE(ads->fullScreenShowing());
  EXPECT_TRUE(log.contains("less than 30 s since a rewarded video"));
  wait(1.1);
  ads->showInterstitial("OnFailure");
  EXPECT_TRUE(ads->fullScreenShowing());
  ads->showRewardedVideo("onReward");  // never over an interstitial
  ads->advance(0);
  EXPECT_EQ(take(), (Calls{"rewardedClosed", "rewardedFailedToShow"}));
}

TEST_F(HouseAds, ShowWithNothingLoadedReportsFailedToShow) {
  start(HouseAdMode::Fill);
  ads->initialize(true);
  // Past the first minute, so that the pacing, which declines without a callback, cannot be what
  // decides here.
  wait(HouseAdService::kSessionGrace + 1);
  take();
  ads->showInterstitial("AppExit");
  ads->showRewardedVideo("onReward");
  ads->advance(0);
  EXPECT_EQ(take(), (Calls{"interstitialFailedToShow AppExit", "rewardedFailedToShow"}));
}

TEST_F(HouseAds, FailModeFailsEveryLoadSoEveryFailurePathRuns) {
  readyAfterGrace(HouseAdMode::Fail);
  EXPECT_EQ(ads->interstitialSlot(), Slot::Empty);
  EXPECT_EQ(ads->rewardedSlot(), Slot::Empty);
  EXPECT_FALSE(ads->isRewardedVideoAvailable("onReward"));
  EXPECT_TRUE(log.contains("interstitial load failed"));
  ads->showInterstitial("OnPause");
  ads->showRewardedVideo("onReward");
  ads->showBanner(view(1), "MainMenu");
  ads->advance(0);
  EXPECT_EQ(take(), (Calls{"interstitialFailedToShow OnPause", "rewardedFailedToShow"}));
  EXPECT_FALSE(ads->bannerVisible());
}

// Unlike the failing mode, requests here bring no failure callbacks: nothing is shown and the
// caller hears nothing.
TEST_F(HouseAds, OffModeOnlyReportsInitialised) {
  readyAfterGrace(HouseAdMode::Off);
  ads->showInterstitial("OnPause");
  ads->showRewardedVideo("onReward");
  ads->showBanner(view(1), "MainMenu");
  wait(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(ads->bannerVisible());
  EXPECT_FALSE(ads->fullScreenShowing());
}

TEST_F(HouseAds, RewardedClosedEarlyGrantsNothing) {
  readyAfterGrace();
  ASSERT_TRUE(ads->isRewardedVideoAvailable("onReward"));
  ads->showRewardedVideo("onReward");
  EXPECT_EQ(ads->rewardedSecondsLeft(), 15);
  // At 14.5 of 15 s half a second is left and the count reads 1, so it rounds up; it does not
  // reach 0 while the reward is still open.
  wait(HouseAdService::kRewardedSeconds - 0.5);
  EXPECT_EQ(ads->rewardedSecondsLeft(), 1);
  ads->closeRewarded();
  // This passes the 15 s mark after the close, so a countdown that went on running would give
  // itself away with a reward.
  wait(1);
  EXPECT_EQ(take(), Calls{"rewardedClosed"});
  EXPECT_TRUE(log.contains("closed early, no reward"));
}

TEST_F(HouseAds, RewardedWatchedToTheEndGrantsOnce) {
  readyAfterGrace();
  ads->showRewardedVideo("onReward");
  wait(1);
  EXPECT_EQ(ads->rewardedSecondsLeft(), 14);
  wait(HouseAdService::kRewardedSeconds);
  EXPECT_EQ(ads->rewardedSecondsLeft(), 0);
  EXPECT_TRUE(ads->rewardedWatched());
  wait(5);  // still up: granted only once
  EXPECT_EQ(take(), Calls{"rewardedCompleted onReward"});
  ads->closeRewarded();
  ads->closeRewarded();
  ads->advance(0);
  EXPECT_EQ(take(), Calls{"rewardedClosed"});
  EXPECT_EQ(ads->rewardedSlot(), Slot::Empty);
}

// Shown banners form a stack. View 1, requested before initialise, is remembered and appears with
// it; view 5 covers it, and hiding 5 brings 1 back. Hiding 5 twice must not remove 1 as well.
TEST_F(HouseAds, BannerOnScreenIsTheLatestShownAndConsentDecidesTheLabel) {
  start(HouseAdMode::Fill);
  ads->showBanner(view(1), "MainMenu");
  EXPECT_FALSE(ads->bannerVisible());  // not before the service is up
  ads->initialize(false);
  EXPECT_TRUE(ads->bannerVisible());
  EXPECT_EQ(ads->label(), "AD");
  ads->showBanner(view(5), "OnPause");
  EXPECT_EQ(ads->bannerViewId(), 5);
  EXPECT_EQ(ads->bannerPlacement(), "OnPause");
  ads->hideBanner(view(5));
  ads->hideBanner(view(5));  // not on screen: fine
  EXPECT_EQ(ads->bannerViewId(), 1);
  ads->hideBanner(view(1));
  EXPECT_FALSE(ads->bannerVisible());
  ads->initialize(true);
  EXPECT_EQ(ads->label(), "AD - PICKED FOR YOU");
}

TEST_F(HouseAds, TimersRunInRealTimeWhileTheGameIsFrozen) {
  start(HouseAdMode::Fill);
  hy::Runtime runtime;
  runtime.addSystem(*ads);
  runtime.time().setTimeScale(0);
  hy::HeadlessDriver driver(runtime);
  ads->initialize(true);
  driver.step(1);
  EXPECT_EQ(take(), Calls{"initialized"});
  ads->loadRewardedVideo();
  driver.advance(HouseAdService::kLoadSeconds + 0.1);
  EXPECT_EQ(ads->rewardedSlot(), Slot::Ready);
  // This is still within the first minute: the wait that holds back interstitials does not apply
  // to rewarded videos.
  ads->showRewardedVideo("onReward");
  driver.advance(HouseAdService::kRewardedSeconds + 0.1);
  EXPECT_EQ(take(), Calls{"rewardedCompleted onReward"});
  EXPECT_EQ(runtime.time().time(), 0.0);
  // The fixture owns the service and outlives this runtime, so the service is taken out before the
  // runtime goes.
  runtime.removeSystem(*ads);
}

// nextDeadline gives the seconds until something is due: 0 when a callback waits, nothing when no
// timer runs. Too late a value would let a sleeping loop miss the moment; a value with nothing
// pending would wake it for no reason.
TEST_F(HouseAds, TheNextTimerIsTheLoopsDeadlineSoASleepingGameWakesForIt) {
  start(HouseAdMode::Fill);
  hy::Runtime runtime;
  auto deadline = [&] { return ads->nextDeadline(runtime); };
  EXPECT_EQ(deadline(), std::nullopt) << "nothing pending, nothing to wake for";
  ads->initialize(true);
  EXPECT_EQ(deadline(), 0.0) << "a callback waits to be delivered";
  ads->advance(0);
  ads->loadInterstitial();
  wait(0.5);
  ASSERT_TRUE(deadline().has_value());
  EXPECT_NEAR(*deadline(), HouseAdService::kLoadSeconds - 0.5, 1e-6) << "the load's end";
  wait(HouseAdService::kSessionGrace + 1);
  ads->loadRewardedVideo();
  // Both loads must be over, or a load's end could come before the close button and be the
  // deadline instead.
  wait(HouseAdService::kLoadSeconds + 0.1);
  ads->showInterstitial("OnPause");
  EXPECT_NEAR(*deadline(), HouseAdService::kInterstitialCloseDelay, 1e-6) << "the close button";
  wait(HouseAdService::kInterstitialCloseDelay + 0.1);
  EXPECT_EQ(deadline(), std::nullopt) << "closable: only the player's tap is awaited";
  ads->closeInterstitial();
  ads->advance(0);
  ads->showRewardedVideo("SkipLevel");
  ads->advance(0);
  wait(5);
  EXPECT_NEAR(*deadline(), HouseAdService::kRewardedSeconds - 5, 1e-3) << "the video's end";
}

}  // namespace
}  // namespace services
