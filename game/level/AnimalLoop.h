// An animal that walks a closed loop for ever, on the fixed step and without randomness: it stands
// at each corner for `wait` seconds, faces the way it walks, and waits for a vehicle in its way
// instead of walking into it. The autopilot reads where it will be to pass through a gap.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"

namespace hy {
class GameObject;
class Rigidbody;
}  // namespace hy

namespace game {

class AnimalLoop : public hy::Copyable<AnimalLoop> {
 public:
  /// The whole loop in world metres, its first point the start; the walk closes back to it.
  /// Two points make a there-and-back walk. Set before the object first becomes active.
  std::vector<hy::Vec2> points;
  /// Metres per second along the loop.
  float speed = 1;
  /// Seconds it stands at each corner, its start included.
  float wait = 0;

  /// Where it will be `secondsAhead` from now if nothing stops it: a pure function of its loop
  /// clock, which stops while the animal waits for a vehicle in its way.
  hy::Vec2 positionAt(float secondsAhead) const;
  /// Half the extents of its box collider, metres (zero without one).
  hy::Vec2 halfSize() const;
  /// Standing: at a corner of its loop, or for something in its way.
  bool isWaiting() const;
  /// Standing because a body is in its way (a part of isWaiting).
  bool isBlocked() const { return blocked_; }
  /// Seconds of one lap: the loop's length over the speed, plus a wait at every corner.
  float lapTime() const;

 protected:
  void awake() override;
  void onEnable() override;
  void fixedUpdate() override;
  void update() override;

 private:
  /// Metres walked along the loop (within one lap) at loop clock `clock`.
  float distanceAt(float clock) const;
  /// The point `distance` metres along the loop, and the way the loop runs there.
  hy::Vec2 pointAt(float distance, hy::Vec2* direction = nullptr) const;
  float length() const;
  /// Whether a moving body stands on the next stretch of the loop.
  bool wayAheadBlocked() const;
  /// Sways the art child while it walks and settles it when it stands.
  void animate(float seconds);

  float clock_ = 0;
  float heading_ = 0;
  bool blocked_ = false;
  float stride_ = 0;          // 0 standing .. 1 walking, eased so the sway never snaps
  float strideDistance_ = 0;  // metres walked, for the sway's phase
  hy::Ref<hy::GameObject> art_;
};

}  // namespace game
