// The autopilot: pure pursuit on the rear axle along the level's route, speed planned from the
// corners ahead and the brakes' measured reach, the hook through the HOOK button's own path, and a
// hold short of walking animals' crossings until they leave a gap.
#include "content/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/levels/level_file.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelsData.h"
#include "game/level/AnimalLoop.h"
#include "game/level/ParkingSpot.h"
#include "game/level/UINController.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace content {
namespace {

using hy::Vec2;

constexpr float kGravity = 9.81f;
/// A tractor this slow counts as standing.
constexpr float kStanding = 0.12f;
/// The vehicle's own pedal logic: below this a pedal that brakes starts driving the other way.
constexpr float kPedalTurnsOver = 0.35f;
/// Close enough to a stop, metres.
constexpr float kArrived = 0.2f;
/// Look-ahead on the last stretch into the bay, metres.
constexpr float kBayLook = 2.5f;
/// Seconds pushing without moving before it gives up.
constexpr double kStuckSeconds = 3;
/// Seconds standing at the end of the route without the bay counting.
constexpr double kBayPatience = 2;
/// Backing a trolley: how fast, m/s, and how quickly the hitch angle is brought to the one
/// wanted, per metre driven.
constexpr float kBackingTrolleySpeed = 1.4f;
constexpr float kHitchGain = 1.6f;
/// Past this hitch angle, degrees, backing on only folds the rig further: it gives up.
constexpr float kJackKnife = 60;
/// Walkers: how much wider than the rig the way it keeps clear is, each side, metres (the trolley
/// cuts corners), how far short of a crossing the rig's front stands to wait, and how much sooner
/// than its braking distance from there it makes up its mind (the pedals take a moment).
constexpr float kGapMargin = 1.0f;
constexpr float kHoldShort = 1.5f;
constexpr float kDecideAhead = 4.0f;
/// Whether a gap is long enough to drive through is asked of a rig slower than any: it gathers
/// speed at half what the slowest tractor towing does, tops out below its towing speed, and takes
/// a second more.
constexpr float kPassAccel = 1.0f;
constexpr float kPassTop = 3.5f;
constexpr float kPassSlack = 1.0f;
/// No limit on the speed.
constexpr float kAnySpeed = 1e9f;

Vec2 unit(Vec2 v) {
  const float l = v.length();
  return l > 1e-6f ? v / l : Vec2{0, 1};
}

/// Seconds to drive `metres` from `speed` on, as kPassAccel and kPassTop have it.
float passSeconds(float metres, float speed) {
  const float from = std::min(std::abs(speed), kPassTop);
  const float gathering = (kPassTop * kPassTop - from * from) / (2 * kPassAccel);
  if (metres <= gathering) {
    return (std::sqrt(from * from + 2 * kPassAccel * metres) - from) / kPassAccel + kPassSlack;
  }
  return (kPassTop - from) / kPassAccel + (metres - gathering) / kPassTop + kPassSlack;
}

/// The corners of an object's box collider in the world.
std::vector<Vec2> boxCorners(const hy::GameObject& o) {
  const auto* box = o.getComponent<hy::BoxCollider>();
  if (!box) return {};
  const Vec2 h = box->size * 0.5f;
  std::vector<Vec2> out;
  for (Vec2 c : {h, Vec2{-h.x, h.y}, h * -1.0f, Vec2{h.x, -h.y}})
    out.push_back(o.transform().transformPoint(box->offset + c));
  return out;
}

float halfWidthOf(const hy::GameObject* o) {
  const auto* box = o ? o->getComponent<hy::BoxCollider>() : nullptr;
  return box ? box->size.x * 0.5f : 0.0f;
}

/// Handling limits of the tractor being driven: its speeds, wheelbase and lock.
struct Handling {
  float cruise;
  float wheelbase;
  float lateral;
  const vehicle::VehicleController* v;

  /// The fastest the tractor follows an arc of `radius` metres.
  float cornerSpeed(float radius) const {
    const float wheelAngle = hy::radToDeg(std::atan(wheelbase / std::max(radius, 0.1f)));
    float speed = cruise;
    while (speed > 1.5f &&
           (wheelAngle > 0.8f * v->lockAt(speed) || speed * speed > lateral * radius)) {
      speed -= 0.25f;
    }
    return speed;
  }
};

}  // namespace

