// Ad requests by moment of play, the reload after every close or failure, and the analytics
// helpers.
#include "game/ads/AdsManager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AndroidStoreManager.h"
#include "game/ads/GameServices.h"
#include "game/core/GameConstants.h"

namespace game {

// Turns each moment of play into a request to the ad, analytics or URL service, looked up through
// GameServices at the moment of the call. awake settles which manager survives and lets only that
// one subscribe to the ad service. The handlers then form a loop: initialisation loads the first
// interstitial and rewarded video, and a close or a failed show loads the next. Banners go up
// through ShowBanner, which also records the view that HideCurrentBanner will take down.
hy::Ref<AdsManager> AdsManager::Instance;

namespace {

services::AdService& ads(const AdsManager& manager) {
  return GameServices::Ads(&manager.runtime());
}

services::AnalyticsService& analytics(const AdsManager& manager) {
  return GameServices::Analytics(&manager.runtime());
}

std::string levelName(int32_t levelNo) {
  return "Level_" + std::to_string(levelNo);
}

// Level 3 with car 1, jet 2 and gun 0 gives "Level_3:Car_1: Jet_2:Gun_0"; the space before "Jet_"
// is part of the event text.
std::string loadout(int32_t levelNo, int32_t car, int32_t jet, int32_t gun) {
  return "Level_" + std::to_string(levelNo) + ":Car_" + std::to_string(car) + ": Jet_" +
         std::to_string(jet) + ":Gun_" + std::to_string(gun);
}

}  // namespace

AdsManager::AdsManager() {
  // The service's defaults: distinct ids, no size, no position, the default type.
  DefaultBannerView.id = 1;
  ExitBannerView.id = 2;
  CompleteBannerView.id = 3;
  FailedBannerView.id = 4;
  pauseBannerView.id = 5;
}

void AdsManager::awake() {
  if (!Instance) {
    Instance = this;
    // Subscribed on this path alone: a second manager listening as well would ask for every reload
    // twice.
    SubscribeCallbacks();
    runtime().dontDestroyOnLoad(gameObject());
  } else {
    runtime().destroy(gameObject());
  }
  // Runs on both paths, so even a manager about to be destroyed has a current view to hide.
  currentBannerView = &DefaultBannerView;
}

void AdsManager::SubscribeCallbacks() {
  services::AdService& service = ads(*this);
  // The service may outlive this manager (tests, teardown): handlers check it still exists.
  const hy::Ref<AdsManager> self(this);
  // Each handler looks the service up again through the manager, so none of them keeps the
  // reference taken above.
  service.initialized.addListener([self] {
    if (!self) return;
    services::AdService& s = ads(*self);
    s.loadInterstitial();
    s.loadRewardedVideo();
    hy::Log::info("Ad service initialised");
  });
  service.interstitialClosed.addListener([self] {
    if (!self) return;
    hy::Log::info("Loading Interstitial Video On Ad Closed");
    ads(*self).loadInterstitial();
  });
  service.interstitialFailedToShow.addListener([self](const std::string&) {
    if (!self) return;
    hy::Log::info("Loading Interstitial Video On Ad Fail");
    ads(*self).loadInterstitial();
  });
  service.rewardedVideoClosed.addListener([self] {
    if (!self) return;
    hy::Log::info("Loading Rewarded Video On Ad Closed");
    ads(*self).loadRewardedVideo();
  });
  service.rewardedVideoFailedToShow.addListener([self] {
    if (!self) return;
    hy::Log::info("Loading Rewarded Video On Fail to Load");
    ads(*self).loadRewardedVideo();
  });
}

void AdsManager::ShowMainMenuAd() {
  ads(*this).showInterstitial(AdPlacementName(AdPlacement::MainMenu));
}
void AdsManager::ShowSelectionSceneAd() {
  ads(*this).showInterstitial(AdPlacementName(AdPlacement::SelectionScene));
}
void AdsManager::ShowMidSceneAd() {
  ads(*this).showInterstitial(AdPlacementName(AdPlacement::MidScene1));
}
void AdsManager::ShowPauseInterstial() {
  ads(*this).showInterstitial(AdPlacementName(AdPlacement::OnPause));
}
void AdsManager::ShowCompleteAd() {
  ads(*this).showInterstitial(AdPlacementName(AdPlacement::OnSuccess));
}
void AdsManager::ShowFailAd() {
  ads(*this).showInterstitial(AdPlacementName(AdPlacement::OnFailure));
}
void AdsManager::ShowExitInterstitial() {
  ads(*this).showInterstitial(AdPlacementName(AdPlacement::AppExit));
}

// The address of the view is kept after the call, so the view must live as long as the manager;
// the callers pass its own members.
void AdsManager::ShowBanner(services::BannerView& view, AdPlacement placement) {
  ads(*this).showBanner(view, AdPlacementName(placement));
  currentBannerView = &view;
}

// Since the current view is not reset, HideCurrentBanner after HidePauseBanner hides the pause
// banner again, not the one shown before it.
void AdsManager::HideBanner(const services::BannerView& view) {
  ads(*this).hideBanner(view);
}

void AdsManager::ShowDefaultBanner() {
  ShowBanner(DefaultBannerView, AdPlacement::MainMenu);
}
void AdsManager::HideDefaultBanner() {
  HideBanner(DefaultBannerView);
}
void AdsManager::ShowPauseBanner() {
  ShowBanner(pauseBannerView, AdPlacement::OnPause);
}
void AdsManager::HidePauseBanner() {
  HideBanner(pauseBannerView);
}
void AdsManager::ShowCompleteBanner() {
  ShowBanner(CompleteBannerView, AdPlacement::OnSuccess);
}
void AdsManager::HideCompleteBanner() {
  HideBanner(CompleteBannerView);
}
void AdsManager::ShowFailBanner() {
  ShowBanner(FailedBannerView, AdPlacement::OnFailure);
}
void AdsManager::HideFailBanner() {
  HideBanner(FailedBannerView);
}
void AdsManager::ShowExitBanner() {
  ShowBanner(ExitBannerView, AdPlacement::AppExit);
}
void AdsManager::HideExitBanner() {
  HideBanner(ExitBannerView);
}

void AdsManager::HideCurrentBanner() {
  // Before awake there is no current view yet; the default one is what would be up.
  HideBanner(currentBannerView ? *currentBannerView : DefaultBannerView);
}

void AdsManager::LoadRewardedVideo() {
  ads(*this).loadRewardedVideo();
}

// Asks about the same placement that ShowRewardedVideo plays, so the answer holds for that
// request.
bool AdsManager::isRewardedAvailAble() {
  return ads(*this).isRewardedVideoAvailable(AdPlacementName(AdPlacement::onReward));
}

// Does not check availability itself; a caller that needs to know asks isRewardedAvailAble first.
void AdsManager::ShowRewardedVideo() {
  ads(*this).showRewardedVideo(AdPlacementName(AdPlacement::onReward));
}

void AdsManager::OpenMoreAppsLink() {
  GameServices::Urls(&runtime()).open(GameConstants::MORE_APPS_URL);
}
void AdsManager::OpenRateUsLink() {
  GameServices::Urls(&runtime()).open(GameConstants::RATE_US_LINK);
}
void AdsManager::OpenPrivacyLink() {
  GameServices::Urls(&runtime()).open(GameConstants::POLICY_LINK);
}

void AdsManager::LogScreenEvent(const std::string& screenName) {
  analytics(*this).designEvent("ScreenOpen:" + screenName);
}
// Level 7 goes out as Start with the name "Level_7"; the fail and success events build the same
// name, so the three can be matched.
void AdsManager::LevelStartEvent(int32_t levelNo) {
  analytics(*this).progressionEvent(services::ProgressionStatus::Start, levelName(levelNo));
}
void AdsManager::LevelFailEvent(int32_t levelNo) {
  analytics(*this).progressionEvent(services::ProgressionStatus::Fail, levelName(levelNo));
}
void AdsManager::LevelSuccessEvent(int32_t levelNo) {
  analytics(*this).progressionEvent(services::ProgressionStatus::Complete, levelName(levelNo));
}
void AdsManager::LevelEvent(int32_t levelNo) {
  LevelSuccessEvent(levelNo);
}
// Unlike LevelFailEvent, which sends a progression event with the level alone, this sends a design
// event that also carries the loadout.
void AdsManager::failStatus(int32_t levelNo, int32_t car, int32_t jet, int32_t gun) {
  analytics(*this).designEvent("LevelFail:" + loadout(levelNo, car, jet, gun));
}
void AdsManager::LevelStart(int32_t levelNo, int32_t car, int32_t jet, int32_t gun) {
  analytics(*this).designEvent("LevelStart:" + loadout(levelNo, car, jet, gun));
}

}  // namespace game
