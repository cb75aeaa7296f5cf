// Drives the placed tractor of the level being played through the same controls a player uses:
// the touch steer and pedals of the driving controls, and the hook as a press of the HOOK button.
// It follows the level's route (forwards and backing up), lines the hitch up with the trolley's
// ring and hooks it, tows, backs a towed trolley along the route (steering the trolley, not the
// tractor), and stops in the bay. Short of a stretch that a walking animal's loop crosses it waits
// for a gap in the walkers long enough to drive through. It gives up when stuck, jack-knifed, when
// the level fails or at a time-out, and lets go of the controls when it is done.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/autopilot/AnimalGap.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"

namespace hy {
class HeadlessDriver;
class Runtime;
}  // namespace hy

namespace vehicle {
class DrivingControls;
class Trailer;
class VehicleController;
}  // namespace vehicle

namespace game {
class ParkingSpot;
class UINController;
}  // namespace game

namespace content {

class Autopilot : public hy::Component {
 public:
  enum class State { Driving, Parked, GaveUp };

  /// Takes the wheel of the level playing in `runtime` (PLAY already pressed). Null, with the
  /// reason in `error`, when no level is in play. The autopilot lives on an object of the level
  /// scene: it goes with the scene.
  static Autopilot* engage(hy::Runtime& runtime, std::string* error);

  State state() const { return state_; }
  /// Seconds of game time since engaged.
  double seconds() const { return seconds_; }
  /// Seconds of them it stood short of a crossing, waiting for walking animals to pass.
  double waited() const { return waited_; }
  /// Holding short of a crossing now: a walker is, or soon will be, in the way.
  bool holding() const { return holding_; }
  /// What happened, e.g. "parked after 8.4 s" or "gave up at waypoint 5 of 9 after 90 s: stuck".
  std::string report() const;

  /// Where its steer (-1..1) and pedal amounts (0..1) go each step, when set: a game controller's
  /// stick and triggers, as a player's hands would hold them. Unset, the touch controls.
  std::function<void(float steer, float gas, float brake)> hands;

 protected:
  void fixedUpdate() override;

 private:
  enum class Stop { Turn, Hook, End };
  /// A stretch of the route driven in one direction, ending where the tractor must stand still.
  struct Leg {
    std::vector<hy::Vec2> points;
    /// The route's index of each point.
    std::vector<int> indices;
    bool reverse = false;
    Stop stop = Stop::Turn;
  };

  void drive(float dt);
  /// The point `look` metres on along the leg from `from`'s foot on the current segment; past
  /// the end, straight on.
  hy::Vec2 lookAhead(const Leg& leg, hy::Vec2 from, float look) const;
  /// Steers towards a point on the leg ahead of the rear axle (pure pursuit).
  float steerFor(const Leg& leg, hy::Vec2 axle, hy::Vec2 moving, float speed);
  /// Backing up with a trolley: steers so that the trolley's axle follows the leg. Pure pursuit
  /// on the trolley's axle gives the hitch angle wanted, within what the lock can hold, and the
  /// tractor is steered to bring the hitch to it.
  float steerTrolleyFor(const Leg& leg, hy::Vec2 trolleyAxle, float speed);
  /// Tractor heading less trolley heading, radians, positive when the tractor is turned left.
  float hitchAngle() const;
  /// Backing a hooked trolley: the trolley leads and its axle follows the route.
  bool backingTrolley(const Leg& leg) const;
  /// The fastest the tractor may go now: the corners ahead, the stop at the end of the leg.
  float wantedSpeed(const Leg& leg, hy::Vec2 axle, float remaining) const;
  /// Metres still to go to the leg's stop, for the point that must stop there.
  float remainingTo(const Leg& leg, hy::Vec2 axle, hy::Vec2 moving) const;
  /// The fastest it may go to stand short of the next crossing of the leg while a walker is, or
  /// will be, in it before the rig could pass; no limit once it has chosen to drive through.
  float gapSpeed(const Leg& leg, hy::Vec2 axle, hy::Vec2 moving, float speed, float dt);
  /// Metres the tractor, and the trolley in tow, reach ahead of and behind `axle` along `moving`.
  void rigReach(hy::Vec2 axle, hy::Vec2 moving, float* ahead, float* behind) const;
  /// The brakes' deceleration the speeds are planned with.
  float planningBrake() const;
  /// The next leg begins: its crossings.
  void startLeg();
  void pedals(float wanted, float speed, bool reverse);
  /// Puts the steer and pedals where they go: the touch controls, or the hands.
  void hold(float steer, float gas, float brake);
  void arrive();
  void finish(State state, std::string why);

  hy::Ref<game::UINController> controller_;
  hy::Ref<vehicle::VehicleController> tractor_;
  hy::Ref<vehicle::DrivingControls> controls_;
  hy::Ref<game::ParkingSpot> spot_;
  hy::Ref<vehicle::Trailer> trolley_;
  hy::Ref<hy::GameObject> hookButton_;
  std::vector<Leg> legs_;
  size_t leg_ = 0;
  /// The segment of the current leg the rear axle is on.
  size_t segment_ = 0;
  int routeLength_ = 0;
  int waypoint_ = 1;
  double timeLimit_ = 120;

  State state_ = State::Driving;
  double seconds_ = 0;
  std::string why_;
  /// The brakes' deceleration as measured on this tractor (and what it tows), m/s².
  float measuredBrake_ = 0;
  float lastSpeed_ = 0;
  float lastBrake_ = 0;
  double standingStill_ = 0;
  double stuckFor_ = 0;
  int hookPresses_ = 0;
  float hookReach_ = 0;

  float steer_ = 0;
  float gas_ = 0;
  float brake_ = 0;

  AnimalGap gap_;
  /// The current leg's crossings, the next one the rig's tail has not yet passed, and whether it
  /// has chosen to drive through that one.
  std::vector<Crossing> crossings_;
  size_t crossing_ = 0;
  bool goingThrough_ = false;
  bool holding_ = false;
  double waited_ = 0;
};

/// Engages the autopilot on the level in play and runs frames until it has parked or given up.
/// Returns "" once parked, else the reason (why it could not engage, or its report).
std::string driveLevel(hy::Runtime& runtime, hy::HeadlessDriver& driver);

}  // namespace content
