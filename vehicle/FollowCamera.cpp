// The play camera: the rig framed inside the view frame, with lead, zoom and a glide in.
#include "vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"
#include "vehicle/view_frame.h"

namespace vehicle {
namespace {

/// The goal comes into the framing only this far inside the farthest view, and leaves it only
/// past it, so a goal at the edge of fitting does not pump the zoom.
constexpr float kGoalHysteresis = 0.5f;
/// Widening the view step by step for a rig that does not fit, up to a view no yard needs.
constexpr float kWidenStep = 1.02f;
constexpr float kFarthestSearch = 40;
/// Each body is framed as this many boxes along its length, so one lying askew still fits
/// between the controls.
constexpr int kSlices = 2;

/// One step of a critically damped spring from `at` (moving at `speed`) towards `to`; stable for
/// any step, and exact at rest.
float springStep(float at, float& speed, float to, float smoothTime, float dt) {
  const float omega = 2 / std::max(smoothTime, 1e-4f);
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = at - to;
  const float pull = (speed + omega * change) * dt;
  speed = (speed - omega * pull) * decay;
  return to + (change + pull) * decay;
}

hy::Rect unionOf(const hy::Rect& a, const hy::Rect& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

float smoothStep(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

ViewFrame FollowCamera::viewNow(const hy::Screen& screen) const {
  return frame ? frame(screen) : wholeScreen(screen);
}

hy::Camera* FollowCamera::camera() const {
  return gameObject().getComponent<hy::Camera>();
}

void FollowCamera::onEnable() {
  glideFrom_ = transform().position();
  const hy::Camera* cam = camera();
  glideFromSize_ = cam ? cam->orthographicSize : minHalfHeight;
  glide_ = 0;
}

void FollowCamera::start() {
  snap();
}

void FollowCamera::snap() {
  const hy::GameObject* t = target.get();
  glide_ = 1;
  if (!t) return;
  lead_ = {};
  lastTarget_ = t->transform().position();
  hasLast_ = true;
  goalFramed_ = false;
  const Goal g = wanted({});
  centre_ = g.centre;
  halfHeight_ = g.halfHeight;
  centreSpeed_ = {};
  zoomSpeed_ = 0;
  hold();
  apply();
}

std::vector<hy::Vec2> FollowCamera::rigPoints() const {
  std::vector<hy::Vec2> points;
  const hy::GameObject* t = target.get();
  if (!t) return points;
  addBodyCorners(*t, false, points);
  const VehicleController* tractor = t->getComponent<VehicleController>();
  if (!tractor) return points;
  points.push_back(t->transform().transformPoint(tractor->hitchPoint));
  for (const Trailer* trolley : runtime().findAll<Trailer>()) {
    if (trolley->tractor() == tractor) addBodyCorners(trolley->gameObject(), false, points);
  }
  return points;
}

FollowCamera::Goal FollowCamera::placed(std::span<const hy::Rect> boxes, hy::Vec2 at,
                                        float halfHeight) const {
  const hy::Screen screen = hy::screenOf(runtime());
  const ViewFrame view = viewNow(screen);
  for (float s = halfHeight; s <= kFarthestSearch; s *= kWidenStep) {
    if (const std::optional<hy::Vec2> c = placeBoxes(view, screen, boxes, at, s)) return {*c, s};
  }
  return {at, halfHeight};
}

std::vector<hy::Rect> FollowCamera::rigBoxes(float grow) const {
  std::vector<hy::Rect> boxes;
  const hy::GameObject* t = target.get();
  if (!t) return boxes;
  addBodyBoxes(*t, kSlices, grow, boxes);
  const VehicleController* tractor = t->getComponent<VehicleController>();
  if (!tractor) return boxes;
  const hy::Vec2 hitch = t->transform().transformPoint(tractor->hitchPoint);
  boxes.push_back(boxAround(std::span(&hitch, 1), grow));
  for (const Trailer* trolley : runtime().findAll<Trailer>()) {
    if (trolley->tractor() == tractor) addBodyBoxes(trolley->gameObject(), kSlices, grow, boxes);
  }
  return boxes;
}

FollowCamera::Goal FollowCamera::wanted(hy::Vec2 velocity) {
  const hy::Screen screen = hy::screenOf(runtime());
  const ViewFrame view = viewNow(screen);
  const hy::Rect window = frameInHalfHeights(screen, view.clear);
  const std::vector<hy::Vec2> points = rigPoints();
  const hy::Rect rig = boxAround(points, margin);
  hy::Rect box = rig;
  if (const hy::GameObject* g = goal.get(); g && g->activeInHierarchy()) {
    std::vector<hy::Vec2> corners;
    addBodyCorners(*g, true, corners);
    const hy::Rect both = unionOf(box, boxAround(corners, margin));
    const float limit = maxHalfHeight - (goalFramed_ ? 0 : kGoalHysteresis);
    goalFramed_ = halfHeightFor(window, both) <= limit;
    if (goalFramed_) box = both;
  } else {
    goalFramed_ = false;
  }
  // The easing trails a moving rig by about velocity x smoothTime; aiming that much further on
  // cancels the trail, so the lead is what the player sees.
  const hy::Vec2 focus = target->transform().position() + lead_;
  const Framing f = frameBox(window, box, focus, minHalfHeight);
  // Centred in the clear window; where the rig does not fit in it, the nearest place on the
  // screen where it stands clear of the top row and the controls.
  return placed(rigBoxes(margin), f.centre + velocity * smoothTime,
                std::min(f.halfHeight, maxHalfHeight));
}

hy::Vec2 FollowCamera::velocityOf(const hy::GameObject& t, float dt) {
  const hy::Vec2 at = t.transform().position();
  hy::Vec2 v;
  if (const auto* rb = t.getComponent<hy::Rigidbody>(); rb && rb->hasBody()) {
    v = rb->velocity();
  } else if (hasLast_ && dt > 0) {
    v = (at - lastTarget_) / dt;
  }
  lastTarget_ = at;
  hasLast_ = true;
  return v;
}

void FollowCamera::hold() {
  const std::vector<hy::Rect> boxes = rigBoxes(holdMargin);
  if (boxes.empty()) return;
  const Goal kept = placed(boxes, centre_, halfHeight_);
  // Pushed by the rig: the spring goes on from where it was held, at the rig's pace.
  if (kept.centre.x != centre_.x) centreSpeed_.x = 0;
  if (kept.centre.y != centre_.y) centreSpeed_.y = 0;
  if (kept.halfHeight != halfHeight_) zoomSpeed_ = 0;
  centre_ = kept.centre;
  halfHeight_ = kept.halfHeight;
}

void FollowCamera::apply() {
  transform().setPosition(centre_ + shake_);
  if (hy::Camera* cam = camera()) cam->orthographicSize = halfHeight_;
}

void FollowCamera::update() {
  const hy::GameObject* t = target.get();
  const float dt = runtime().time().deltaTime();
  if (!t || dt <= 0) return;
  const hy::Vec2 velocity = velocityOf(*t, dt);
  hy::Vec2 ahead = velocity * lead;
  if (const float len = ahead.length(); len > maxLead) ahead *= maxLead / len;
  lead_ += (ahead - lead_) * (1 - std::exp(-dt / leadSmoothTime));
  const Goal g = wanted(velocity);

  if (gliding()) {
    glide_ = std::min(1.0f, glide_ + dt / std::max(glideSeconds, 1e-4f));
    const float k = smoothStep(glide_);
    centre_ = glideFrom_ + (g.centre - glideFrom_) * k;
    halfHeight_ = glideFromSize_ + (g.halfHeight - glideFromSize_) * k;
    centreSpeed_ = {};
    zoomSpeed_ = 0;
    if (!gliding()) hold();
    apply();
    return;
  }
  centre_ = {springStep(centre_.x, centreSpeed_.x, g.centre.x, smoothTime, dt),
             springStep(centre_.y, centreSpeed_.y, g.centre.y, smoothTime, dt)};
  halfHeight_ = springStep(halfHeight_, zoomSpeed_, g.halfHeight, zoomSmoothTime, dt);
  hold();
  apply();
}

}  // namespace vehicle
