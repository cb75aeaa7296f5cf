// The ad mediation interface the game talks to. The house-ad service implements it; a real ad
// network's adapter can take its place without the game noticing.
//
// Every callback arrives on the main thread, from the runtime's frame, never from inside the
// request that caused it. Placements are the game's names ("MainMenu", "onReward", ...); how
// they map to ad slots is the service's own affair.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/listeners.h"
#include "services/ads/banner_view.h"

namespace services {

class AdService {
 public:
  virtual ~AdService() = default;

  /// Starts the service. Without consent no personalised ad is shown. Calling it again (the
  /// player answered the consent question anew) takes the new answer and reports initialised
  /// again.
  virtual void initialize(bool userConsent) = 0;

  /// Starts loading an interstitial unless one is loading or loaded. One serves every placement.
  virtual void loadInterstitial() = 0;
  /// Shows the loaded interstitial at `placement`. With none loaded: interstitialFailedToShow.
  virtual void showInterstitial(std::string_view placement) = 0;

  /// Puts up the banner of `view` at `placement` (the latest shown banner is the one on screen).
  virtual void showBanner(const BannerView& view, std::string_view placement) = 0;
  /// Takes the banner of `view` down; a view not on screen is fine.
  virtual void hideBanner(const BannerView& view) = 0;

  /// Starts loading a rewarded video unless one is loading or loaded.
  virtual void loadRewardedVideo() = 0;
  /// A rewarded video is loaded and can be shown at `placement`.
  virtual bool isRewardedVideoAvailable(std::string_view placement) const = 0;
  /// Shows the loaded rewarded video. With none loaded: rewardedVideoFailedToShow.
  virtual void showRewardedVideo(std::string_view placement) = 0;

  /// The service started (after initialize).
  hy::Listeners<> initialized;
  /// The player closed an interstitial.
  hy::Listeners<> interstitialClosed;
  /// An interstitial could not be shown; carries the placement asked for.
  hy::Listeners<const std::string&> interstitialFailedToShow;
  /// The player closed a rewarded video (watched to the end or not).
  hy::Listeners<> rewardedVideoClosed;
  /// A rewarded video could not be shown.
  hy::Listeners<> rewardedVideoFailedToShow;
  /// A rewarded video was watched to the end: grant the reward. Carries the placement.
  hy::Listeners<const std::string&> rewardedVideoCompleted;
};

}  // namespace services
