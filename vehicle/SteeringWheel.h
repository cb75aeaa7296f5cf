// The on-screen steering wheel: a UI object with a DragArea that the left thumb turns. The wheel
// follows the thumb's angle round its centre, up to maxAngle either way, and springs back to
// straight when let go. Its picture is drawn turned on the object's Image.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/drawing.h"

namespace hy {
struct PointerEvent;
}

namespace vehicle {

class SteeringWheel : public hy::Copyable<SteeringWheel> {
 public:
  /// Wheel degrees either way for full lock.
  float maxAngle = 140;
  /// How fast it springs back when let go, degrees a second (real time).
  float returnSpeed = 600;
  /// The wheel, in reference pixels round its centre; shown turned on this object's Image.
  std::shared_ptr<const hy::Drawing> picture;

  /// -1 full left .. 1 full right.
  float steer() const { return -angle_ / maxAngle; }
  /// Degrees, counter-clockwise.
  float angle() const { return angle_; }
  bool held() const { return held_; }

 protected:
  void awake() override;
  void onDisable() override;
  void update() override;

 private:
  float pointerAngle(hy::Vec2 screenPoint) const;
  void showPicture();

  float angle_ = 0;
  float grab_ = 0;
  float shown_ = 1e9f;
  bool held_ = false;
};

}  // namespace vehicle
