// Keeps an arrow on the border of the screen, pointing from the screen centre towards a target,
// so the player can find an objective the camera does not frame. Given a frame (the part of the
// screen where the yard is seen, clear of the HUD and the controls), the arrow stands on that
// frame's border instead, pointing from its centre, and shows only while the target lies wholly
// outside it: an arrow never points at what the player can already see, nor covers it. Given
// boxes to keep off (the rig), it slides along that border, both ways, to the nearest place where
// its body lies clear of them, and points at the target from there.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"

namespace hy {
class Camera;
}

namespace game {

class ScreenIndicator : public hy::Copyable<ScreenIndicator> {
 public:
  /// The arrow that is moved, turned, activated and deactivated. Its art points along +x.
  hy::Ref<hy::GameObject> indicator;
  /// What the arrow points at; empty hides the arrow.
  hy::Ref<hy::GameObject> target;
  /// The part of `screen` the arrow keeps to as it is laid out now, pixels (origin at the bottom
  /// left), asked at each placement; the whole screen, and the arrow always shown, when empty.
  std::function<hy::Rect(const hy::Screen&)> frame;
  /// With a frame: the target's reach around its position, metres (it is in view as soon as any
  /// of it is), and how far inside the frame's border the arrow's tip stands, metres.
  float targetRadius = 0;
  float inset = 0;
  /// With a frame: world boxes (metres) the arrow's body must not lie over, asked at each
  /// placement; nothing is kept clear when empty.
  std::function<std::vector<hy::Rect>()> avoid;
  /// The arrow's body as a disc, for keeping it off those boxes: its centre in the arrow's own
  /// frame (metres, the art pointing along +x) and its radius (metres).
  hy::Vec2 bodyCentre;
  float bodyRadius = 0;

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

 private:
  /// The placement within `frame`.
  void placeInFrame(hy::GameObject& arrow, const hy::Camera& camera, hy::Vec2 p, const hy::Rect& f);
  /// The body at a tip at `at` (screen) turned by `degrees` overlaps none of `keep` (screen).
  bool bodyClear(hy::Vec2 at, float degrees, float ppm, const std::vector<hy::Rect>& keep) const;
};

}  // namespace game
