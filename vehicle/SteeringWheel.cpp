// Turning the on-screen wheel with a thumb.
#include "vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/drag_area.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_build.h"

namespace vehicle {
namespace {

/// Owner key of the wheel's listeners on its DragArea: a copied area carries the original's
/// listeners, and this lets the copy's wheel replace them.
const char kListenerOwner = 0;

}  // namespace

void SteeringWheel::awake() {
  hy::DragArea* area = gameObject().getComponent<hy::DragArea>();
  if (!area) {
    hy::Log::warning(hy::cat("steering wheel '", gameObject().name(), "' has no DragArea"));
    return;
  }
  area->onPress.removeOwnedBy(&kListenerOwner);
  area->onDrag.removeOwnedBy(&kListenerOwner);
  area->onRelease.removeOwnedBy(&kListenerOwner);
  // The area may outlive the wheel (a wheel removed on its own): the listeners hold it weakly.
  const hy::Ref<SteeringWheel> self(*this);
  area->onPress.addListener(
      [self](const hy::PointerEvent& e) {
        if (SteeringWheel* w = self.get()) {
          w->held_ = true;
          w->grab_ = w->pointerAngle(e.position);
        }
      },
      &kListenerOwner);
  area->onDrag.addListener(
      [self](const hy::PointerEvent& e) {
        if (SteeringWheel* w = self.get()) {
          const float a = w->pointerAngle(e.position);
          w->angle_ = std::clamp(w->angle_ + std::remainder(a - w->grab_, 360.0f), -w->maxAngle,
                                 w->maxAngle);
          w->grab_ = a;
        }
      },
      &kListenerOwner);
  area->onRelease.addListener(
      [self](const hy::PointerEvent&) {
        if (SteeringWheel* w = self.get()) w->held_ = false;
      },
      &kListenerOwner);
  showPicture();
}

void SteeringWheel::onDisable() {
  held_ = false;
  angle_ = 0;
  showPicture();
}

void SteeringWheel::update() {
  if (!held_ && angle_ != 0) {
    const float step = returnSpeed * runtime().time().unscaledDeltaTime();
    angle_ = angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
  }
  showPicture();
}

float SteeringWheel::pointerAngle(hy::Vec2 screenPoint) const {
  const auto rect = hy::ui::rectOf(gameObject(), hy::screenOf(runtime()));
  if (!rect) return 0;
  const hy::Vec2 d = screenPoint - rect->center();
  return hy::radToDeg(std::atan2(d.y, d.x));
}

void SteeringWheel::showPicture() {
  if (!picture || std::abs(shown_ - angle_) < 0.5f) return;
  hy::Image* image = gameObject().getComponent<hy::Image>();
  if (!image) return;
  auto turned = std::make_shared<hy::Drawing>();
  turned->append(*picture, {}, angle_);
  image->picture = std::move(turned);
  shown_ = angle_;
}

}  // namespace vehicle
