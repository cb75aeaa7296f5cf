// The spot's pulse.
#include "content/art/parking_spot_glow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"

namespace content::art {

float ParkingSpotGlow::alphaAt(double seconds) const {
  // A raised cosine starting bright, so the spot catches the eye the moment it appears.
  const double wave = 0.5 + 0.5 * std::cos(2.0 * hy::kPi * frequency * seconds);
  return static_cast<float>(minAlpha + (maxAlpha - minAlpha) * wave);
}

void ParkingSpotGlow::update() {
  auto* sprite = gameObject().getComponent<hy::SpriteRenderer>();
  if (!sprite) return;
  if (!parked) phase_ += runtime().time().deltaTime();
  const float a = parked ? maxAlpha : alphaAt(phase_);
  sprite->tint = sprite->tint.withAlpha(static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255));
}

}  // namespace content::art
