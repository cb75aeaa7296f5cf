// A physics body on an object: Box2D moves the object (dynamic), code moves the body (kinematic),
// or it never moves (static). Colliders on the object and on its children join this body.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace hy {

class PhysicsSystem;

enum class BodyType { Static, Kinematic, Dynamic };

class Rigidbody : public Copyable<Rigidbody> {
 public:
  Rigidbody() = default;
  explicit Rigidbody(BodyType bodyType) : type_(bodyType) {}
  Rigidbody(const Rigidbody& other);

  /// Kilograms, spread over the solid colliders (sensors weigh nothing); 0 or less takes the
  /// mass from the colliders at 1 kg/m². Read whenever the body's shapes are made or remade.
  float mass = 1;
  /// Slows the body by itself (1/s); vehicles do their own rolling and grip instead.
  float linearDamping = 0;
  float angularDamping = 0;
  /// Continuous collision against everything, not just static walls: for what moves fast near
  /// thin fences (tractors, trolleys).
  bool bullet = false;
  bool fixedRotation = false;

  BodyType type() const { return type_; }
  /// Switching to kinematic freezes the body where it is (velocities zeroed). Contacts the switch
  /// drops inside Box2D raise no exit: the pairs count as still touching.
  void setType(BodyType bodyType);

  /// m/s, world.
  Vec2 velocity() const;
  void setVelocity(Vec2 metresPerSecond);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  /// The velocity of a world point that moves with the body.
  Vec2 velocityAtPoint(Vec2 worldPoint) const;
  /// Newtons at the centre of mass, for one step.
  void addForce(Vec2 force);
  /// Newtons at a world point, for one step.
  void addForceAtPosition(Vec2 force, Vec2 worldPoint);
  /// Newton-seconds at a world point, at once: the velocity changes before the next step.
  void addImpulseAtPosition(Vec2 impulse, Vec2 worldPoint);
  void addTorque(float newtonMetres);
  /// Kilograms, as Box2D uses it (0 for static and kinematic bodies).
  float bodyMass() const;
  /// Rotational inertia about the centre of mass, kg m².
  float inertia() const;
  Vec2 worldCenterOfMass() const;
  /// The body exists in the world (its object is active and the physics system is installed).
  bool hasBody() const { return body_ != nullptr; }

  /// The Box2D body, or null; for the physics layer only.
  b2Body* box2dBody() const { return body_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;

  b2Body* ensureBody() const;

  BodyType type_ = BodyType::Dynamic;
  PhysicsSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  Vec2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;
  Vec2 lastPosition_;  // where the last write-back (or creation) left the object
  float lastRotation_ = 0;
};

}  // namespace hy
