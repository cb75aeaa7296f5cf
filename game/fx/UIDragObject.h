// Lets the player drag a 2D object with the pointer (through its collider), optionally held
// inside a box of local coordinates.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

/// Which local axes the clamp holds.
enum class ClampType { X = 0, Y = 1, XY = 2 };

class UIDragObject : public hy::Copyable<UIDragObject> {
 public:
  /// Adds `offset` to the pointer's world position while dragging.
  bool UseOffset = false;
  hy::Vec2 offset;
  /// Clamps the local position every frame.
  bool isClamped = false;
  ClampType clampType = ClampType::X;
  float Min_X = 0;
  float Max_X = 0;
  float Min_Y = 0;
  float Max_Y = 0;

 protected:
  void onPointerDrag(const hy::DragInfo& info) override;
  void update() override;
};

}  // namespace game
