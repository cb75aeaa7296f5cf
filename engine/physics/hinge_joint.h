// A revolute joint (a pin) between this object's body and another body. The joint dies with
// either body; while both bodies are in the world and the hinge is enabled, it is made again.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"

class b2Joint;

namespace hy {

class PhysicsSystem;
class Rigidbody;

class HingeJoint : public Copyable<HingeJoint> {
 public:
  HingeJoint() = default;
  HingeJoint(const HingeJoint& other);

  /// The other body; the joint is made once both bodies exist.
  Ref<Rigidbody> connectedBody;
  /// The pin in this body's space (its object's position and rotation), metres.
  Vec2 anchor;
  /// The pin in the connected body's space, metres.
  Vec2 connectedAnchor;
  /// The connected body's angle relative to this one (degrees) that counts as 0 for the limits
  /// and jointAngle(); none: the angle they have when the joint is made.
  std::optional<float> referenceAngle;
  /// Keeps jointAngle() within [lowerAngle, upperAngle] degrees.
  bool useLimits = false;
  float lowerAngle = -90;
  float upperAngle = 90;
  /// Friction in the pin, newton-metres: damps the swing of a towed trolley.
  float friction = 0;
  /// The two bodies still collide with each other.
  bool enableCollision = false;

  /// The joint is in the world now.
  bool isConnected() const { return joint_ != nullptr; }
  /// The world distance between the two pins (0 while the joint holds well); -1 when not
  /// connected.
  float anchorSeparation() const;
  /// The connected body's angle relative to this one, degrees, from the reference angle.
  float jointAngle() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;
  b2Joint* joint_ = nullptr;
};

}  // namespace hy
