// On a tractor: dust puffs kicked up behind the rear wheels at speed, and dark skid marks left on
// the ground under them while it brakes hard or slides sideways. Both come from two particle
// systems the scene gives it (one for the dust, one for the marks, each drawn in one layer), so
// the puffs and marks are a fixed pool reused as they fade: a long drive never grows it. They are
// laid on the physics step and age on scaled time, so on a frozen screen they stand still and
// keep their colour.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace hy {
class ParticleSystem;
}

namespace game {

class WheelTrails : public hy::Copyable<WheelTrails> {
 public:
  /// World-space systems, children of the tractor; the trails move them to each wheel to emit.
  hy::Ref<hy::ParticleSystem> dust;
  hy::Ref<hy::ParticleSystem> skids;
  /// Where the rear wheels touch the ground: the axle along the tractor's y, and the distance
  /// between the two wheels' middles, metres.
  float rearAxle = -1;
  float rearTrack = 1.7f;
  /// Dust from this speed up, m/s, one puff per wheel every `dustEvery` metres travelled.
  float dustSpeed = 3;
  float dustEvery = 0.8f;
  /// Marks while the brakes hold above `skidSpeed` (m/s), or while the rear wheels slide sideways
  /// faster than `skidSlip` (m/s); one dab per wheel every `skidEvery` metres.
  float skidSpeed = 2.5f;
  float skidSlip = 1.6f;
  float skidEvery = 0.12f;

  /// Kicking up dust / leaving marks in the last physics step.
  bool dusting() const { return dusting_; }
  bool skidding() const { return skidding_; }

 protected:
  void fixedUpdate() override;

 private:
  /// Lays what `travelled` metres owe on `system`, at both rear wheels.
  void lay(hy::ParticleSystem& system, float& owed, float every, float travelled);

  bool dusting_ = false;
  bool skidding_ = false;
  float dustOwed_ = 0;
  float skidOwed_ = 0;
};

}  // namespace game
