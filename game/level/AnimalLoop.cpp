// The walk: a loop clock that maps to a place on the loop, a kinematic body steered onto that
// place every fixed step, and a look along the way ahead before each step.
#include "game/level/AnimalLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

/// Degrees a second: an animal turns about in a second or so, never on the spot.
constexpr float kTurnRate = 150;
/// How far along its loop it looks for something in its way, and in what steps, metres.
constexpr float kLookAhead = 0.5f;
constexpr float kProbeStep = 0.125f;
/// The gap it keeps to what stands in its way, metres.
constexpr float kClearance = 0.15f;
/// The art's sway while walking: degrees either way, and the swell of its steps.
constexpr float kSway = 4;
constexpr float kBob = 0.035f;
/// How fast the sway sets in and settles, per second.
constexpr float kStrideEase = 5;

/// The transform's angle for facing along `direction` (0 faces +y).
float headingOf(hy::Vec2 direction) {
  return hy::radToDeg(std::atan2(-direction.x, direction.y));
}

/// `degrees` brought into -180..180.
float wrapped(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return degrees;
}

/// A solid collider on a moving body other than `self`: a vehicle, a trolley, a standing animal.
bool inTheWay(const hy::Collider& c, const hy::GameObject& self) {
  if (c.isTrigger) return false;
  const hy::Rigidbody* body = c.attachedRigidbody();
  return body && body->type() == hy::BodyType::Dynamic && &body->gameObject() != &self;
}

}  // namespace

float AnimalLoop::length() const {
  float total = 0;
  for (size_t i = 0; i < points.size(); ++i)
    total += (points[(i + 1) % points.size()] - points[i]).length();
  return total;
}

float AnimalLoop::lapTime() const {
  if (points.size() < 2 || speed <= 0) return 0;
  return length() / speed + wait * static_cast<float>(points.size());
}

float AnimalLoop::distanceAt(float clock) const {
  const float lap = lapTime();
  if (lap <= 0) return 0;
  float left = std::fmod(clock, lap);
  if (left < 0) left += lap;
  float walked = 0;
  // Each corner's stretch is walked, then the animal stands at the corner it reached.
  for (size_t i = 0; i < points.size(); ++i) {
    const float stretch = (points[(i + 1) % points.size()] - points[i]).length();
    const float walk = stretch / speed;
    if (left < walk) return walked + left * speed;
    left -= walk;
    walked += stretch;
    if (left < wait) return walked;
    left -= wait;
  }
  return walked;
}

hy::Vec2 AnimalLoop::pointAt(float distance, hy::Vec2* direction) const {
  if (points.empty()) return {};
  const float total = length();
  if (total <= 0) return points.front();
  distance = std::fmod(distance, total);
  if (distance < 0) distance += total;
  // A corner belongs to the stretch that leaves it: standing there, the animal faces its next way.
  size_t last = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const hy::Vec2 from = points[i];
    const hy::Vec2 to = points[(i + 1) % points.size()];
    const float stretch = (to - from).length();
    if (stretch <= 0) continue;
    last = i;
    if (distance < stretch) {
      if (direction) *direction = (to - from) / stretch;
      return from + (to - from) * (distance / stretch);
    }
    distance -= stretch;
  }
  const hy::Vec2 from = points[last];
  const hy::Vec2 to = points[(last + 1) % points.size()];
  if (direction) *direction = (to - from) / (to - from).length();
  return to;
}

hy::Vec2 AnimalLoop::positionAt(float secondsAhead) const {
  return pointAt(distanceAt(clock_ + secondsAhead));
}

hy::Vec2 AnimalLoop::halfSize() const {
  const auto* box = gameObject().getComponent<hy::BoxCollider>();
  return box ? box->size * 0.5f : hy::Vec2{};
}

bool AnimalLoop::isWaiting() const {
  if (blocked_) return true;
  const float lap = lapTime();
  if (lap <= 0) return true;
  const float dt = hy::Time::kFixedDeltaTime;
  return distanceAt(clock_ + dt) == distanceAt(clock_);
}

void AnimalLoop::awake() {
  heading_ = transform().rotation();
  art_ = gameObject().findChild("Art");
}

void AnimalLoop::onEnable() {
  if (points.empty()) return;
  transform().setPositionAndRotation(positionAt(0), heading_);
}

bool AnimalLoop::wayAheadBlocked() const {
  hy::PhysicsSystem* physics = hy::PhysicsSystem::of(runtime());
  if (!physics) return false;
  const hy::Vec2 half = halfSize() + hy::Vec2{kClearance, kClearance};
  const float walked = distanceAt(clock_);
  hy::Vec2 way;
  const hy::Vec2 here = pointAt(walked, &way);
  // Where it stands and each step of the way ahead, looked up at once.
  std::vector<hy::PhysicsSystem::Box> boxes;
  // Turning in place sweeps a circle as wide as its diagonal.
  if (std::fabs(wrapped(headingOf(way) - heading_)) > 1) {
    const float reach = half.length();
    boxes.push_back({here, {reach, reach}, heading_});
  }
  for (float ahead = kProbeStep; ahead <= kLookAhead + 0.001f; ahead += kProbeStep) {
    const hy::Vec2 at = pointAt(walked + ahead, &way);
    boxes.push_back({at, half, headingOf(way)});
  }
  for (const hy::Collider* c : physics->collidersInBoxes(boxes)) {
    if (inTheWay(*c, gameObject())) return true;
  }
  return false;
}

void AnimalLoop::fixedUpdate() {
  auto* body = gameObject().getComponent<hy::Rigidbody>();
  const float lap = lapTime();
  if (!body || lap <= 0) return;
  const float dt = runtime().time().fixedDeltaTime();

  blocked_ = wayAheadBlocked();
  if (!blocked_) {
    const hy::Vec2 from = positionAt(0);
    clock_ = std::fmod(clock_ + dt, lap);
    strideDistance_ += (positionAt(0) - from).length();
    hy::Vec2 way;
    pointAt(distanceAt(clock_), &way);
    const float turn = wrapped(headingOf(way) - heading_);
    heading_ = wrapped(heading_ + std::clamp(turn, -kTurnRate * dt, kTurnRate * dt));
  }
  // Steering onto the place rather than adding up velocities keeps it on the loop lap after lap.
  body->setVelocity((positionAt(0) - transform().position()) / dt);
  body->setAngularVelocity(wrapped(heading_ - transform().rotation()) / dt);
}

void AnimalLoop::update() {
  animate(runtime().time().deltaTime());
}

void AnimalLoop::animate(float seconds) {
  hy::GameObject* art = art_.get();
  if (!art) return;
  const float target = isWaiting() ? 0.0f : 1.0f;
  const float ease = std::min(1.0f, kStrideEase * seconds);
  stride_ += (target - stride_) * ease;
  // The steps follow the ground walked, so the sway keeps time with the walk at any speed.
  const float stepLength = std::max(0.3f, halfSize().y * 1.2f);
  const float phase = std::fmod(strideDistance_ / stepLength, 2.0f) * hy::kPi;
  const float swing = std::sin(phase) * stride_;
  art->transform().setLocalRotation(kSway * swing);
  const float swell = 1 + kBob * std::fabs(swing);
  art->transform().setLocalScale({swell, swell});
}

}  // namespace game
