// Keeps the tractor, its hitch and the trolley it tows inside the view frame (the screen less the
// top row, the thumbs' controls and the banner), a little ahead in the direction of travel (behind
// when reversing), and the target too where it fits: the view zooms out smoothly for it, up to
// `maxHalfHeight`. Critically damped springs in scaled time, so it stands still while the game is
// frozen and settles without a wobble at rest. Enabled again after being switched off (the
// opening overview), it glides from where the camera stands to its framing.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"
#include "vehicle/view_frame.h"

namespace hy {
class Camera;
}

namespace vehicle {

class FollowCamera : public hy::Copyable<FollowCamera> {
 public:
  /// The tractor. The trolleys hooked to it are framed with it.
  hy::Ref<hy::GameObject> target;
  /// What the player drives to (a trolley to hook, a bay), framed too while the view can hold it
  /// within `maxHalfHeight`; may be empty.
  hy::Ref<hy::GameObject> goal;
  /// Where the yard can be seen on `screen` as it is laid out now, asked on each update; the whole
  /// screen when empty.
  std::function<ViewFrame(const hy::Screen&)> frame;
  /// Seconds of travel to look ahead.
  float lead = 0.6f;
  /// The most the view leads, metres.
  float maxLead = 4;
  /// Time for the camera to close most of the way to where it should be, seconds.
  float smoothTime = 0.35f;
  /// The lead itself turns slower than the camera follows, so a wiggle does not swing the view.
  float leadSmoothTime = 0.8f;
  /// Zooming in and out is slower still, so the yard does not breathe with every turn.
  float zoomSmoothTime = 0.7f;
  /// The closest and farthest views, as half the visible height, metres.
  float minHalfHeight = 9;
  float maxHalfHeight = 12;
  /// Metres of yard kept around the rig and the goal in the framing; the rig is never let nearer
  /// the frame's border than `holdMargin`, however fast it goes.
  float margin = 1.2f;
  float holdMargin = 0.4f;
  /// Seconds the glide from the camera's own place to the framing takes.
  float glideSeconds = 0.8f;

  /// Jumps to the framing at once (level start).
  void snap();
  /// Moves the view by `offset` metres on top of the framing from the next update on, until set
  /// again (a hit's shake); the framing itself is not disturbed by it.
  void shake(hy::Vec2 offset) { shake_ = offset; }
  /// Still gliding in after being enabled.
  bool gliding() const { return glide_ < 1; }
  /// The rig's points: the corners of the tractor's and the hooked trolleys' bodies and the
  /// hitch, world metres.
  std::vector<hy::Vec2> rigPoints() const;
  /// The boxes of the rig's bodies (the tractor with its hitch, each hooked trolley), grown by
  /// `grow` metres.
  std::vector<hy::Rect> rigBoxes(float grow) const;

 protected:
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  struct Goal {
    hy::Vec2 centre;
    float halfHeight = 0;
  };
  hy::Camera* camera() const;
  ViewFrame viewNow(const hy::Screen& screen) const;
  /// Where the framing wants the camera now, with the velocity that the following trails by.
  Goal wanted(hy::Vec2 velocity);
  hy::Vec2 velocityOf(const hy::GameObject& t, float dt);
  /// Keeps the rig inside the frame: the least the view moves and widens for it.
  void hold();
  /// The camera, from `at` and `halfHeight` on, moved and widened the least that shows `boxes`
  /// in the frame clear of what lies over it (unchanged when nothing on the screen can).
  Goal placed(std::span<const hy::Rect> boxes, hy::Vec2 at, float halfHeight) const;
  void apply();

  hy::Vec2 lead_;
  hy::Vec2 lastTarget_;
  bool hasLast_ = false;
  hy::Vec2 centre_;
  hy::Vec2 centreSpeed_;
  float halfHeight_ = 9;
  float zoomSpeed_ = 0;
  bool goalFramed_ = false;
  float glide_ = 1;
  hy::Vec2 glideFrom_;
  float glideFromSize_ = 9;
  hy::Vec2 shake_;
};

}  // namespace vehicle
