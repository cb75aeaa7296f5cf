// A towed trolley: the component at the top of its hierarchy, on the object with its Rigidbody.
// It answers the scene message "AttachTrailer" (argument: the VehicleController, as a pointer or a
// Ref, or the tractor's GameObject) by pinning its hitch to the tractor's with a hinge, and keeps
// its wheels from sliding sideways so it follows the hitch instead of skating. A trolley with its
// own brakes (an over-run or air brake) brakes at its axle whenever its tractor brakes.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/physics/hinge_joint.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

class Trailer : public hy::Copyable<Trailer> {
 public:
  /// The ring at the end of the drawbar, in the trolley's space (it faces +y), metres.
  hy::Vec2 hitchPoint{0, 2.9f};
  /// The wheel axle along the trolley's y, metres.
  float axle = -0.2f;
  /// Sideways grip of its tyres, as a share of its weight.
  float grip = 1.0f;
  /// Rolling resistance, m/s².
  float rollingDeceleration = 0.4f;
  /// Brakes with the tractor: while the tractor it is hooked to brakes, its own wheels brake too.
  bool brakesWithTractor = false;
  /// Its own brakes at full, m/s² (within what its tyres hold: grip times gravity).
  float brakeDeceleration = 7;
  /// How far the trolley may swing from straight behind, degrees either way.
  float swingLimit = 75;
  /// Friction in the hitch, newton-metres: damps the sway.
  float hitchFriction = 300;

  /// Called once each time the trolley is joined to a tractor (the game plays its clunk here).
  std::function<void(Trailer&, VehicleController&)> onAttached;

  /// Joins the trolley to `tractor` (moving it the small way its hitch is off first).
  void attach(VehicleController& tractor);
  void detach();
  bool isAttached() const;
  VehicleController* tractor() const { return tractor_.get(); }
  /// The hinge at the hitch, while attached.
  hy::HingeJoint* hitch() const { return hinge_.get(); }

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  hy::Ref<VehicleController> tractor_;
  hy::Ref<hy::HingeJoint> hinge_;
};

}  // namespace vehicle
