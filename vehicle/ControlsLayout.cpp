// Where the thumbs find the driving controls on each screen shape.
#include "vehicle/ControlsLayout.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "vehicle/DrivingControls.h"

namespace vehicle {
namespace {

/// Between the two steer buttons, and between the brake and the gas pedal: wide enough that a
/// thumb on one never brushes the other, so they keep it when the controls shrink.
constexpr float kSteerGap = 36;
constexpr float kPedalGap = 40;

hy::UiRect* rectOf(const hy::Ref<hy::GameObject>& object) {
  hy::GameObject* o = object.get();
  return o ? o->getComponent<hy::UiRect>() : nullptr;
}

void placeAt(const hy::Ref<hy::GameObject>& object, hy::Vec2 bottomLeft, hy::Vec2 size) {
  if (hy::UiRect* r = rectOf(object)) {
    r->setAnchor(hy::Anchor::BottomLeft);
    r->anchoredPosition = bottomLeft;
    r->sizeDelta = size;
  }
}

bool overlap(const hy::Rect& a, const hy::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// The strip kept clear grown by the gap kept around it.
hy::Rect guardedStrip(const hy::Rect& keep) {
  const hy::Vec2 g{ControlsLayout::kClearGap, ControlsLayout::kClearGap};
  return {keep.min - g, keep.max + g};
}

/// One corner's cluster as built: the sum of its controls' widths, the fixed gaps between them,
/// its height and its smallest control's shorter side.
struct Cluster {
  float widths = 0;
  float gaps = 0;
  float height = 0;
  float smallest = 0;
};

/// The factor (at most 1) a cluster is drawn at so that it stands at the bottom of its corner
/// beside the strip kept clear; never below what keeps its smallest control kMinControl across
/// (a corner too narrow even for that gets the cluster at that size, moved up).
float fitFactor(const Cluster& c, bool leftSide, const hy::Rect& safe,
                const std::optional<hy::Rect>& keep) {
  if (!keep || c.widths <= 0) return 1;
  const hy::Rect guarded = guardedStrip(*keep);
  const float bottom = safe.min.y + ControlsLayout::kBottomGap;
  if (guarded.min.y >= bottom + c.height || guarded.max.y <= bottom) return 1;
  const float room = leftSide ? guarded.min.x - safe.min.x - ControlsLayout::kMinSideGap
                              : safe.max.x - ControlsLayout::kMinSideGap - guarded.max.x;
  const float fit = (room - c.gaps) / c.widths;
  const float least = c.smallest > 0 ? ControlsLayout::kMinControl / c.smallest : 1;
  return std::min(1.0f, std::max(fit, least));
}

/// The bottom-left corner of a cluster of `size` in the bottom corner of `safe` on its side.
hy::Vec2 placeCluster(hy::Vec2 size, bool leftSide, const hy::Rect& safe,
                      const std::optional<hy::Rect>& keep) {
  const auto at = [&](float sideGap, float bottom) {
    const float x = leftSide ? safe.min.x + sideGap : safe.max.x - sideGap - size.x;
    return hy::Rect{{x, bottom}, {x + size.x, bottom + size.y}};
  };
  const float bottom = safe.min.y + ControlsLayout::kBottomGap;
  const hy::Rect preferred = at(ControlsLayout::kSideGap, bottom);
  if (!keep) return preferred.min;
  const hy::Rect guarded = guardedStrip(*keep);
  if (!overlap(preferred, guarded)) return preferred.min;
  const float room =
      leftSide ? guarded.min.x - safe.min.x - size.x : safe.max.x - guarded.max.x - size.x;
  // A hair of slack: a cluster shrunk to the room exactly must not be lifted by rounding.
  if (room >= ControlsLayout::kMinSideGap - 1e-3f)
    return at(std::max(room, ControlsLayout::kMinSideGap), bottom).min;
  return at(ControlsLayout::kSideGap, std::max(bottom, guarded.max.y)).min;
}

float shorterSide(hy::Vec2 size) {
  return std::min(size.x, size.y);
}

/// Inside `safe`, off the guarded strip and clear of every piece in `avoid`.
bool standsFree(const hy::Rect& r, const hy::Rect& safe, const std::optional<hy::Rect>& keep,
                const std::vector<hy::Rect>& avoid) {
  if (r.min.x < safe.min.x || r.max.x > safe.max.x || r.min.y < safe.min.y || r.max.y > safe.max.y)
    return false;
  if (keep && overlap(r, guardedStrip(*keep))) return false;
  return std::none_of(avoid.begin(), avoid.end(), [&](const hy::Rect& a) { return overlap(r, a); });
}

/// A cluster's factor and bottom-left corner.
struct Placed {
  float k;
  hy::Vec2 at;
};

/// How far a cluster lifted above the strip gives up size per try, to come under the top row.
constexpr float kLiftStep = 0.05f;
/// A cluster that beside the strip keeps at least this share of its size stands above it at a
/// bigger size instead (a phone at a big UI size); one squeezed more (a tablet's narrow corners)
/// stays beside it, since lifted at its size it would fill the middle of the yard's window.
constexpr float kLiftFrom = 0.8f;

/// The cluster at its fit beside the strip; or, where the canvas is grown and that shrinks it a
/// little, above the strip at its outer side gap, as big as stands free there (and bigger than
/// beside).
Placed settle(const Cluster& c, bool leftSide, const hy::Rect& safe,
              const std::optional<hy::Rect>& keep, const std::vector<hy::Rect>& avoid, bool grown) {
  const float k = fitFactor(c, leftSide, safe, keep);
  const auto sizeAt = [&c](float f) { return hy::Vec2{c.widths * f + c.gaps, c.height * f}; };
  const Placed beside{k, placeCluster(sizeAt(k), leftSide, safe, keep)};
  if (grown && keep && k < 1 && k >= kLiftFrom) {
    const float bottom =
        std::max(safe.min.y + ControlsLayout::kBottomGap, guardedStrip(*keep).max.y);
    for (float f = 1; f > k; f -= kLiftStep) {
      const hy::Vec2 size = sizeAt(f);
      const float x = leftSide ? safe.min.x + ControlsLayout::kSideGap
                               : safe.max.x - ControlsLayout::kSideGap - size.x;
      const hy::Rect r{{x, bottom}, {x + size.x, bottom + size.y}};
      if (standsFree(r, safe, keep, avoid)) return {f, r.min};
    }
  }
  // Where it reaches the top row (a grown canvas on a short screen), smaller, down to the least.
  const float least = c.smallest > 0 ? ControlsLayout::kMinControl / c.smallest : k;
  for (float f = k; f >= least; f -= kLiftStep) {
    const hy::Vec2 size = sizeAt(f);
    const hy::Vec2 at = placeCluster(size, leftSide, safe, keep);
    if (standsFree({at, at + size}, safe, std::nullopt, avoid)) return {f, at};
  }
  return beside;
}

}  // namespace

void ControlsLayout::onEnable() {
  layout(hy::screenOf(runtime()));
}

void ControlsLayout::update() {
  layout(hy::screenOf(runtime()));
}

void ControlsLayout::layout(const hy::Screen& screen) {
  const hy::Canvas* canvas = gameObject().getComponent<hy::Canvas>();
  const float scale =
      canvas ? canvas->scaleFactor(screen) : static_cast<float>(screen.height) / 1080.0f;
  if (scale <= 0) return;
  const auto ref = [scale](int pixels) { return static_cast<float>(pixels) / scale; };
  const hy::Rect safe{
      {ref(screen.safe.left), ref(screen.safe.bottom)},
      {ref(screen.width - screen.safe.right), ref(screen.height - screen.safe.top)}};
  std::optional<hy::Rect> keep;
  if (keepClear) {
    if (const std::optional<hy::Rect> strip = keepClear(screen))
      keep = hy::Rect{strip->min * (1 / scale), strip->max * (1 / scale)};
  }
  // The top row, grown by the gap kept from it, in this canvas's reference pixels.
  std::vector<hy::Rect> avoid;
  if (topRow) {
    const hy::Vec2 g{kClearGap, kClearGap};
    for (const hy::Rect& r : topRow(screen))
      avoid.push_back({r.min * (1 / scale) - g, r.max * (1 / scale) + g});
  }
  const bool grown = canvas && canvas->uiScale(screen) > 1;
  const hy::Ref<hy::GameObject>* controls[] = {&steeringWheel, &steerLeft,  &steerRight,
                                               &gasPedal,      &brakePedal, &hookButton};
  for (size_t i = 0; i < builtSize_.size(); ++i) {
    const hy::UiRect* r = rectOf(*controls[i]);
    if (r && builtSize_[i] == hy::Vec2{}) builtSize_[i] = r->sizeDelta;
  }
  const auto [wheel, left, right, gas, brake, hook] = builtSize_;

  // The steering under one thumb, the pedals under the other: the right, unless left-handed.
  const bool steerOnLeft = !DrivingControls::leftHanded;

  const Placed w =
      settle({wheel.x, 0, wheel.y, shorterSide(wheel)}, steerOnLeft, safe, keep, avoid, grown);
  placeAt(steeringWheel, w.at, wheel * w.k);
  const hy::Rect wheelRect{w.at, w.at + wheel * w.k};

  const Placed st = settle({left.x + right.x, kSteerGap, std::max(left.y, right.y),
                            std::min(shorterSide(left), shorterSide(right))},
                           steerOnLeft, safe, keep, avoid, grown);
  const hy::Vec2 steer{(left.x + right.x) * st.k + kSteerGap, std::max(left.y, right.y) * st.k};
  placeAt(steerLeft, st.at, left * st.k);
  placeAt(steerRight, st.at + hy::Vec2{left.x * st.k + kSteerGap, 0}, right * st.k);
  const hy::Rect steerRect{st.at, st.at + steer};

  // The brake on the inside, the gas under the outer thumb where it rests most.
  const Placed p = settle({brake.x + gas.x, kPedalGap, std::max(brake.y, gas.y),
                           std::min(shorterSide(brake), shorterSide(gas))},
                          !steerOnLeft, safe, keep, avoid, grown);
  const float pedalK = p.k;
  const hy::Vec2 pedals{(brake.x + gas.x) * pedalK + kPedalGap, std::max(brake.y, gas.y) * pedalK};
  const hy::Vec2 pedalsAt = p.at;
  const hy::Vec2 inner =
      steerOnLeft ? pedalsAt : pedalsAt + hy::Vec2{gas.x * pedalK + kPedalGap, 0};
  const hy::Vec2 outer =
      steerOnLeft ? pedalsAt + hy::Vec2{brake.x * pedalK + kPedalGap, 0} : pedalsAt;
  placeAt(brakePedal, inner, brake * pedalK);
  placeAt(gasPedal, outer, gas * pedalK);

  // Over the gas pedal, so its thumb reaches it without crossing the brake; shrunk with the
  // pedals, but never below a thumb's size. Where the top row leaves no room there: over the
  // pedals' outer edge, down to a thumb's size; else beside the brake, on the pedals' inner side
  // (above the strip where it would lie on it).
  const float leastHookK = shorterSide(hook) > 0 ? kMinControl / shorterSide(hook) : 1.0f;
  const float hookK = std::min(1.0f, std::max(pedalK, leastHookK));
  const hy::Vec2 hookSize = hook * hookK;
  const float hookX = std::max(
      safe.min.x + kMinSideGap,
      std::min(outer.x + (gas.x * pedalK - hookSize.x) / 2, safe.max.x - kMinSideGap - hookSize.x));
  const float aboveY = pedalsAt.y + pedals.y + kHookGap;
  const auto atOuterEdge = [&](hy::Vec2 size) {
    return steerOnLeft ? safe.max.x - kMinSideGap - size.x : safe.min.x + kMinSideGap;
  };
  const float besideX =
      steerOnLeft ? pedalsAt.x - kHookGap - hookSize.x : pedalsAt.x + pedals.x + kHookGap;
  const float lifted = keep ? std::max(pedalsAt.y, guardedStrip(*keep).max.y) : pedalsAt.y;
  const hy::Vec2 leastHook = hook * std::min(hookK, leastHookK);
  const std::pair<hy::Vec2, hy::Vec2> spots[] = {{{hookX, aboveY}, hookSize},
                                                 {{atOuterEdge(hookSize), aboveY}, hookSize},
                                                 {{atOuterEdge(leastHook), aboveY}, leastHook},
                                                 {{besideX, pedalsAt.y}, hookSize},
                                                 {{besideX, lifted}, hookSize}};
  // Clear of the steering the player drives with.
  std::vector<hy::Rect> hookAvoid = avoid;
  hookAvoid.push_back(DrivingControls::mobileControls == MobileControls::Buttons ? steerRect
                                                                                 : wheelRect);
  hy::Vec2 hookAt = spots[0].first;
  hy::Vec2 hookShown = spots[0].second;
  for (const auto& [at, size] : spots) {
    if (standsFree({at, at + size}, safe, keep, hookAvoid)) {
      hookAt = at;
      hookShown = size;
      break;
    }
  }
  placeAt(hookButton, hookAt, hookShown);
}

}  // namespace vehicle
