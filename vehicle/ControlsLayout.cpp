// Where the thumbs find the driving controls on each screen shape.
#include "vehicle/ControlsLayout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace vehicle {
namespace {

/// Between the two steer buttons, and between the brake and the gas pedal: wide enough that a
/// thumb on one never brushes the other.
constexpr float kSteerGap = 36;
constexpr float kPedalGap = 40;

hy::UiRect* rectOf(const hy::Ref<hy::GameObject>& object) {
  hy::GameObject* o = object.get();
  return o ? o->getComponent<hy::UiRect>() : nullptr;
}

hy::Vec2 sizeOf(const hy::Ref<hy::GameObject>& object) {
  const hy::UiRect* r = rectOf(object);
  return r ? r->sizeDelta : hy::Vec2{};
}

void placeAt(const hy::Ref<hy::GameObject>& object, hy::Vec2 bottomLeft) {
  if (hy::UiRect* r = rectOf(object)) {
    r->setAnchor(hy::Anchor::BottomLeft);
    r->anchoredPosition = bottomLeft;
  }
}

bool overlap(const hy::Rect& a, const hy::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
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
  const float g = ControlsLayout::kClearGap;
  const hy::Rect guarded{keep->min - hy::Vec2{g, g}, keep->max + hy::Vec2{g, g}};
  if (!overlap(preferred, guarded)) return preferred.min;
  const float room =
      leftSide ? guarded.min.x - safe.min.x - size.x : safe.max.x - guarded.max.x - size.x;
  if (room >= ControlsLayout::kMinSideGap) return at(room, bottom).min;
  return at(ControlsLayout::kSideGap, std::max(bottom, guarded.max.y)).min;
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

  const hy::Vec2 wheel = sizeOf(steeringWheel);
  placeAt(steeringWheel, placeCluster(wheel, true, safe, keep));

  const hy::Vec2 left = sizeOf(steerLeft);
  const hy::Vec2 right = sizeOf(steerRight);
  const hy::Vec2 steer{left.x + kSteerGap + right.x, std::max(left.y, right.y)};
  const hy::Vec2 steerAt = placeCluster(steer, true, safe, keep);
  placeAt(steerLeft, steerAt);
  placeAt(steerRight, steerAt + hy::Vec2{left.x + kSteerGap, 0});

  // The brake on the inside, the gas under the outer thumb where it rests most.
  const hy::Vec2 brake = sizeOf(brakePedal);
  const hy::Vec2 gas = sizeOf(gasPedal);
  const hy::Vec2 pedals{brake.x + kPedalGap + gas.x, std::max(brake.y, gas.y)};
  const hy::Vec2 pedalsAt = placeCluster(pedals, false, safe, keep);
  placeAt(brakePedal, pedalsAt);
  const hy::Vec2 gasAt = pedalsAt + hy::Vec2{brake.x + kPedalGap, 0};
  placeAt(gasPedal, gasAt);

  // Over the gas pedal, so the right thumb reaches it without crossing the brake.
  const hy::Vec2 hook = sizeOf(hookButton);
  const float hookX = std::min(gasAt.x + (gas.x - hook.x) / 2, safe.max.x - kMinSideGap - hook.x);
  placeAt(hookButton, {hookX, pedalsAt.y + pedals.y + kHookGap});
}

}  // namespace vehicle