Autopilot* Autopilot::engage(hy::Runtime& rt, std::string* error) {
  auto fail = [error](const char* why) -> Autopilot* {
    if (error) *error = why;
    return nullptr;
  };
  game::UINController* c = game::UINController::instance.get();
  if (!c || !c->isActiveAndEnabled() || !c->levelsData) return fail("no level scene is loaded");
  const game::LevelsData& data = *c->levelsData;
  const hy::GameObject* canvas = c->DriveCanvas.get();
  if (!canvas || !canvas->activeInHierarchy() || !data.StartCounter)
    return fail("no level in play: press PLAY first");
  const int mode = LevelScene::modeOfScene(rt.activeSceneName());
  const levels::LoadResult file = levels::shippedMode(mode);
  const int levelNo = c->getLevelNo();
  if (!file.mode || levelNo < 1 || levelNo > static_cast<int>(file.mode->levels.size()) ||
      levelNo > static_cast<int>(data.Level.size())) {
    return fail("the level in play has no level record");
  }
  const levels::LevelDef& def = file.mode->levels[static_cast<size_t>(levelNo - 1)];
  if (def.route.size() < 2) return fail("the level has no route");
  const size_t tractorId = static_cast<size_t>(c->getTractorId());
  hy::GameObject* tractor = tractorId < c->Tractors.size() ? c->Tractors[tractorId].get() : nullptr;
  auto* vehicle = tractor ? tractor->getComponent<vehicle::VehicleController>() : nullptr;
  auto* controls = canvas->getComponent<vehicle::DrivingControls>();
  hy::GameObject* root = data.Level[static_cast<size_t>(levelNo - 1)].LevelProbs.get();
  auto* spot = root ? root->getComponentInChildren<game::ParkingSpot>() : nullptr;
  if (!vehicle || !controls || !spot) return fail("the level has no tractor, controls or bay");
  if (spot->hasFired()) return fail("the level is already parked");

  for (Autopilot* a : rt.findAll<Autopilot>()) {
    if (a->state() == State::Driving) return a;
  }
  auto& pilot = rt.createObject("Autopilot").addComponent<Autopilot>();
  pilot.controller_ = c;
  pilot.tractor_ = vehicle;
  pilot.controls_ = controls;
  pilot.spot_ = spot;
  pilot.trolley_ = root->getComponentInChildren<vehicle::Trailer>();
  pilot.hookButton_ = c->HookBtn;
  pilot.routeLength_ = static_cast<int>(def.route.size()) - 1;
  pilot.timeLimit_ = std::min(120.0, 3.0 * def.oneStar);
  pilot.measuredBrake_ = vehicle->brakeDeceleration;
  std::vector<hy::Ref<game::AnimalLoop>> walkers;
  for (game::AnimalLoop* a : rt.findAll<game::AnimalLoop>())
    walkers.push_back(a);
  const float halfWidth = std::max(
      halfWidthOf(tractor), halfWidthOf(pilot.trolley_ ? &pilot.trolley_->gameObject() : nullptr));
  pilot.gap_ = AnimalGap(std::move(walkers), halfWidth + kGapMargin);

  // The route cut into legs at every stop: a change of direction, the hook, the end.
  Leg leg;
  leg.points.push_back({def.route[0].x, def.route[0].y});
  leg.indices.push_back(0);
  for (size_t i = 1; i < def.route.size(); ++i) {
    const levels::Waypoint& w = def.route[i];
    leg.points.push_back({w.x, w.y});
    leg.indices.push_back(static_cast<int>(i));
    leg.reverse = w.reverse;
    const bool last = i + 1 == def.route.size();
    if (!last && !w.hook && def.route[i + 1].reverse == w.reverse) continue;
    leg.stop = last ? Stop::End : (w.hook ? Stop::Hook : Stop::Turn);
    pilot.legs_.push_back(leg);
    leg = Leg{};
    leg.points.push_back({w.x, w.y});
    leg.indices.push_back(static_cast<int>(i));
  }
  pilot.startLeg();
  return &pilot;
}

