// The shop's camera, kept on the turntable: each frame it puts the stand in the middle of the
// room the tractor's card leaves (a UI area that follows the screen's shape and safe insets) and
// zooms out where that room is narrower than the stand, as on a 4:3 tablet.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"

namespace hy {
class GameObject;
}

namespace content {

class StandCamera : public hy::Copyable<StandCamera> {
 public:
  /// The UI area the stand stands in.
  hy::Ref<hy::GameObject> area;
  /// Where the stand is in the world, and how far across it is with its lamps, metres.
  hy::Vec2 standAt;
  float standWidth = 6.7f;
  /// The camera's half height where the room is wide enough, metres (it only zooms out).
  float closestSize = 4.2f;
  /// Reference pixels kept free on either side of the stand, and how far below the area's
  /// middle it stands (clear of the top bar).
  float sideMargin = 24;
  float drop = 80;

  /// Points the camera now, for the runtime's screen.
  void fit();

 protected:
  void start() override { fit(); }
  void update() override { fit(); }
};

}  // namespace content
