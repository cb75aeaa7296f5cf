// A one-second quadratic flight from the object's position to Final's.
#include "game/fx/testmove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace game {

namespace {

/// Clamped and exact at both ends, so the last step lands on the end point.
hy::Vec2 lerpClamped(hy::Vec2 a, hy::Vec2 b, float fraction) {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  return {std::lerp(a.x, b.x, f), std::lerp(a.y, b.y, f)};
}

/// How far the middle of the arc is raised, metres.
constexpr float kArcHeight = 5;

}  // namespace

void testmove::awake() {
  point[0] = transform().position();
  point[2] = Final->transform().position();
  point[1] = point[0] + (point[2] - point[0]) / 2 + hy::Vec2{0, kArcHeight};
}

void testmove::update() {
  if (count >= 1) return;
  count += runtime().time().deltaTime();
  const hy::Vec2 a = lerpClamped(point[0], point[1], count);
  const hy::Vec2 b = lerpClamped(point[1], point[2], count);
  transform().setPosition(lerpClamped(a, b, count));
}

}  // namespace game