std::string Autopilot::report() const {
  char text[160];
  if (state_ == State::Parked) {
    std::snprintf(text, sizeof text, "parked after %.1f s", seconds_);
    if (waited_ > 0) {
      const size_t n = std::char_traits<char>::length(text);
      std::snprintf(text + n, sizeof text - n, ", %.1f s of it waiting for animals", waited_);
    }
  } else if (state_ == State::Driving) {
    std::snprintf(text, sizeof text, "driving to waypoint %d of %d, %.1f s so far", waypoint_,
                  routeLength_, seconds_);
  } else {
    std::snprintf(text, sizeof text, "gave up at waypoint %d of %d after %.0f s: %s", waypoint_,
                  routeLength_, seconds_, why_.c_str());
  }
  return text;
}

void Autopilot::finish(State state, std::string why) {
  state_ = state;
  why_ = std::move(why);
  if (vehicle::DrivingControls* c = controls_.get()) c->releaseTouch();
  if (hands) hands(0, 0, 0);
}

void Autopilot::hold(float steer, float gas, float brake) {
  steer_ = steer;
  gas_ = gas;
  brake_ = brake;
  if (hands) {
    hands(steer, gas, brake);
    return;
  }
  vehicle::DrivingControls& c = *controls_;
  c.setTouchSteer(steer);
  c.setTouchThrottle(gas);
  c.setTouchBrake(brake);
}

void Autopilot::fixedUpdate() {
  if (state_ != State::Driving) return;
  const float dt = runtime().time().fixedDeltaTime();
  seconds_ += dt;
  const game::ParkingSpot* spot = spot_.get();
  if (spot && spot->hasFired()) return finish(State::Parked, {});
  if (!tractor_ || !controls_ || !spot) return finish(State::GaveUp, "the level is gone");
  if (game::GameConstants::isLevelFailed) return finish(State::GaveUp, "the level failed");
  if (seconds_ > timeLimit_) return finish(State::GaveUp, "out of time");
  drive(dt);
}

bool Autopilot::backingTrolley(const Leg& leg) const {
  return leg.reverse && trolley_ && trolley_->isAttached();
}

float Autopilot::hitchAngle() const {
  const Vec2 tractor = tractor_->transform().up();
  const Vec2 trolley = trolley_->transform().up();
  return std::atan2(trolley.cross(tractor), trolley.dot(tractor));
}

void Autopilot::drive(float dt) {
  const vehicle::VehicleController& v = *tractor_;
  const Leg& leg = legs_[leg_];
  const hy::Transform& t = v.transform();
  const Vec2 heading = t.up();
  const bool backing = backingTrolley(leg);
  // What follows the leg: the tractor's rear axle, or backing a trolley, the trolley's.
  const Vec2 moving = backing ? -trolley_->transform().up() : leg.reverse ? -heading : heading;
  const Vec2 axle = backing ? trolley_->transform().transformPoint({0, trolley_->axle})
                            : t.transformPoint({0, v.rearAxle});
  const float speed = v.speed();
  if (backing && std::abs(hitchAngle()) > hy::degToRad(kJackKnife))
    return finish(State::GaveUp, "jack-knifed");

  // The brakes' reach as they really are, trolley and all.
  if (lastBrake_ >= 0.5f && std::abs(lastSpeed_) > 0.5f) {
    const float decel = (std::abs(lastSpeed_) - std::abs(speed)) / dt / lastBrake_;
    if (decel > 0.5f) measuredBrake_ = 0.8f * measuredBrake_ + 0.2f * decel;
  }
  lastSpeed_ = speed;

  // Along the leg: the segment the axle is on.
  while (segment_ + 2 < leg.points.size()) {
    const Vec2 a = leg.points[segment_];
    const Vec2 b = leg.points[segment_ + 1];
    if ((axle - a).dot(unit(b - a)) < (b - a).length()) break;
    ++segment_;
  }
  waypoint_ = leg.indices[segment_ + 1];

  const float remaining = remainingTo(leg, axle, moving);
  hold(backing ? steerTrolleyFor(leg, axle, speed) : steerFor(leg, axle, moving, speed), gas_,
       brake_);
  const float along = leg.reverse ? -speed : speed;
  const bool standing = std::abs(speed) < kStanding;
  const float gap = gapSpeed(leg, axle, moving, speed, dt);
  if (remaining > kArrived) {
    const float wanted = std::min(wantedSpeed(leg, axle, remaining), gap);
    pedals(wanted, along, leg.reverse);
    stuckFor_ = standing && wanted > 0.5f ? stuckFor_ + dt : 0;
    if (stuckFor_ > kStuckSeconds) finish(State::GaveUp, "stuck");
    standingStill_ = 0;
    return;
  }
  pedals(0, along, leg.reverse);
  standingStill_ = standing ? standingStill_ + dt : 0;
  if (standingStill_ > 0) arrive();
}

