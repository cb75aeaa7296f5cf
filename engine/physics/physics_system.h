// The physics of the running scene: one Box2D world, stepped in the fixed step, with the bodies,
// colliders and hinges of every active object. Install one per runtime; components find it as a
// runtime service.
//
// Each fixed step, after every fixedUpdate:
//   1. sync: bodies, shapes and joints that were added since are made; objects that code moved
//      (their transform differs from what the last step wrote) carry their bodies along;
//   2. the world steps (contacts are only recorded: nothing changes inside a Box2D callback);
//   3. the poses of moving bodies are written back to their objects;
//   4. the recorded contacts are delivered: trigger enter/exit and collision enter, to every
//      component of the collider's object (and of its body's object when that is another one).
//
// Enter and exit are per pair of colliders. A pair that stops touching because a body changed
// type, or because a collider or its object went away (disabled, deactivated, destroyed), raises
// no exit; a pair that Box2D makes again after a type change raises no second enter.
//
// Main thread only; nothing may change the world from inside a Box2D callback (none of ours do).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime_system.h"

class b2World;

namespace hy {

class Collider;
class HingeJoint;
class Rigidbody;
class Runtime;

class PhysicsSystem final : public RuntimeSystem {
 public:
  /// Adds itself to the runtime as a system and as the PhysicsSystem service.
  explicit PhysicsSystem(Runtime& runtime);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The runtime's physics, or null when none is installed.
  static PhysicsSystem* of(const Runtime& runtime);

  /// Makes what is pending and moves bodies whose objects were moved by code. Steps do this
  /// themselves; queries between steps call it first.
  void sync();
  /// The collider under a world point with the highest pickOrder (the one that entered the world
  /// last on a tie), or null.
  Collider* topColliderAt(Vec2 worldPoint);
  /// Every collider whose shape holds the point.
  std::vector<Collider*> collidersAt(Vec2 worldPoint);
  /// Every collider whose shape overlaps a box of `halfSize` metres centred on `center` and
  /// turned `degrees` counter-clockwise (sensors included: callers filter what they care about).
  std::vector<Collider*> collidersInBox(Vec2 center, Vec2 halfSize, float degrees);
  /// A box for collidersInBoxes: `halfSize` metres about `center`, turned `degrees`.
  struct Box {
    Vec2 center;
    Vec2 halfSize;
    float degrees = 0;
  };
  /// Every collider that overlaps any of `boxes`, once each: one look-up for several boxes, as
  /// the world is brought up to date once.
  std::vector<Collider*> collidersInBoxes(std::span<const Box> boxes);

  /// Velocity and position iterations of each step.
  int velocityIterations = 8;
  int positionIterations = 3;

  /// Bodies in the world, for tests and benchmarks.
  int bodyCount() const;
  /// Touching pairs the layer counts, for tests.
  size_t touchingPairCount() const;

  void onFixedStep(Runtime& runtime, float seconds) override;
  void onSceneLoading(Runtime& runtime) override;

  /// Steps the world once by hand (tests and benchmarks that run no frames).
  void step(float seconds);

 private:
  friend class Collider;
  friend class HingeJoint;
  friend class Rigidbody;
  struct Impl;

  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void add(Collider& collider);
  void remove(Collider& collider);
  void refresh(Collider& collider);
  void add(HingeJoint& joint);
  void remove(HingeJoint& joint);
  void setType(Rigidbody& body);

  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hy
