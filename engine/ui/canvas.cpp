// Canvas scale.
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/ui_scale.h"
#include "engine/ui/ui_system.h"

namespace hy {

float Canvas::scaleFactor(const Screen& screen) const {
  return static_cast<float>(screen.height) / std::max(referenceResolution.y, 1.0f) *
         uiScale(screen);
}

float Canvas::uiScale(const Screen& screen) const {
  if (!followsUiScale) return 1.0f;
  const float base = static_cast<float>(screen.height) / std::max(referenceResolution.y, 1.0f);
  float scale = UiScale::current();
  // The reference pixels the screen has at the chosen size must still hold the layout.
  if (minReference.x > 0 && base > 0)
    scale = std::min(scale, static_cast<float>(screen.width) / (minReference.x * base));
  if (minReference.y > 0 && base > 0)
    scale = std::min(scale, static_cast<float>(screen.height) / (minReference.y * base));
  return std::max(scale, 1.0f);
}

void Canvas::onEnable() {
  if (UiSystem* ui = runtime().service<UiSystem>()) ui->track(*this);
}

}  // namespace hy
