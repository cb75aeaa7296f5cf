// The tyre arithmetic the tractor and the trolley share (their sources only).
#pragma once

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"

namespace vehicle {

/// m/s²: what a tyre holds is its grip times the weight on it.
inline constexpr float kGravity = 9.81f;

/// The impulse along `side` (a unit vector) at `point` (world) that takes out the body's sideways
/// slip there entirely, before any limit of what the tyres hold. The body must have mass and
/// inertia.
inline float slipImpulse(const hy::Rigidbody& body, hy::Vec2 point, hy::Vec2 side) {
  const hy::Vec2 r = point - body.worldCenterOfMass();
  const float rn = r.x * side.y - r.y * side.x;
  const float slip = body.velocityAtPoint(point).dot(side);
  return -slip / (1 / body.bodyMass() + rn * rn / body.inertia());
}

}  // namespace vehicle
