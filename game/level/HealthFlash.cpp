// The health bar's blinks after a hit.
#include "game/level/HealthFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"

namespace game {

void HealthFlash::awake() {
  if (const auto* bar = gameObject().getComponent<hy::Image>()) resting_ = bar->color;
  // Idle between hits: it asks for no frames until the next one.
  setEnabled(false);
}

void HealthFlash::flash() {
  left_ = std::max(seconds, 1e-3f);
  setEnabled(true);
}

void HealthFlash::update() {
  left_ = std::max(0.0f, left_ - runtime().time().unscaledDeltaTime());
  if (left_ <= 0) setEnabled(false);
  auto* bar = gameObject().getComponent<hy::Image>();
  if (!bar) return;
  // Each blink rises and falls as half a sine wave; the bar ends on its resting colour.
  const float done = 1 - left_ / std::max(seconds, 1e-3f);
  const float wave = std::abs(std::sin(done * static_cast<float>(blinks) * 3.14159265f));
  bar->color = resting_.mixed(flashColor, left_ > 0 ? wave : 0);
}

}  // namespace game
