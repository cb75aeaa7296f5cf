// A towed trolley: the component at the top of its hierarchy, on the object with its Rigidbody.
// It answers the scene message "AttachTrailer" (payload: the tractor's VehicleController*) by
// drawing its drawbar's ring onto the tractor's hitch under a limited force and then pinning the
// two with a hinge, and keeps its wheels from sliding sideways so it follows the hitch instead of
// skating. A trolley with its own brakes (an over-run or air
// brake) brakes at its axle whenever its tractor brakes.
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

  /// Longest the ring is drawn toward the hitch before the pin goes in regardless, seconds.
  float easeTime = 0.4f;
  /// The pin goes in once the ring is this close to the hitch, metres.
  float easeReach = 0.02f;
  /// The strongest pull on the ring while it is drawn in, as a share of the trolley's weight.
  float easePull = 1.5f;

  /// Called once each time the trolley is hooked to a tractor, as the ring starts toward the hitch
  /// (the game plays its clunk here).
  std::function<void(Trailer&, VehicleController&)> onAttached;

  /// Hooks the trolley to `tractor`: its ring is drawn onto the hitch over at most `easeTime`, and
  /// then the hinge pins the two.
  void attach(VehicleController& tractor);
  void detach();
  /// Hooked to a tractor: from the call to attach() on, while the ring is still drawn in too.
  bool isAttached() const;
  /// The hinge pins the ring to the hitch (the drawing-in is over).
  bool isPinned() const;
  VehicleController* tractor() const { return tractor_.get(); }
  /// The hinge at the hitch, once pinned.
  hy::HingeJoint* hitch() const { return hinge_.get(); }

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  /// Pulls the ring toward the hitch for one step, and the tractor back as hard.
  void drawIn(float dt);
  /// Puts the pin in: the ring is on the hitch, or the drawing-in took its time.
  void pin();

  hy::Ref<VehicleController> tractor_;
  hy::Ref<hy::HingeJoint> hinge_;
  /// The ring is being drawn in, for this many seconds so far; negative while not.
  float easing_ = -1;
};

}  // namespace vehicle
