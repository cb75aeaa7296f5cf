// Rigidbody: the component side of a Box2D body.
#include "engine/physics/rigidbody.h"

#include <box2d/box2d.h>

#include "engine/core/runtime.h"
#include "engine/physics/b2_convert.h"
#include "engine/physics/physics_system.h"

namespace hy {

// Passes a body component's calls on to its Box2D body and holds the velocities to use while there
// is none. Getters and setters reach the body through ensureBody, which may first run the physics
// system's sync; without a body, velocities go to and come from the pending fields, forces and
// impulses are dropped, and mass and inertia read 0. Angular velocity is in degrees on this side
// and converted to and from Box2D's radians. A copy takes the settings alone, with no system, body
// or pending velocity, so it never shares the source's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Copyable<Rigidbody>(other),
      mass(other.mass),
      linearDamping(other.linearDamping),
      angularDamping(other.angularDamping),
      bullet(other.bullet),
      fixedRotation(other.fixedRotation),
      type_(other.type_) {}

void Rigidbody::onEnable() {
  if (PhysicsSystem* ps = PhysicsSystem::of(runtime())) ps->add(*this);
}

void Rigidbody::onDisable() {
  if (system_) {
    // Read before remove, while body_ can still be used, so the getters have velocities to return
    // once there is no body.
    if (body_) {
      pendingVelocity_ = fromB2(body_->GetLinearVelocity());
      pendingAngularVelocity_ = radToDeg(body_->GetAngularVelocity());
    }
    system_->remove(*this);
  }
}

b2Body* Rigidbody::ensureBody() const {
  if (!body_ && system_) system_->sync();
  return body_;
}

void Rigidbody::setType(BodyType bodyType) {
  if (bodyType == type_) return;
  type_ = bodyType;
  // Stored speeds are cleared too, so one set before the switch does not come back on a later
  // return to Dynamic.
  if (bodyType != BodyType::Dynamic) {
    pendingVelocity_ = {};
    pendingAngularVelocity_ = 0;
  }
  if (system_) system_->setType(*this);
}

Vec2 Rigidbody::velocity() const {
  if (b2Body* b = ensureBody()) return fromB2(b->GetLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec2 v) {
  if (b2Body* b = ensureBody()) {
    b->SetLinearVelocity(toB2(v));
  } else {
    pendingVelocity_ = v;
  }
}

float Rigidbody::angularVelocity() const {
  if (b2Body* b = ensureBody()) return radToDeg(b->GetAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = ensureBody()) {
    b->SetAngularVelocity(degToRad(degreesPerSecond));
  } else {
    pendingAngularVelocity_ = degreesPerSecond;
  }
}

Vec2 Rigidbody::velocityAtPoint(Vec2 worldPoint) const {
  if (b2Body* b = ensureBody()) return fromB2(b->GetLinearVelocityFromWorldPoint(toB2(worldPoint)));
  // With no body there is no centre to turn about, so the pending spin is left out.
  return pendingVelocity_;
}

void Rigidbody::addForce(Vec2 force) {
  // The true wakes a sleeping body, which would otherwise ignore the force.
  if (b2Body* b = ensureBody()) b->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (b2Body* b = ensureBody()) b->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Rigidbody::addImpulseAtPosition(Vec2 impulse, Vec2 worldPoint) {
  if (b2Body* b = ensureBody()) b->ApplyLinearImpulse(toB2(impulse), toB2(worldPoint), true);
}

void Rigidbody::addTorque(float newtonMetres) {
  if (b2Body* b = ensureBody()) b->ApplyTorque(newtonMetres, true);
}

float Rigidbody::bodyMass() const {
  if (b2Body* b = ensureBody()) return b->GetMass();
  return 0;
}

float Rigidbody::inertia() const {
  if (b2Body* b = ensureBody()) return b->GetInertia();
  return 0;
}

Vec2 Rigidbody::worldCenterOfMass() const {
  if (b2Body* b = ensureBody()) return fromB2(b->GetWorldCenter());
  return transform().position();
}

}  // namespace hy