Vec2 Autopilot::lookAhead(const Leg& leg, Vec2 from, float look) const {
  const Vec2 a = leg.points[segment_];
  const Vec2 b = leg.points[segment_ + 1];
  float t = std::max(0.0f, (from - a).dot(unit(b - a)));
  float left = look;
  for (size_t s = segment_;; ++s) {
    const Vec2 p = leg.points[s];
    const Vec2 q = leg.points[s + 1];
    const float len = (q - p).length();
    if (t + left <= len || s + 2 >= leg.points.size()) return p + unit(q - p) * (t + left);
    left -= len - t;
    t = 0;
  }
}

float Autopilot::steerFor(const Leg& leg, Vec2 axle, Vec2 moving, float speed) {
  const vehicle::VehicleController& v = *tractor_;
  float look = leg.reverse ? std::clamp(2.0f + 0.3f * std::abs(speed), 2.0f, 3.5f)
                           : std::clamp(1.8f + 0.45f * std::abs(speed), 2.2f, 6.0f);
  // On the bay's last stretch a short look-ahead lines the heading up within a body length:
  // all four corners must end inside the lines, and a few degrees off put one over them.
  if (leg.stop == Stop::End && segment_ + 2 >= leg.points.size()) look = std::min(look, kBayLook);
  const Vec2 to = lookAhead(leg, axle, look) - axle;
  const float alpha = std::atan2(moving.cross(to), moving.dot(to));
  const float curvature = 2 * std::sin(alpha) / std::max(to.length(), 0.5f);
  const float wheelbase = v.frontAxle - v.rearAxle;
  // Backing up, the steered wheels trail: the same curve wants the opposite lock.
  const float wheel = hy::radToDeg(std::atan(curvature * wheelbase)) * (leg.reverse ? -1.0f : 1.0f);
  return std::clamp(-wheel / std::max(v.lockAt(speed), 1.0f), -1.0f, 1.0f);
}

float Autopilot::steerTrolleyFor(const Leg& leg, Vec2 trolleyAxle, float speed) {
  const vehicle::VehicleController& v = *tractor_;
  const vehicle::Trailer& trolley = *trolley_;
  // The rig's lengths: the tractor's wheelbase, its hitch behind the rear axle, the trolley's
  // ring ahead of its axle.
  const float wheelbase = v.frontAxle - v.rearAxle;
  const float overhang = v.rearAxle - v.hitchPoint.y;
  const float drawbar = trolley.hitchPoint.y - trolley.axle;
  const float lock = hy::degToRad(std::max(v.lockAt(speed), 1.0f));

  // Pure pursuit on the trolley's axle, which moves against its heading.
  const Vec2 moving = -trolley.transform().up();
  const Vec2 to = lookAhead(leg, trolleyAxle, std::max(3.5f, drawbar * 1.2f)) - trolleyAxle;
  const float alpha = std::atan2(moving.cross(to), moving.dot(to));
  const float curvature = 2 * std::sin(alpha) / std::max(to.length(), 0.5f);
  // Held steady, a hitch angle phi turns the trolley backing up on a curve of about
  // -tan(phi) / (drawbar + overhang); the lock holds at most the angle where
  // tan(lock) = wheelbase sin(phi) / (drawbar + overhang cos(phi)).
  float holdable = 0;
  for (float phi = 0; phi < hy::kPi / 2; phi += 0.01f) {
    if (wheelbase * std::sin(phi) / (drawbar + overhang * std::cos(phi)) > std::tan(0.7f * lock))
      break;
    holdable = phi;
  }
  const float wanted =
      std::clamp(-std::atan(curvature * (drawbar + overhang)), -holdable, holdable);

  // The hitch angle moves by phi' = w (1 + overhang cos(phi) / drawbar) - v sin(phi) / drawbar
  // for the tractor's yaw rate w = v tan(steer) / wheelbase: choose the steer that makes
  // phi' = -gain |v| (phi - wanted).
  const float phi = hitchAngle();
  const float turn = (kHitchGain * (phi - wanted) + std::sin(phi) / drawbar) /
                     (1 + overhang * std::cos(phi) / drawbar);
  const float steer = std::atan(turn * wheelbase);
  return std::clamp(-steer / lock, -1.0f, 1.0f);
}

