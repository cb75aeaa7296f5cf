// Canvas scale.
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace hy {

float Canvas::scaleFactor(const Screen& screen) const {
  return static_cast<float>(screen.height) / std::max(referenceResolution.y, 1.0f);
}

void Canvas::onEnable() {
  if (UiSystem* ui = runtime().service<UiSystem>()) ui->track(*this);
}

}  // namespace hy
