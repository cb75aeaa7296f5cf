// The card's opening grow.
#include "content/screens/PopIn.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace content {

namespace {
// Frame times add up in floats: allow a hair under the duration so 18 frames of 1/60 s make
// 0.3 s.
constexpr double kSlack = 1e-5;
}  // namespace

void PopIn::onEnable() {
  // Measured from the frame's own clock sample, so a card opened late in a frame's update is not
  // credited with that frame's step.
  openedAt_ = runtime().time().unscaledTime();
  opened_ = false;
  setScale(fromScale);
}

void PopIn::update() {
  if (opened_) return;
  const double elapsed = runtime().time().unscaledTime() - openedAt_;
  const float t = duration > 0 ? std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f) : 1;
  const float u = 1 - t;
  const float eased = 1 - u * u * u;  // ease-out cubic: quick start, soft landing
  setScale(fromScale + (1 - fromScale) * eased);
  if (elapsed + kSlack >= duration) {
    opened_ = true;
    setScale(1);
    if (onOpened) onOpened();
  }
}

void PopIn::onDisable() {
  setScale(1);
}

void PopIn::setScale(float s) {
  transform().setLocalScale({s, s});
}

}  // namespace content