float Autopilot::remainingTo(const Leg& leg, Vec2 axle, Vec2 moving) const {
  const vehicle::VehicleController& v = *tractor_;
  const size_t last = leg.points.size() - 1;
  const Vec2 end = leg.points[last];
  const Vec2 finalDir = unit(end - leg.points[last - 1]);
  // The path still ahead of the axle to the leg's last point.
  float path = 0;
  {
    const Vec2 a = leg.points[segment_];
    const Vec2 b = leg.points[segment_ + 1];
    path = (b - axle).dot(unit(b - a));
    for (size_t s = segment_ + 1; s < last; ++s)
      path += (leg.points[s + 1] - leg.points[s]).length();
  }
  // What must stop where: the tractor's centre at a turn, its hitch on the ring, the counted
  // vehicle's centre on the bay's.
  Vec2 ref = v.transform().position();
  Vec2 target = end;
  if (leg.stop == Stop::Hook && trolley_) {
    ref = v.hitchWorld();
    target = trolley_->transform().transformPoint(trolley_->hitchPoint) + finalDir * hookReach_;
  } else if (leg.stop == Stop::End) {
    target = spot_->transform().position();
    if (trolley_ && trolley_->isAttached()) ref = trolley_->transform().position();
  }
  return path + (target - end).dot(finalDir) - (ref - axle).dot(moving);
}

float Autopilot::planningBrake() const {
  return 0.55f * std::max(measuredBrake_, 2.0f);
}

float Autopilot::wantedSpeed(const Leg& leg, Vec2 axle, float remaining) const {
  const vehicle::VehicleController& v = *tractor_;
  const bool towing = trolley_ && trolley_->isAttached();
  const float brake = planningBrake();
  Handling h{leg.reverse ? std::min(v.reverseSpeed * 0.85f, 2.5f)
                         : std::min(v.topSpeed * 0.95f, towing ? 5.5f : 8.5f),
             v.frontAxle - v.rearAxle, (towing ? 0.3f : 0.45f) * kGravity, &v};
  if (towing && leg.reverse) h.cruise = std::min(h.cruise, kBackingTrolleySpeed);
  float wanted = std::min(h.cruise, std::sqrt(2 * brake * std::max(0.0f, remaining - 0.05f)));
  wanted = std::max(wanted, remaining > kArrived ? 0.45f : 0.0f);
  // Each corner ahead, taken as an arc touching both of its sides.
  float dist = (leg.points[segment_ + 1] - axle).length();
  for (size_t j = segment_ + 1; j + 1 < leg.points.size() && dist < 30; ++j) {
    const Vec2 in = leg.points[j] - leg.points[j - 1];
    const Vec2 out = leg.points[j + 1] - leg.points[j];
    const float turn = std::abs(std::atan2(in.cross(out), in.dot(out)));
    if (turn > 0.05f) {
      const float tangent = std::min({in.length(), out.length()}) * 0.5f + 0.5f;
      const float corner = h.cornerSpeed(tangent / std::tan(turn * 0.5f));
      wanted = std::min(wanted, std::sqrt(corner * corner + 2 * brake * std::max(0.0f, dist - 1)));
    }
    dist += out.length();
  }
  return wanted;
}

void Autopilot::rigReach(Vec2 axle, Vec2 moving, float* ahead, float* behind) const {
  std::vector<Vec2> corners = boxCorners(tractor_->gameObject());
  if (trolley_ && trolley_->isAttached()) {
    for (Vec2 c : boxCorners(trolley_->gameObject()))
      corners.push_back(c);
  }
  *ahead = 0;
  *behind = 0;
  for (Vec2 c : corners) {
    *ahead = std::max(*ahead, (c - axle).dot(moving));
    *behind = std::max(*behind, -(c - axle).dot(moving));
  }
}

