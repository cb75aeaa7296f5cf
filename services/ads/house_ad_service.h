// The game's own ads: cross-promotion of its modes and tractors, drawn by the runtime over the
// game. This is the model (what is loaded, what is on screen, the timers and the pacing); the
// overlay view draws it and turns its close buttons into closeInterstitial / closeRewarded.
//
// Timers run in real time (advance, or the runtime's audio step): the game is often frozen at
// time scale 0 while an ad is up. Callbacks queue and are delivered at the next advance, on the
// main thread.
//
// Pacing of full-screen ads, as players accept it: no interstitial in the first 60 s of a
// session, at least 60 s between two, none within 30 s after a rewarded video; each can be
// closed within 5 s. A request the pacing declines is logged and not shown; it is not a failure.
// Rewarded videos are shown only when the player asks, so they are not paced.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime_system.h"
#include "services/ads/ad_service.h"

namespace services {

/// How the house ads answer: `fill` loads and shows, `fail` makes every load fail (so every
/// failure path runs), `off` shows nothing and calls back only initialised (off-line play).
enum class HouseAdMode { Fill, Fail, Off };

/// Reads "fill", "fail" or "off".
std::optional<HouseAdMode> parseHouseAdMode(std::string_view text);

/// The picture a house ad shows.
enum class HouseAdArt { Tractor, Cow, HayBale, MilkChurn };

/// One house ad: what the card or strip says, its picture and its colours (0xRRGGBB).
struct HouseAdCreative {
  HouseAdArt art = HouseAdArt::Tractor;
  std::string headline;
  std::string body;
  std::string action;
  uint32_t background = 0;
  uint32_t ink = 0;
};

class HouseAdService : public AdService, public hy::RuntimeSystem {
 public:
  /// How long a load takes, in real seconds.
  static constexpr double kLoadSeconds = 1.5;
  /// An interstitial's close button appears after this long (at most 5 s).
  static constexpr double kInterstitialCloseDelay = 3.0;
  /// A rewarded video's length; its close button is there from the start.
  static constexpr double kRewardedSeconds = 15.0;
  /// No interstitial in the first this many seconds of a session.
  static constexpr double kSessionGrace = 60.0;
  /// At least this long between closing one interstitial and showing the next.
  static constexpr double kInterstitialGap = 60.0;
  /// No interstitial within this long after a rewarded video closed.
  static constexpr double kAfterRewarded = 30.0;

  /// Where an ad is in its life.
  enum class Slot { Empty, Loading, Ready, Showing };

  explicit HouseAdService(HouseAdMode mode = HouseAdMode::Fill);

  // AdService
  void initialize(bool userConsent) override;
  void loadInterstitial() override;
  void showInterstitial(std::string_view placement) override;
  void showBanner(const BannerView& view, std::string_view placement) override;
  void hideBanner(const BannerView& view) override;
  void loadRewardedVideo() override;
  bool isRewardedVideoAvailable(std::string_view placement) const override;
  void showRewardedVideo(std::string_view placement) override;

  /// Moves the timers on by `realSeconds`, then delivers the callbacks that are due.
  void advance(double realSeconds);
  void onAudio(hy::Runtime&, float realSeconds) override { advance(realSeconds); }
  /// The next load to finish, close button to appear or video to end; at once while callbacks
  /// wait to be delivered.
  std::optional<double> nextDeadline(const hy::Runtime&) const override;

  // ---- What is on screen (for the overlay and tests) ------------------------------------------

  HouseAdMode mode() const { return mode_; }
  bool isInitialized() const { return initialized_; }
  bool userConsent() const { return consent_; }
  /// Real seconds since the session began.
  double sessionSeconds() const { return session_; }
  Slot interstitialSlot() const { return interstitial_.slot; }
  Slot rewardedSlot() const { return rewarded_.slot; }

  /// The small print on every ad: personalised wording only with the player's consent.
  std::string label() const;

  /// A banner strip is up.
  bool bannerVisible() const;
  /// The view id and placement of the banner on screen (the latest shown); only when visible.
  int bannerViewId() const;
  const std::string& bannerPlacement() const;
  const HouseAdCreative& bannerCreative() const;

  /// An interstitial or rewarded video covers the screen and takes all input.
  bool fullScreenShowing() const;
  /// The placement and creative of the full-screen ad up now; only while one is.
  const std::string& fullScreenPlacement() const;
  const HouseAdCreative& fullScreenCreative() const;

  /// The interstitial's close button is there.
  bool interstitialClosable() const;
  /// Seconds until it is (0 once it is).
  double interstitialCloseIn() const;
  /// The player pressed the interstitial's close button; ignored before it is there.
  void closeInterstitial();

  /// Whole seconds left of the rewarded video, rounded up (0 once watched to the end).
  int rewardedSecondsLeft() const;
  /// How much of the rewarded video has played, 0 to 1.
  double rewardedProgress() const;
  /// The rewarded video has been watched to the end (the reward was granted).
  bool rewardedWatched() const;
  /// The player pressed the rewarded video's close button: closes it, with the reward only if
  /// it was watched to the end.
  void closeRewarded();

  /// Every creative the service rotates through.
  static const std::vector<HouseAdCreative>& creatives();

 private:
  struct Ad {
    Slot slot = Slot::Empty;
    double timer = 0;  // loading: seconds left; showing: seconds shown
    std::string placement;
    size_t creative = 0;
    bool rewardGranted = false;
  };
  struct ShownBanner {
    int viewId;
    std::string placement;
  };

  void startLoad(Ad& ad, const char* what);
  void advanceLoad(Ad& ad, double seconds, const char* what);
  /// Why pacing declines an interstitial now, or empty when it may show.
  std::string pacingRefusal() const;
  void post(std::function<void()> callback);

  HouseAdMode mode_;
  bool initialized_ = false;
  bool consent_ = false;
  double session_ = 0;
  std::optional<double> lastInterstitialClosed_;
  std::optional<double> lastRewardedClosed_;
  Ad interstitial_;
  Ad rewarded_;
  size_t nextCreative_ = 0;
  std::vector<ShownBanner> banners_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace services
