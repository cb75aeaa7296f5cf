// Keeps the camera on the tractor, a little ahead in the direction of travel, easing after it in
// scaled time (it stands still while the game is frozen).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace vehicle {

class FollowCamera : public hy::Copyable<FollowCamera> {
 public:
  hy::Ref<hy::GameObject> target;
  /// Seconds of travel to look ahead.
  float lead = 0.6f;
  /// The most the view leads, metres.
  float maxLead = 4;
  /// Time for the camera to close most of the way to where it should be, seconds.
  float smoothTime = 0.35f;
  /// The lead itself turns slower than the camera follows, so a wiggle does not swing the view.
  float leadSmoothTime = 0.8f;

  /// Jumps to the target at once (level start).
  void snap();

 protected:
  void start() override;
  void update() override;

 private:
  hy::Vec2 velocityOf(const hy::GameObject& t, float dt);

  hy::Vec2 lead_;
  hy::Vec2 lastTarget_;
  bool hasLast_ = false;
};

}  // namespace vehicle
