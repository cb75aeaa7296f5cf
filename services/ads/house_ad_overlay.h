// The house ads on screen: a canvas in the overlay layer that survives scene loads, showing the
// banner strip, the interstitial card and the rewarded video card of a HouseAdService. While a
// full-screen ad is up a backdrop catches every pointer and the keys are held from the game, so
// nothing beneath it can be pressed; the back key closes it once it can be closed, and that press
// is used up there: the screen beneath does not see it, not even while the key stays held.
//
// Objects (unique names, for tests and scripts): "HouseAdOverlay" (the canvas), "AdBannerStrip",
// "AdBlocker", "AdInterstitialCard" with "AdInterstitialCountdown" and the close button
// "AdInterstitialClose", "AdRewardedCard" with "AdRewardedCountdown", "AdRewardedProgress" and
// the close button "AdRewardedClose".
//
// It follows the service every frame (update runs at any time scale), so it shows what the
// service's last advance left.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/input/input.h"

namespace hy {
class Button;
class GameObject;
class Image;
class Runtime;
class Text;
}  // namespace hy

namespace services {

class HouseAdService;
struct HouseAdCreative;

class HouseAdOverlay : public hy::Component, public hy::BackHandler {
 public:
  /// Sort order of the overlay canvas among overlay canvases.
  static constexpr int kSortOrder = 9000;
  /// Above every screen's panels: an ad is on top of everything.
  static constexpr int kBackPriority = 1000;

  /// Builds the overlay canvas for `ads`, marked to survive scene loads. `ads` must outlive it.
  static HouseAdOverlay& create(hy::Runtime& runtime, HouseAdService& ads);

  /// Brings every object in line with the service now.
  void sync();

 protected:
  void update() override { sync(); }
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // BackHandler: a full-screen ad takes every back press; it closes the ad once it can be closed.
  int backPriority() const override { return kBackPriority; }
  bool takeBack() override;

 private:
  /// One full-screen card's parts.
  struct Card {
    hy::Ref<hy::GameObject> root;
    hy::Ref<hy::Image> background;
    hy::Ref<hy::Image> icon;
    hy::Ref<hy::Text> label;
    hy::Ref<hy::Text> headline;
    hy::Ref<hy::Text> body;
    hy::Ref<hy::Text> action;
    hy::Ref<hy::Text> countdown;
    hy::Ref<hy::Button> close;
    hy::Ref<hy::Image> progress;
  };

  Card makeCard(hy::Runtime& runtime, hy::GameObject& canvas, const char* prefix);
  void showCreative(Card& card, const HouseAdCreative& creative);
  /// Shows `card` while `up`, wearing the service's full-screen creative; `shown` remembers it so
  /// the texts change only when the ad does. Returns `up`.
  bool syncCard(Card& card, bool up, const HouseAdCreative*& shown);
  /// Puts the banner on the strip the service's configuration gives this screen's shape.
  void placeBanner();
  /// While a full-screen ad is up the game beneath gets no keys.
  void holdKeys(HouseAdService& ads);

  HouseAdService* ads_ = nullptr;
  hy::Ref<hy::GameObject> banner_;
  hy::Ref<hy::Image> bannerBackground_;
  hy::Ref<hy::Image> bannerIcon_;
  hy::Ref<hy::Text> bannerHeadline_;
  hy::Ref<hy::Text> bannerLabel_;
  hy::Ref<hy::Text> bannerAction_;
  hy::Ref<hy::GameObject> blocker_;
  Card interstitial_;
  Card rewarded_;
  // What each part shows now, so texts and pictures change only when the ad does.
  const HouseAdCreative* bannerShown_ = nullptr;
  const HouseAdCreative* interstitialShown_ = nullptr;
  const HouseAdCreative* rewardedShown_ = nullptr;
};

}  // namespace services
