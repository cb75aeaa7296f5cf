// The base of the collider components: a shape on the object's body (the nearest Rigidbody on the
// object or its parents), or on a static body of its own when there is none. A collider on a child
// keeps the place it had under its body when the shape was made: move it with refresh().
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace hy {

class PhysicsSystem;
class Rigidbody;

/// A shape in the collider object's own space (before its scale).
struct ColliderShape {
  enum class Kind { Polygon, Circle };
  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;  ///< polygons: 3 to 8 convex points
  Vec2 center;               ///< circles
  float radius = 0;          ///< circles
};

class Collider : public Component {
 public:
  /// Moves the shape in the object's space, metres.
  Vec2 offset;
  /// A sensor: raises trigger enter and exit instead of colliding.
  bool isTrigger = false;
  float friction = 0.3f;
  float restitution = 0.1f;
  /// Which of overlapping colliders a pointer picks: the highest, and among equals the one that
  /// entered the world last. Builders give it the sortingOrder of the sprite drawn for the
  /// collider, so that a finger takes what it sees on top; physics keeps no tie to the renderer.
  int pickOrder = 0;

  /// Switches between sensor and solid at once (the shape stays in the world).
  void setTrigger(bool trigger);
  /// Rebuilds the shape after its fields changed (size, offset, points).
  void refresh();
  /// The body the shape is on: the nearest enabled Rigidbody on the object or its parents.
  Rigidbody* attachedRigidbody() const;
  /// Whether a world point lies inside the shape (false while it is not in the world).
  bool overlapPoint(Vec2 worldPoint) const;
  /// The shape is in the world now.
  bool inWorld() const { return fixture_ != nullptr; }

  /// The shape to build, in the object's space.
  virtual ColliderShape shape() const = 0;

 protected:
  Collider() = default;
  Collider(const Collider& other);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownStatic_ = nullptr;  // the static body of a collider without a Rigidbody
  Rigidbody* owner_ = nullptr;   // the Rigidbody whose body holds the fixture, if any
  Vec2 lastPosition_;            // own static body: where the object was last synced
  float lastRotation_ = 0;
};

}  // namespace hy
