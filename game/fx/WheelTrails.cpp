// Dust and skid marks behind the rear wheels.
#include "game/fx/WheelTrails.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "vehicle/VehicleController.h"

namespace game {

// Turns the rear axle's motion into spaced puffs and marks. The step handler takes the velocity at
// that axle, decides whether dust, skids or both are due, and passes the distance covered to the
// emitter. Each effect has its own running debt of metres, which stays as it was while the effect
// is off.
void WheelTrails::lay(hy::ParticleSystem& system, float& owed, float every, float travelled) {
  owed += travelled;
  if (owed < every) return;
  // The remainder carries over to keep the spacing even: 0.15 m owed at a spacing of 0.12 leaves
  // 0.03.
  owed -= every;
  if (owed > every) owed = 0;  // a frame's hop is never paid in a heap of dabs at one spot
  for (const float side : {-0.5f, 0.5f}) {
    system.transform().setLocalPosition({side * rearTrack, rearAxle});
    system.emit(1);
  }
}

void WheelTrails::fixedUpdate() {
  dusting_ = skidding_ = false;
  const auto* body = gameObject().getComponent<hy::Rigidbody>();
  if (!body) return;
  const hy::Transform& t = transform();
  const hy::Vec2 rear = t.position() + t.up() * rearAxle;
  const hy::Vec2 v = body->velocityAtPoint(rear);
  const float along = std::abs(v.x * t.up().x + v.y * t.up().y);
  const float sideways = std::abs(v.x * t.right().x + v.y * t.right().y);
  // Uses the full speed, so a purely sideways slide also earns marks.
  const float travelled = v.length() * runtime().time().fixedDeltaTime();
  const auto* driver = gameObject().getComponent<vehicle::VehicleController>();
  const bool braking = driver && driver->braking() && driver->engineRunning();

  dusting_ = along >= dustSpeed;
  skidding_ = (braking && along >= skidSpeed) || sideways >= skidSlip;
  if (hy::ParticleSystem* d = dust.get(); d && dusting_) lay(*d, dustOwed_, dustEvery, travelled);
  if (hy::ParticleSystem* s = skids.get(); s && skidding_) lay(*s, skidOwed_, skidEvery, travelled);
}

}  // namespace game
