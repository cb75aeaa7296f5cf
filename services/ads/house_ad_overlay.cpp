// Building the house-ad overlay and keeping it in step with the service.
#include "services/ads/house_ad_overlay.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_rect.h"
#include "services/ads/banner_strip.h"
#include "services/ads/house_ad_service.h"

namespace services {
namespace {

using hy::Anchor;
using hy::Color;

const Color kOutline = Color::hex(0x3E2723);
// Text colour wherever a creative's own ink does not apply. The action labels keep it for good,
// since showing a creative changes only their words.
const Color kCream = Color::hex(0xFFF8E1);
const Color kCloseFill = Color::hex(0x37474F);

// ---- Art: flat, outlined pictures in a 400 x 300 box, centred on the origin ----------------

std::shared_ptr<const hy::Drawing> tractorArt() {
  // Shapes are painted in the order they are added, here and in the other pictures, so the window
  // must follow the cabin and each hub its wheel. The shadow comes first because the outline
  // starts at index 1 and so leaves it without one.
  auto d = std::make_shared<hy::Drawing>();
  d->ellipse({0, -135}, {190, 14}, Color::hex(0x33691E, 90));        // shadow
  d->roundedRect({-10, -10}, {300, 110}, 18, Color::hex(0xE53935));  // body
  d->roundedRect({60, 85}, {130, 120}, 14, Color::hex(0xC62828));    // cabin
  d->roundedRect({60, 95}, {96, 70}, 8, Color::hex(0xB3E5FC));       // window
  d->rect({60, 150}, {160, 18}, Color::hex(0xECEFF1));               // roof
  d->rect({-120, 75}, {16, 60}, Color::hex(0x546E7A));               // exhaust
  d->circle({95, -70}, 75, Color::hex(0x37474F));                    // rear wheel
  d->circle({95, -70}, 34, Color::hex(0xFDD835));
  d->circle({-115, -90}, 48, Color::hex(0x37474F));  // front wheel
  d->circle({-115, -90}, 20, Color::hex(0xFDD835));
  d->circle({-155, 0}, 14, Color::hex(0xFFF59D));  // headlight
  d->outlineFrom(1, kOutline, 6);
  return d;
}

std::shared_ptr<const hy::Drawing> cowArt() {
  auto d = std::make_shared<hy::Drawing>();
  d->ellipse({0, -135}, {170, 14}, Color::hex(0x33691E, 90));
  // The legs go in before the body so that it covers their upper ends: they span y -130 to -50 and
  // the body starts at -85, an overlap of 35.
  for (float x : {-100.f, -60.f, 60.f, 100.f})
    d->rect({x, -90}, {26, 80}, Color::hex(0xECEFF1));
  d->roundedRect({0, -10}, {280, 150}, 60, Color::hex(0xECEFF1));  // body
  d->ellipse({-40, 10}, {50, 35}, Color::hex(0x4E342E));           // spots
  d->ellipse({60, -30}, {40, 30}, Color::hex(0x4E342E));
  d->roundedRect({-170, 50}, {110, 100}, 40, Color::hex(0xECEFF1));  // head
  d->roundedRect({-185, 25}, {80, 45}, 20, Color::hex(0xF8BBD0));    // muzzle
  d->circle({-150, 75}, 9, Color::hex(0x263238));                    // eye
  d->ellipse({-215, 95}, {30, 14}, Color::hex(0xECEFF1), 20);        // ear
  d->outlineFrom(1, kOutline, 6);
  return d;
}

std::shared_ptr<const hy::Drawing> hayBaleArt() {
  auto d = std::make_shared<hy::Drawing>();
  d->ellipse({0, -135}, {180, 14}, Color::hex(0x33691E, 90));
  d->roundedRect({-60, -40}, {240, 180}, 30, Color::hex(0xD9A93A));  // square bale
  d->circle({90, -10}, 120, Color::hex(0xF2C94C));                   // round bale
  d->circle({90, -10}, 80, Color::hex(0xD9A93A));
  d->circle({90, -10}, 40, Color::hex(0xF2C94C));
  d->outlineFrom(1, kOutline, 6);
  // Added after the outline call, so the twine stays a plain line.
  d->line({{-170, 0}, {50, 0}}, 8, Color::hex(0xA1887F));  // twine
  return d;
}

std::shared_ptr<const hy::Drawing> milkChurnArt() {
  auto d = std::make_shared<hy::Drawing>();
  d->ellipse({0, -135}, {170, 14}, Color::hex(0x33691E, 90));
  // Two identical churns, each 130 wide and centred at x -80 and 80, which leaves a gap of 30
  // between them.
  for (float x : {-80.f, 80.f}) {
    d->roundedRect({x, -30}, {130, 190}, 24, Color::hex(0xB0BEC5));  // churn
    d->rect({x, 80}, {80, 40}, Color::hex(0x90A4AE));                // neck
    d->roundedRect({x, 110}, {100, 24}, 10, Color::hex(0x78909C));   // lid
    d->rect({x, -30}, {130, 30}, Color::hex(0x1E88E5));              // band
  }
  d->outlineFrom(1, kOutline, 6);
  return d;
}

// The first call builds all four pictures; later calls hand out the same shared ones, so changing
// creatives never redraws any. Tractor leaves the switch to reach the final return, which also
// serves a value outside the enum.
std::shared_ptr<const hy::Drawing> art(HouseAdArt which) {
  static const auto tractor = tractorArt(), cow = cowArt(), bale = hayBaleArt(),
                    churn = milkChurnArt();
  switch (which) {
    case HouseAdArt::Cow:
      return cow;
    case HouseAdArt::HayBale:
      return bale;
    case HouseAdArt::MilkChurn:
      return churn;
    case HouseAdArt::Tractor:
      break;
  }
  return tractor;
}

// Ignores an empty reference and touches the object only when its state really changes, so
// repeated syncs do not switch it on or off again.
void setActive(const hy::Ref<hy::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->setActive(active);
}

}  // namespace

// Builds the whole overlay once, with empty texts that sync and showCreative fill from the
// service. The overlay keeps a plain pointer to the service and the close buttons capture it by
// reference, so the service must outlive the overlay's objects.
HouseAdOverlay& HouseAdOverlay::create(hy::Runtime& runtime, HouseAdService& ads) {
  hy::Canvas& canvas = hy::ui::makeCanvas(runtime, "HouseAdOverlay", kSortOrder, true);
  canvas.followsUiScale = false;  // the strip and the cards are the ad network's size
  hy::GameObject& root = canvas.gameObject();
  HouseAdOverlay& overlay = root.addComponent<HouseAdOverlay>();
  // Until this is set, sync and takeBack return at once, so it has to come before the sync at the
  // end.
  overlay.ads_ = &ads;

  // Banner: the strip the service's configuration gives this screen's shape (640 x 112 on a
  // phone, 728 x 112 on a tablet), placed each frame: the picture on the left, the small print
  // over the headline, the action pill on the right; the headline takes what is left between
  // them and shrinks, over two lines if need be, to fit it.
  hy::Image& strip = hy::ui::makePanel(runtime, root, "AdBannerStrip", Anchor::Bottom, {0, 8},
                                       {640, 112}, Color::hex(0x43A047));
  strip.cornerRadius = 16;
  hy::GameObject& s = strip.gameObject();
  overlay.banner_ = &s;
  overlay.bannerBackground_ = &strip;
  overlay.bannerIcon_ = &hy::ui::makeImage(runtime, s, "AdBannerIcon", Anchor::Left, {10, 0},
                                           {100, 92}, art(HouseAdArt::Tractor));
  constexpr float kTextLeft = 120;
  constexpr float kPillWidth = 200;
  constexpr float kEdge = 12;
  // Anchored across the full strip width, so its width is the strip's minus 344 (120 + 12 + 200 +
  // 12): 296 on the 640 strip, 384 on the 728 one. On the 640 strip it ends at 416, 12 short of
  // the pill's left edge at 428.
  overlay.bannerHeadline_ = &hy::ui::makeText(
      runtime, s, "AdBannerHeadline", "", 34, Anchor{{0, 0.5f}, {1, 0.5f}, {0, 0.5f}},
      {kTextLeft, -9}, {-(kTextLeft + kEdge + kPillWidth + kEdge), 78}, kCream, true);
  overlay.bannerHeadline_->wrap = true;
  overlay.bannerHeadline_->align = hy::TextAlign::Left;
  overlay.bannerHeadline_->minFontSize = 22;
  hy::Image& pill = hy::ui::makePanel(runtime, s, "AdBannerAction", Anchor::Right, {-kEdge, 0},
                                      {kPillWidth, 80}, Color::hex(0xFB8C00));
  pill.cornerRadius = 40;
  pill.shadow = false;
  overlay.bannerAction_ = &hy::ui::makeText(runtime, pill.gameObject(), "AdBannerActionLabel", "",
                                            30, Anchor::Stretch, {}, {-24, 0}, kCream, true);
  overlay.bannerAction_->minFontSize = 20;
  overlay.bannerLabel_ = &hy::ui::makeText(runtime, s, "AdBannerLabel", "", 18, Anchor::TopLeft,
                                           {kTextLeft, -4}, {300, 24}, kCream, true);
  overlay.bannerLabel_->align = hy::TextAlign::Left;

  // The backdrop of full-screen ads: dims the game and catches every pointer.
  hy::Image& blocker = hy::ui::makePanel(runtime, root, "AdBlocker", Anchor::Stretch, {}, {},
                                         Color::hex(0x263238, 200));
  blocker.cornerRadius = 0;
  blocker.shadow = false;
  overlay.blocker_ = &blocker.gameObject();

  overlay.interstitial_ = overlay.makeCard(runtime, root, "AdInterstitial");
  overlay.rewarded_ = overlay.makeCard(runtime, root, "AdRewarded");
  // The buttons only tell the service. The card itself goes down at the next sync, once its slot
  // is no longer Showing.
  overlay.interstitial_.close->onClick.addListener([&ads] { ads.closeInterstitial(); });
  overlay.rewarded_.close->onClick.addListener([&ads] { ads.closeRewarded(); });

  // Ads can span a scene change, so the overlay must survive the loading of another scene.
  runtime.dontDestroyOnLoad(root);
  overlay.sync();
  return overlay;
}

// Builds one full-screen card and returns the handles that later updates write to. The prefix
// names the objects and also decides whether there is a progress bar. The picture ends at x 590
// and the text column starts at 620; headline, body and action pill all share the centre line x
// 980.
HouseAdOverlay::Card HouseAdOverlay::makeCard(hy::Runtime& runtime, hy::GameObject& canvas,
                                              const char* prefix) {
  const std::string p = prefix;
  Card card;
  hy::Image& panel = hy::ui::makePanel(runtime, canvas, p + "Card", Anchor::Center, {0, 0},
                                       {1400, 820}, Color::hex(0x43A047));
  hy::GameObject& c = panel.gameObject();
  card.root = &c;
  card.background = &panel;
  card.label = &hy::ui::makeText(runtime, c, p + "Label", "", 30, Anchor::TopLeft, {40, -28},
                                 {700, 44}, kCream, true);
  card.label->align = hy::TextAlign::Left;
  card.icon = &hy::ui::makeImage(runtime, c, p + "Icon", Anchor::Left, {70, -10}, {520, 390},
                                 art(HouseAdArt::Tractor));
  card.headline = &hy::ui::makeText(runtime, c, p + "Headline", "", 84, Anchor::Right, {-60, 130},
                                    {720, 220}, kCream, true);
  card.headline->wrap = true;
  card.body = &hy::ui::makeText(runtime, c, p + "Body", "", 46, Anchor::Right, {-60, -50},
                                {720, 140}, kCream);
  card.body->wrap = true;
  hy::Image& pill = hy::ui::makePanel(runtime, c, p + "Action", Anchor::Right, {-230, -210},
                                      {380, 120}, Color::hex(0xFB8C00));
  pill.cornerRadius = 60;
  card.action = &hy::ui::makeText(runtime, pill.gameObject(), p + "ActionLabel", "", 50,
                                  Anchor::Stretch, {}, {}, kCream, true);
  // The countdown sits where the close button appears, so the wait is visible.
  card.countdown = &hy::ui::makeText(runtime, c, p + "Countdown", "", 40, Anchor::TopRight,
                                     {-180, -30}, {520, 70}, kCream, true);
  card.countdown->align = hy::TextAlign::Right;
  // Takes the strip from 30 to 150 in from the right edge, while the countdown ends at 180. The
  // two must stay apart because the rewarded card shows both at once.
  card.close = &hy::ui::makeButton(runtime, c, p + "Close", "X", Anchor::TopRight, {-30, -30},
                                   {120, 120}, kCloseFill, kCream);
  // Half the button's size of 120, which makes it round. The result is used unchecked, so the
  // button's object must carry an Image.
  card.close->gameObject().getComponent<hy::Image>()->cornerRadius = 60;
  // Only the rewarded card gets a progress bar; on the interstitial the handle stays empty, so
  // nothing may use it there without a check.
  if (p == "AdRewarded") {
    hy::Image& track = hy::ui::makePanel(runtime, c, p + "ProgressTrack", Anchor::Bottom, {0, 50},
                                         {1240, 36}, Color::hex(0x263238, 120));
    track.cornerRadius = 18;
    track.shadow = false;
    hy::Image& bar = hy::ui::makePanel(runtime, track.gameObject(), p + "Progress", Anchor::Stretch,
                                       {}, {}, Color::hex(0xFDD835));
    bar.cornerRadius = 18;
    bar.shadow = false;
    bar.setFillAmount(0);
    card.progress = &bar;
  }
  return card;
}

// Writes the parts that depend on the creative. The label's words and the countdown's are left to
// the sync, as they can change while the same creative stays up.
void HouseAdOverlay::showCreative(Card& card, const HouseAdCreative& creative) {
  const Color ink = Color::hex(creative.ink);
  card.background->color = Color::hex(creative.background);
  card.icon->picture = art(creative.art);
  card.headline->text = creative.headline;
  card.headline->color = ink;
  card.body->text = creative.body;
  card.body->color = ink;
  card.label->color = ink;
  card.countdown->color = ink;
  card.action->text = creative.action;
}

// Passes on the current state at every sync, so the keys are held while a full-screen ad shows and
// released at the first sync after it has gone.
void HouseAdOverlay::holdKeys(HouseAdService& ads) {
  if (hy::Input* input = runtime().service<hy::Input>())
    input->setKeysHeldByOverlay(ads.fullScreenShowing());
}

bool HouseAdOverlay::takeBack() {
  if (!ads_ || !ads_->fullScreenShowing()) return false;
  // The back key answers the ad, as a phone's back key does: it closes a card whose close
  // button is there (a rewarded video closed early grants nothing). Before that it does
  // nothing, and still never reaches the screen beneath.
  if (ads_->interstitialSlot() == HouseAdService::Slot::Showing && ads_->interstitialClosable())
    ads_->closeInterstitial();
  else if (ads_->rewardedSlot() == HouseAdService::Slot::Showing)
    ads_->closeRewarded();
  return true;
}

void HouseAdOverlay::onEnable() {
  if (hy::Input* input = runtime().service<hy::Input>()) input->addBackHandler(*this);
}

void HouseAdOverlay::onDisable() {
  leaveInput();
}

// No sync follows to release the keys, so an overlay destroyed during a full-screen ad would
// otherwise leave them held.
void HouseAdOverlay::onDestroy() {
  if (hy::Input* input = runtime().service<hy::Input>()) input->setKeysHeldByOverlay(false);
}

// Pulls the service's state into the objects; nothing is decided here, so calling it again without
// a change is harmless. The blocker and the key hold follow the same condition, so pointer and
// keys are taken from the game together.
void HouseAdOverlay::sync() {
  if (!ads_) return;
  HouseAdService& ads = *ads_;

  const bool bannerUp = ads.bannerVisible();
  setActive(banner_, bannerUp);
  if (bannerUp) {
    placeBanner();
    const HouseAdCreative& creative = ads.bannerCreative();
    // Compares addresses, not contents: a creative edited in place would not be picked up. The
    // pointer is kept while the banner is hidden, so the same creative comes back without being
    // written again.
    if (bannerShown_ != &creative) {
      bannerShown_ = &creative;
      bannerBackground_->color = Color::hex(creative.background);
      bannerIcon_->picture = art(creative.art);
      bannerHeadline_->text = creative.headline;
      bannerHeadline_->color = Color::hex(creative.ink);
      bannerAction_->text = creative.action;
      bannerLabel_->color = Color::hex(creative.ink);
    }
    // Outside the check above, so a changed label appears even when the creative stays the same.
    bannerLabel_->text = ads.label();
  }

  setActive(blocker_, ads.fullScreenShowing());
  holdKeys(ads);

  if (syncCard(interstitial_, ads.interstitialSlot() == HouseAdService::Slot::Showing,
               interstitialShown_)) {
    // Exactly one of the close button and the countdown is visible at a time.
    const bool closable = ads.interstitialClosable();
    setActive(&interstitial_.close->gameObject(), closable);
    setActive(&interstitial_.countdown->gameObject(), !closable);
    if (!closable) {
      // Adding 0.999 before the cut rounds up to whole seconds: 4.2 gives 5, 3.0 stays 3, and 0.3
      // still reads 1 rather than 0.
      interstitial_.countdown->text =
          "Close in " + std::to_string(static_cast<int>(ads.interstitialCloseIn() + 0.999));
    }
  }

  if (syncCard(rewarded_, ads.rewardedSlot() == HouseAdService::Slot::Showing, rewardedShown_)) {
    rewarded_.countdown->text =
        ads.rewardedWatched() ? "REWARD EARNED!"
                              : "Reward in " + std::to_string(ads.rewardedSecondsLeft()) + " s";
    rewarded_.progress->setFillAmount(static_cast<float>(ads.rewardedProgress()));
  }
}

// Converts the strip from screen pixels to canvas units by dividing by the canvas's scale. On a
// 2560 x 1440 screen without safe-area insets the strip is about 853 x 149 pixels at (853, 10.7);
// with a canvas scale of 1.333 that becomes 640 x 112 at (640, 8).
void HouseAdOverlay::placeBanner() {
  hy::UiRect* rect = banner_ ? banner_->getComponent<hy::UiRect>() : nullptr;
  if (!rect) return;
  const hy::Screen screen = hy::screenOf(runtime());
  const hy::Canvas* canvas = gameObject().getComponent<hy::Canvas>();
  const float scale = canvas ? canvas->scaleFactor(screen) : 1.0f;
  const hy::Rect strip = bannerStripRect(screen);
  // The strip's minimum corner is measured from the bottom left of the screen, so the
  // bottom-centre anchor given at creation has to be replaced before the position is set.
  rect->setAnchor(Anchor::BottomLeft);
  rect->anchoredPosition = strip.min * (1 / scale);
  rect->sizeDelta = strip.size() * (1 / scale);
}

// Returns whether the card is up, so the caller updates the countdown only then. The last argument
// is the overlay's own record of what this card displays, and is changed here.
bool HouseAdOverlay::syncCard(Card& card, bool up, const HouseAdCreative*& shown) {
  setActive(card.root, up);
  if (!up) {
    // Forgetting the creative makes the next showing fill the card afresh, even with the same one.
    shown = nullptr;
    return false;
  }
  // Both cards read this one creative, so it is asked for only once the card is known to be up.
  const HouseAdCreative& creative = ads_->fullScreenCreative();
  if (shown != &creative) {
    shown = &creative;
    showCreative(card, creative);
  }
  card.label->text = ads_->label();
  return true;
}

}  // namespace services