float Autopilot::gapSpeed(const Leg& leg, Vec2 axle, Vec2 moving, float speed, float dt) {
  holding_ = false;
  float ahead = 0;
  float behind = 0;
  rigReach(axle, moving, &ahead, &behind);
  const float at = alongPath(leg.points, segment_, axle);
  while (crossing_ < crossings_.size() && at - behind > crossings_[crossing_].to) {
    ++crossing_;
    goingThrough_ = false;
  }
  if (crossing_ == crossings_.size() || goingThrough_) return kAnySpeed;
  const Crossing& next = crossings_[crossing_];
  // Already in it (the leg began there, say), stopping would leave the rig in the way: it drives
  // on.
  if (at + ahead > next.from) {
    goingThrough_ = true;
    return kAnySpeed;
  }
  // Chosen a little before it would have to start braking for the point it waits at, and kept:
  // the walkers' clocks are deterministic and the pace counted on is one it beats.
  const float toHold = std::max(0.0f, next.from - kHoldShort - (at + ahead));
  const float brake = planningBrake();
  if (toHold > speed * speed / (2 * brake) + kDecideAhead) return kAnySpeed;
  const float pass = passSeconds(next.to - at + behind, speed);
  if (gap_.clearFor(leg.points, next, pass)) {
    goingThrough_ = true;
    return kAnySpeed;
  }
  holding_ = true;
  if (std::abs(speed) < kStanding) waited_ += dt;
  return toHold > kArrived ? std::sqrt(2 * brake * toHold) : 0.0f;
}

void Autopilot::startLeg() {
  crossings_ = gap_.crossingsOf(legs_[leg_].points);
  crossing_ = 0;
  goingThrough_ = false;
}

void Autopilot::pedals(float wanted, float along, bool reverse) {
  float go = 0;
  float slow = 0;
  const float error = wanted - along;
  if (error > 0.1f) {
    go = std::clamp(error * 1.5f, 0.25f, 1.0f);
  } else if (error < -0.25f && along > kPedalTurnsOver) {
    slow = std::clamp(-error * 0.8f, 0.2f, 1.0f);
  }
  // Backing up the pedals swap: the brake pedal reverses and the gas pedal brakes.
  hold(steer_, reverse ? slow : go, reverse ? go : slow);
  lastBrake_ = slow;
}

void Autopilot::arrive() {
  const Leg& leg = legs_[leg_];
  if (leg.stop == Stop::End) {
    if (standingStill_ > kBayPatience) finish(State::GaveUp, "stopped but the bay did not count");
    return;
  }
  if (leg.stop == Stop::Hook && trolley_ && !trolley_->isAttached()) {
    const hy::GameObject* button = hookButton_.get();
    if (button && button->activeInHierarchy() && hookPresses_ < 3) {
      ++hookPresses_;
      controls_->pressHook();  // the HOOK button's own path, as H or a tap takes it
      return;
    }
    if (hookReach_ < 0.6f) {
      hookReach_ += 0.2f;  // not on the ring yet: ease back a little further
      standingStill_ = 0;
      return;
    }
    return finish(State::GaveUp, "could not hook the trolley");
  }
  ++leg_;
  segment_ = 0;
  // Backing a trolley the route is the trolley's: it starts where the trolley stands, less any
  // point the trolley has already passed.
  if (Leg& next = legs_[leg_]; backingTrolley(next)) {
    const Vec2 at = trolley_->transform().position();
    const Vec2 back = -trolley_->transform().up();
    next.points[0] = at;
    while (next.points.size() > 2 && (next.points[1] - at).dot(back) < 0.5f) {
      next.points.erase(next.points.begin() + 1);
      next.indices.erase(next.indices.begin() + 1);
    }
  }
  startLeg();
  standingStill_ = 0;
  hookPresses_ = 0;
  hookReach_ = 0;
}

std::string driveLevel(hy::Runtime& runtime, hy::HeadlessDriver& driver) {
  std::string error;
  Autopilot* pilot = Autopilot::engage(runtime, &error);
  if (!pilot) return error;
  const hy::Ref<Autopilot> ref = pilot;
  driver.runUntil([&] { return !ref || ref->state() != Autopilot::State::Driving; }, 600);
  if (!ref) return "the level scene went away";
  return ref->state() == Autopilot::State::Parked ? std::string{} : ref->report();
}

}  // namespace content
