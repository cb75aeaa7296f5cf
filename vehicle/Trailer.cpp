// The trolley's hitch and wheels.
#include "vehicle/Trailer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "vehicle/VehicleController.h"
#include "vehicle/tyre_grip.h"

namespace vehicle {
namespace {

/// The drawing-in closes the ring's gap over about this long, seconds.
constexpr float kCloseTime = 0.08f;
/// And never faster than this, m/s.
constexpr float kFastestClosing = 2.5f;

}  // namespace

void Trailer::awake() {
  onMessage<VehicleController*>("AttachTrailer", [this](VehicleController* const& v) {
    if (v) {
      attach(*v);
    } else {
      hy::Log::warning(hy::cat("'", gameObject().name(),
                               "' got AttachTrailer without a vehicle controller; not attached"));
    }
  });
}

bool Trailer::isAttached() const {
  return tractor_ && (easing_ >= 0 || isPinned());
}

bool Trailer::isPinned() const {
  const hy::HingeJoint* h = hinge_.get();
  return h && tractor_ && easing_ < 0 && h->isActiveAndEnabled();
}

void Trailer::attach(VehicleController& tractor) {
  if (isAttached() && tractor_.get() == &tractor) return;
  auto* tractorBody = tractor.gameObject().getComponent<hy::Rigidbody>();
  if (!tractorBody || !gameObject().getComponent<hy::Rigidbody>()) {
    hy::Log::warning(hy::cat("'", gameObject().name(), "' or '", tractor.gameObject().name(),
                             "' has no Rigidbody; the trolley cannot be attached"));
    return;
  }
  if (hy::HingeJoint* h = hinge_.get()) h->setEnabled(false);
  tractor_ = &tractor;
  easing_ = 0;
  if ((tractor.hitchWorld() - transform().transformPoint(hitchPoint)).length() <= easeReach) pin();
  if (onAttached) onAttached(*this, tractor);
}

void Trailer::drawIn(float dt) {
  auto* body = gameObject().getComponent<hy::Rigidbody>();
  auto* tractorBody = tractor_->gameObject().getComponent<hy::Rigidbody>();
  const hy::Vec2 ring = transform().transformPoint(hitchPoint);
  const hy::Vec2 hitch = tractor_->hitchWorld();
  const hy::Vec2 gap = hitch - ring;
  easing_ += dt;
  if (gap.length() <= easeReach || easing_ >= easeTime || !tractorBody) return pin();

  // The ring is steered to close the gap over a short, fixed time, slowing as it nears the hitch
  // so it settles on it instead of overshooting; the pull that takes it there in one step is
  // capped, so however the tractor came in, the rig feels a firm tug and never a blow.
  hy::Vec2 wanted = gap / std::max(kCloseTime, dt);
  if (const float s = wanted.length(); s > kFastestClosing) wanted *= kFastestClosing / s;
  const hy::Vec2 change =
      wanted - (body->velocityAtPoint(ring) - tractorBody->velocityAtPoint(hitch));
  const float amount = change.length();
  if (amount <= 0) return;
  const hy::Vec2 along = change / amount;
  const auto resistance = [&](const hy::Rigidbody& b, hy::Vec2 at) {
    const float m = b.bodyMass();
    const float inertia = b.inertia();
    if (m <= 0 || inertia <= 0) return 0.0f;
    const float arm = (at - b.worldCenterOfMass()).cross(along);
    return 1 / m + arm * arm / inertia;
  };
  const float give = resistance(*body, ring) + resistance(*tractorBody, hitch);
  if (give <= 0) return;
  const float strongest = easePull * kGravity * body->bodyMass();
  const hy::Vec2 pull = along * std::min(amount / give / dt, strongest);
  body->addForceAtPosition(pull, ring);
  tractorBody->addForceAtPosition(-pull, hitch);
}

void Trailer::pin() {
  easing_ = -1;
  VehicleController& tractor = *tractor_;
  // Whatever is left of the gap (a couple of centimetres, or more if the time ran out) is closed
  // by moving the trolley, so the pin does not yank the two together.
  hy::Transform& t = transform();
  t.setPosition(t.position() + (tractor.hitchWorld() - t.transformPoint(hitchPoint)));

  hy::HingeJoint* h = hinge_.get();
  if (!h) h = &gameObject().addComponent<hy::HingeJoint>();
  h->setEnabled(false);
  h->connectedBody = tractor.gameObject().getComponent<hy::Rigidbody>();
  h->anchor = hitchPoint;
  h->connectedAnchor = tractor.hitchPoint;
  h->referenceAngle = 0;  // straight behind is 0
  h->useLimits = true;
  h->lowerAngle = -swingLimit;
  h->upperAngle = swingLimit;
  h->friction = hitchFriction;
  h->enableCollision = false;
  h->setEnabled(true);
  hinge_ = h;
}

void Trailer::detach() {
  if (hy::HingeJoint* h = hinge_.get()) h->setEnabled(false);
  tractor_.reset();
  easing_ = -1;
}

void Trailer::fixedUpdate() {
  auto* body = gameObject().getComponent<hy::Rigidbody>();
  if (!body || body->type() != hy::BodyType::Dynamic) return;
  const float m = body->bodyMass();
  const float inertia = body->inertia();
  if (m <= 0 || inertia <= 0) return;
  const float dt = runtime().time().fixedDeltaTime();
  if (easing_ >= 0) {
    if (tractor_) {
      drawIn(dt);
    } else {
      easing_ = -1;
    }
  }

  // Sideways: the axle's slip is taken out up to what the tyres hold.
  const hy::Vec2 point = transform().transformPoint({0, axle});
  const hy::Vec2 side = transform().right();
  const float maxImpulse = grip * kGravity * m * dt;
  const float impulse = std::clamp(slipImpulse(*body, point, side), -maxImpulse, maxImpulse);
  if (impulse != 0) body->addImpulseAtPosition(side * impulse, point);

  // Along: it rolls, slowing a little, and brakes with its tractor if it has brakes. Never more
  // than takes out its speed along the heading, so it comes to rest without rocking.
  const hy::Vec2 heading = transform().up();
  const float v = body->velocity().dot(heading);
  float deceleration = rollingDeceleration;
  if (brakesWithTractor && isAttached() && tractor_->braking())
    deceleration += std::min(brakeDeceleration, grip * kGravity);
  const float dv = std::min(deceleration * dt, std::abs(v));
  if (dv > 0) body->addImpulseAtPosition(heading * (-std::copysign(dv, v) * m), point);
}

}  // namespace vehicle
