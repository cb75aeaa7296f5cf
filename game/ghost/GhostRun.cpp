// Sampling a recorded attempt between its fixed steps.
#include "game/ghost/GhostRun.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Answers what the vehicles' pose was at any moment of a run. Sampling turns seconds into a
// fractional frame index, then blends the two neighbouring frames, with positions going straight
// and headings the shorter way round.
hy::Vec2 lerpVec(hy::Vec2 a, hy::Vec2 b, float t) {
  return a + (b - a) * t;
}

GhostPose lerpPose(const GhostPose& a, const GhostPose& b, float t) {
  return {lerpVec(a.position, b.position, t), lerpDegrees(a.rotation, b.rotation, t)};
}

}  // namespace

float lerpDegrees(float from, float to, float t) {
  // From 350 to 10 the difference is -340, which becomes +20; halfway gives 360, as the result is
  // not wrapped.
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  return from + turn * t;
}

float GhostRun::duration() const {
  // The size is unsigned, so subtracting 1 from an empty list would wrap.
  return frames.size() < 2 ? 0 : static_cast<float>(frames.size() - 1) * kStep;
}

GhostFrame GhostRun::sample(float atSeconds) const {
  float at = std::clamp(atSeconds / kStep, 0.0f, static_cast<float>(frames.size() - 1));
  // A time that is a step's multiple but for rounding (k * kStep) is that step, exactly.
  if (const float step = std::round(at); std::abs(at - step) < 1e-3f) at = step;
  const auto index = static_cast<std::size_t>(at);
  // The last frame has no successor to blend with.
  if (index + 1 >= frames.size()) return frames.back();
  const float t = at - static_cast<float>(index);
  const GhostFrame& a = frames[index];
  const GhostFrame& b = frames[index + 1];
  if (t == 0) return a;
  GhostFrame out;
  out.tractor = lerpPose(a.tractor, b.tractor, t);
  out.steer = a.steer + (b.steer - a.steer) * t;
  out.hitched = a.hitched && b.hitched;
  if (out.hitched) out.trolley = lerpPose(a.trolley, b.trolley, t);
  return out;
}

}  // namespace game
