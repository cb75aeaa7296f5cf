// The house ads' model: loads, pacing, timers and the queue of callbacks.
#include "services/ads/house_ad_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace services {
namespace {

// Moves two full-screen slots, interstitial and rewarded, from Empty through Loading and Ready to
// Showing, and closing returns them to Empty. Show, close and initialise calls change state at
// once but only queue their events through post. advance is the clock: it moves the session time
// and both slots, then delivers what is queued, so without it no load finishes and no listener
// hears anything. Banners are a separate list that needs no load.
const std::string kEmpty;

}  // namespace

// The match is exact and case-sensitive; other text, empty included, gives nullopt, and the caller
// picks the fallback.
std::optional<HouseAdMode> parseHouseAdMode(std::string_view text) {
  if (text == "fill") return HouseAdMode::Fill;
  if (text == "fail") return HouseAdMode::Fail;
  if (text == "off") return HouseAdMode::Off;
  return std::nullopt;
}

// Built once on first use and never changed, so references into it stay valid and can be compared
// by address. It must not be empty, since its size is the divisor when a creative is picked, and
// its order decides which ad a given banner id gets.
const std::vector<HouseAdCreative>& HouseAdService::creatives() {
  // Strong flat colours that set off each picture (a red tractor never on red); cream ink.
  static const std::vector<HouseAdCreative> list = {
      {HouseAdArt::Cow, "ANIMAL TRANSPORT", "Carry the herd home without a scratch", "PLAY NOW",
       0x43A047, 0xFFF8E1},
      {HouseAdArt::HayBale, "HAY TRANSPORT", "Bales, trolleys and tight turns", "PLAY NOW",
       0xC62828, 0xFFF8E1},
      {HouseAdArt::MilkChurn, "MILK TRANSPORT", "Steady hands, full churns", "PLAY NOW", 0x1E88E5,
       0xFFF8E1},
      {HouseAdArt::Tractor, "NEW TRACTORS", "Five tractors in the shed. Find your favourite",
       "SEE THEM", 0x00897B, 0xFFF8E1},
      {HouseAdArt::Tractor, "TRACTOR PARKING", "Back it in. Nail the bay. Three stars", "PLAY NOW",
       0x6D4C41, 0xFFF8E1},
  };
  return list;
}

HouseAdService::HouseAdService(HouseAdMode mode) : mode_(mode) {}

void HouseAdService::initialize(bool userConsent) {
  const bool again = initialized_;
  initialized_ = true;
  consent_ = userConsent;
  hy::Log::info(hy::cat("House ads: ", again ? "initialised again" : "initialised", ", consent ",
                        userConsent ? "given" : "not given",
                        mode_ == HouseAdMode::Fill   ? ""
                        : mode_ == HouseAdMode::Fail ? " (every load fails)"
                                                     : " (off: no ads)"));
  // Posted in every mode and again on a repeated initialise, so listeners must cope with hearing
  // it twice.
  post([this] { initialized.invoke(); });
}

void HouseAdService::startLoad(Ad& ad, const char* what) {
  // A slot that is loading, ready or showing ignores the request, so repeated calls do not restart
  // the timer, and the next ad can only be asked for after the close. Off is tested first and so
  // returns without the warning below.
  if (mode_ == HouseAdMode::Off || ad.slot != Slot::Empty) return;
  if (!initialized_) {
    hy::Log::warning(hy::cat("House ads: ", what, " load asked for before initialise; ignored"));
    return;
  }
  ad.slot = Slot::Loading;
  ad.timer = kLoadSeconds;
}

void HouseAdService::loadInterstitial() {
  startLoad(interstitial_, "interstitial");
}

void HouseAdService::loadRewardedVideo() {
  startLoad(rewarded_, "rewarded video");
}

std::string HouseAdService::pacingRefusal() const {
  // The first reason that applies is the one logged.
  if (fullScreenShowing()) return "another full-screen ad is up";
  if (session_ < kSessionGrace) return "first 60 s of the session";
  // Measured from close to show: closed at 100 s, the next may show from 160 s. Before the first
  // close the optional is empty and there is no gap to keep.
  if (lastInterstitialClosed_ && session_ - *lastInterstitialClosed_ < kInterstitialGap) {
    return "less than 60 s since the last interstitial";
  }
  // A video closed early starts this wait too, because closeRewarded records the time either way.
  if (lastRewardedClosed_ && session_ - *lastRewardedClosed_ < kAfterRewarded) {
    return "less than 30 s since a rewarded video";
  }
  return {};
}

