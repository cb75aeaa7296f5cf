// The trolley's hitch and wheels.
#include "vehicle/Trailer.h"

#include <algorithm>
#include <any>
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

VehicleController* vehicleIn(const std::any& argument) {
  if (auto* p = std::any_cast<VehicleController*>(&argument)) return *p;
  if (auto* r = std::any_cast<hy::Ref<VehicleController>>(&argument)) return r->get();
  if (auto* o = std::any_cast<hy::GameObject*>(&argument); o && *o) {
    return (*o)->getComponentInParent<VehicleController>();
  }
  return nullptr;
}

}  // namespace

void Trailer::awake() {
  onMessage("AttachTrailer", [this](const std::any& argument) {
    if (VehicleController* v = vehicleIn(argument)) {
      attach(*v);
    } else {
      hy::Log::warning(hy::cat("'", gameObject().name(),
                               "' got AttachTrailer without a vehicle controller; not attached"));
    }
  });
}

bool Trailer::isAttached() const {
  const hy::HingeJoint* h = hinge_.get();
  return h && tractor_ && h->isActiveAndEnabled();
}

void Trailer::attach(VehicleController& tractor) {
  if (isAttached() && tractor_.get() == &tractor) return;
  auto* tractorBody = tractor.gameObject().getComponent<hy::Rigidbody>();
  if (!tractorBody || !gameObject().getComponent<hy::Rigidbody>()) {
    hy::Log::warning(hy::cat("'", gameObject().name(), "' or '", tractor.gameObject().name(),
                             "' has no Rigidbody; the trolley cannot be attached"));
    return;
  }
  // Close the small gap first, so the pin does not yank the two together.
  hy::Transform& t = transform();
  t.setPosition(t.position() + (tractor.hitchWorld() - t.transformPoint(hitchPoint)));

  hy::HingeJoint* h = hinge_.get();
  if (!h) h = &gameObject().addComponent<hy::HingeJoint>();
  h->setEnabled(false);
  h->connectedBody = tractorBody;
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
  tractor_ = &tractor;
  if (onAttached) onAttached(*this, tractor);
}

void Trailer::detach() {
  if (hy::HingeJoint* h = hinge_.get()) h->setEnabled(false);
  tractor_.reset();
}

void Trailer::fixedUpdate() {
  auto* body = gameObject().getComponent<hy::Rigidbody>();
  if (!body || body->type() != hy::BodyType::Dynamic) return;
  const float m = body->bodyMass();
  const float inertia = body->inertia();
  if (m <= 0 || inertia <= 0) return;
  const float dt = runtime().time().fixedDeltaTime();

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
