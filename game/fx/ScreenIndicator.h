// Keeps an arrow on the border of the screen, pointing from the screen centre towards a target,
// so the player can find an objective the camera does not frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

class ScreenIndicator : public hy::Copyable<ScreenIndicator> {
 public:
  /// The arrow that is moved, turned, activated and deactivated. Its art points along +x.
  hy::Ref<hy::GameObject> indicator;
  /// What the arrow points at; empty hides the arrow.
  hy::Ref<hy::GameObject> target;

  /// Places, activates or deactivates the indicator. Runs every physics step, so it stands
  /// still while the time scale is 0.
  void SetIndicatorPosition();
  /// Where the infinite line through the two points meets screen edge `edgeLine` (0 right,
  /// 1 top, 2 left, 3 bottom), in screen pixels with the origin at the bottom left. Parallel
  /// lines give a division by zero; the placement never asks for one.
  hy::Vec2 Intersect(int edgeLine, hy::Vec2 line2point1, hy::Vec2 line2point2) const;
  /// The point is on the screen, borders included.
  bool onScreen(hy::Vec2 input) const;

 protected:
  void fixedUpdate() override { SetIndicatorPosition(); }
};

}  // namespace game