void HouseAdService::showInterstitial(std::string_view placement) {
  if (mode_ == HouseAdMode::Off) return;
  // A pacing refusal only logs, while a missing ad below also posts the failure event.
  if (const std::string why = pacingRefusal(); !why.empty()) {
    hy::Log::info(hy::cat("House ads: interstitial at '", placement, "' not shown: ", why));
    return;
  }
  if (interstitial_.slot != Slot::Ready) {
    hy::Log::info(hy::cat("House ads: no interstitial loaded for '", placement, "'"));
    // The placement is copied because the caller's view may be gone when the event is delivered.
    post([this, p = std::string(placement)] { interstitialFailedToShow.invoke(p); });
    return;
  }
  interstitial_.slot = Slot::Showing;
  // The timer counted down while loading; from here it counts up from zero.
  interstitial_.timer = 0;
  interstitial_.placement = placement;
  // The counter is shared with rewarded videos, so both kinds step through one rotation: with five
  // creatives, the sixth show is back at index 0.
  interstitial_.creative = nextCreative_++ % creatives().size();
}

void HouseAdService::closeInterstitial() {
  // Also stops a second press: after the first the slot is Empty, so the event is posted once.
  if (!interstitialClosable()) return;
  interstitial_ = Ad{};
  lastInterstitialClosed_ = session_;
  post([this] { interstitialClosed.invoke(); });
}

void HouseAdService::showBanner(const BannerView& view, std::string_view placement) {
  // Removing the id first keeps each view in the list once and moves it to the back, which is the
  // one on screen. Showing 1, 2, 1 leaves 2, 1, and hiding 1 then brings 2 back.
  std::erase_if(banners_, [&](const ShownBanner& b) { return b.viewId == view.id; });
  banners_.push_back({view.id, std::string(placement)});
}

void HouseAdService::hideBanner(const BannerView& view) {
  std::erase_if(banners_, [&](const ShownBanner& b) { return b.viewId == view.id; });
}

// One slot serves every placement, so the argument does not matter.
bool HouseAdService::isRewardedVideoAvailable(std::string_view) const {
  return rewarded_.slot == Slot::Ready;
}

void HouseAdService::showRewardedVideo(std::string_view placement) {
  if (mode_ == HouseAdMode::Off) return;
  // A ready video stays ready when an interstitial is in the way; only this request fails.
  if (rewarded_.slot != Slot::Ready || interstitial_.slot == Slot::Showing) {
    hy::Log::info(hy::cat("House ads: no rewarded video ready for '", placement, "'"));
    post([this] { rewardedVideoFailedToShow.invoke(); });
    return;
  }
  rewarded_.slot = Slot::Showing;
  rewarded_.timer = 0;
  rewarded_.placement = placement;
  rewarded_.rewardGranted = false;
  rewarded_.creative = nextCreative_++ % creatives().size();
}

void HouseAdService::closeRewarded() {
  if (rewarded_.slot != Slot::Showing) return;
  // The reward itself was posted by advance when the video ended, so its event is queued ahead of
  // the close event. The flag must be read before the slot is reset below.
  if (!rewarded_.rewardGranted) hy::Log::info("House ads: rewarded video closed early, no reward");
  rewarded_ = Ad{};
  lastRewardedClosed_ = session_;
  post([this] { rewardedVideoClosed.invoke(); });
}

void HouseAdService::advanceLoad(Ad& ad, double seconds, const char* what) {
  if (ad.slot != Slot::Loading) return;
  ad.timer -= seconds;
  if (ad.timer > 0) return;
  if (mode_ == HouseAdMode::Fail) {
    hy::Log::info(hy::cat("House ads: ", what, " load failed (ads set to fail)"));
    // No event is posted for a failed load; the caller finds out when a show is refused, and the
    // Empty slot accepts a new load.
    ad = Ad{};
  } else {
    ad.slot = Slot::Ready;
    ad.timer = 0;
  }
}

