// The game's one long-lived gateway to the ad service: one operation per moment of play, each
// naming its placement; it keeps an interstitial and a rewarded video loading, owns the five
// banner views and remembers the banner it showed last. It also carries a few analytics helpers.
//
// The first AdsManager to wake becomes Instance and survives scene loads; one in a scene loaded
// again removes itself. It must exist before the ad service is initialised (it subscribes to the
// initialised callback), so the consent scene holds one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "game/ads/AdPlacement.h"
#include "services/ads/banner_view.h"

namespace game {

class AdsManager : public hy::Component {
 public:
  AdsManager();

  /// Banner of the menus and of play.
  services::BannerView DefaultBannerView;
  /// Banner of the exit-confirmation panel.
  services::BannerView ExitBannerView;
  /// Banner of the level-complete screen.
  services::BannerView CompleteBannerView;
  /// Banner of the level-failed screen.
  services::BannerView FailedBannerView;
  /// Banner of the pause screen.
  services::BannerView pauseBannerView;
  /// The view most recently shown through this manager; one of the five once awoken.
  services::BannerView* currentBannerView = nullptr;

  /// The surviving manager; empty until one wakes.
  static hy::Ref<AdsManager> Instance;
  /// Forgets Instance, as at the start of a run (for tests).
  static void ResetStatics() { Instance.reset(); }

  // Interstitials.
  void ShowMainMenuAd();
  void ShowSelectionSceneAd();
  void ShowMidSceneAd();
  void ShowPauseInterstial();
  void ShowCompleteAd();
  void ShowFailAd();
  void ShowExitInterstitial();

  // Banners: show puts the view up and makes it current; hide leaves currentBannerView alone.
  void ShowDefaultBanner();
  void HideDefaultBanner();
  void ShowPauseBanner();
  void HidePauseBanner();
  void ShowCompleteBanner();
  void HideCompleteBanner();
  void ShowFailBanner();
  void HideFailBanner();
  void ShowExitBanner();
  void HideExitBanner();
  /// Hides whichever view is current.
  void HideCurrentBanner();

  // Rewarded video; the reward itself arrives as the ad service's completed callback.
  void LoadRewardedVideo();
  bool isRewardedAvailAble();
  void ShowRewardedVideo();

  // Links.
  void OpenMoreAppsLink();
  void OpenRateUsLink();
  void OpenPrivacyLink();

  // Analytics helpers; each sends one event.
  void LogScreenEvent(const std::string& screenName);
  void LevelStartEvent(int32_t levelNo);
  void LevelFailEvent(int32_t levelNo);
  void LevelSuccessEvent(int32_t levelNo);
  void LevelEvent(int32_t levelNo);
  void failStatus(int32_t levelNo, int32_t car, int32_t jet, int32_t gun);
  void LevelStart(int32_t levelNo, int32_t car, int32_t jet, int32_t gun);

 protected:
  void awake() override;

 private:
  void SubscribeCallbacks();
  void ShowBanner(services::BannerView& view, AdPlacement placement);
  void HideBanner(const services::BannerView& view);
};

}  // namespace game