void HouseAdService::advance(double realSeconds) {
  // A step of zero moves no timer but still delivers the queue.
  if (realSeconds > 0) {
    session_ += realSeconds;
    advanceLoad(interstitial_, realSeconds, "interstitial");
    advanceLoad(rewarded_, realSeconds, "rewarded video");
    if (interstitial_.slot == Slot::Showing) interstitial_.timer += realSeconds;
    if (rewarded_.slot == Slot::Showing) {
      rewarded_.timer += realSeconds;
      // The flag grants the reward once, even though the timer runs on past the end until the
      // player closes.
      if (!rewarded_.rewardGranted && rewarded_.timer >= kRewardedSeconds) {
        rewarded_.rewardGranted = true;
        // Copies the placement, since an earlier callback in the same batch could close the ad and
        // clear the slot.
        post([this, p = rewarded_.placement] { rewardedVideoCompleted.invoke(p); });
      }
    }
  }
  // Callbacks may ask for more (a load after a close): those wait for the next advance.
  std::vector<std::function<void()>> due = std::exchange(pending_, {});
  // Walks a local batch, so a callback that posts cannot disturb the loop.
  for (auto& callback : due)
    callback();
}

std::optional<double> HouseAdService::nextDeadline(const hy::Runtime&) const {
  // Zero asks for an advance at once; an empty result means no timer is running. Pacing waits are
  // left out because they matter only when a show is asked for.
  if (!pending_.empty()) return 0.0;
  std::optional<double> soonest;
  auto consider = [&](double seconds) {
    seconds = std::max(seconds, 0.0);
    if (!soonest || seconds < *soonest) soonest = seconds;
  };
  for (const Ad* ad : {&interstitial_, &rewarded_}) {
    if (ad->slot == Slot::Loading) consider(ad->timer);
  }
  if (interstitial_.slot == Slot::Showing && !interstitialClosable())
    consider(kInterstitialCloseDelay - interstitial_.timer);
  if (rewarded_.slot == Slot::Showing && !rewarded_.rewardGranted)
    consider(kRewardedSeconds - rewarded_.timer);
  return soonest;
}

void HouseAdService::post(std::function<void()> callback) {
  pending_.push_back(std::move(callback));
}

std::string HouseAdService::label() const {
  return consent_ ? "AD - PICKED FOR YOU" : "AD";
}

bool HouseAdService::bannerVisible() const {
  // Mode and initialisation are tested here rather than in showBanner, so a banner asked for early
  // appears once the service is initialised.
  return mode_ == HouseAdMode::Fill && initialized_ && !banners_.empty();
}

int HouseAdService::bannerViewId() const {
  return banners_.empty() ? 0 : banners_.back().viewId;
}

const std::string& HouseAdService::bannerPlacement() const {
  return banners_.empty() ? kEmpty : banners_.back().placement;
}

const HouseAdCreative& HouseAdService::bannerCreative() const {
  const auto& list = creatives();
  const int id = bannerViewId();
  // The same view keeps the same ad: ids 7 and -7 both give index 2 of five. The sign goes first
  // because a negative id would turn into a huge size_t.
  return list[static_cast<size_t>(id < 0 ? -id : id) % list.size()];
}

bool HouseAdService::fullScreenShowing() const {
  return interstitial_.slot == Slot::Showing || rewarded_.slot == Slot::Showing;
}

const std::string& HouseAdService::fullScreenPlacement() const {
  if (interstitial_.slot == Slot::Showing) return interstitial_.placement;
  if (rewarded_.slot == Slot::Showing) return rewarded_.placement;
  return kEmpty;
}

const HouseAdCreative& HouseAdService::fullScreenCreative() const {
  // With neither ad up this falls to the idle rewarded slot, whose index is 0.
  const Ad& ad = interstitial_.slot == Slot::Showing ? interstitial_ : rewarded_;
  return creatives()[ad.creative];
}

bool HouseAdService::interstitialClosable() const {
  // The slot is tested too, because while loading the timer means seconds left.
  return interstitial_.slot == Slot::Showing && interstitial_.timer >= kInterstitialCloseDelay;
}

double HouseAdService::interstitialCloseIn() const {
  if (interstitial_.slot != Slot::Showing) return 0;
  const double left = kInterstitialCloseDelay - interstitial_.timer;
  return left > 0 ? left : 0;
}

int HouseAdService::rewardedSecondsLeft() const {
  if (rewarded_.slot != Slot::Showing) return 0;
  const double left = kRewardedSeconds - rewarded_.timer;
  // Rounding up keeps 0 for the real end: 14.2 s left reads 15, and 0.1 s reads 1.
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

double HouseAdService::rewardedProgress() const {
  if (rewarded_.slot != Slot::Showing) return 0;
  // Capped because the timer runs on after the end; 7.5 s gives 0.5.
  return rewarded_.timer >= kRewardedSeconds ? 1.0 : rewarded_.timer / kRewardedSeconds;
}

bool HouseAdService::rewardedWatched() const {
  return rewarded_.slot == Slot::Showing && rewarded_.rewardGranted;
}

}  // namespace services
