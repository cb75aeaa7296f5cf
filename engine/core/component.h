// The base of every behaviour on a scene object. The runtime calls the callbacks below; a
// component overrides only those it needs.
//
// Callback order (tested in tests/engine/core):
// - awake: once, when its object first becomes active in the scene (also when the component is
//   disabled). Objects built by a scene builder, or copied, are awoken after the whole build, in
//   hierarchy order (parent before children, siblings in order, components in the order added).
//   A component added to an already active object at run time is awoken at once.
// - onEnable: right after awake, and each time it becomes active and enabled again.
// - start: once, before its first update, at the beginning of the next frame's update work
//   (before that frame's fixed steps). Components created during a frame start in the next one.
// - fixedUpdate: every fixed step (0.02 s of scaled time; none while the time scale is 0).
// - update: every frame.
// - onDisable: each time it stops being active and enabled (deactivation of its object or a
//   parent, enabled set to false, and before destroy).
// - onDestroy: when its object is destroyed at the end of the frame, children before parents;
//   only for components that were awoken.
// - onApplicationQuit: on a clean quit, before the scene is torn down.
// - onApplicationPause: when the app goes to the background (true) and comes back (false).
// - onTriggerEnter/Exit, onCollisionEnter, onPointerDrag: from the physics and input layers.
//
// Never call the base versions of update or fixedUpdate: they mark the component as having none,
// which takes it off the per-frame lists.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/object_db.h"
#include "engine/core/routine.h"

namespace hy {

class GameObject;
class Runtime;
class Transform;

class Component : public Tracked {
 public:
  virtual ~Component() = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  /// Enabling an active object's component calls onEnable (and queues start); disabling calls
  /// onDisable.
  void setEnabled(bool enabled);
  /// Awoken, enabled, and its object active in the scene: what gets update calls.
  bool isActiveAndEnabled() const { return live_; }

  /// A copy for GameObject copies, or null when the type cannot be copied (it is then left out
  /// of the copy, with a warning). Derive from Copyable<T> to copy with T's copy constructor.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

  // Timed routines (see routine.h). Starting on an inactive object logs a warning and does
  // nothing.
  RoutineId startRoutine(Routine routine);
  /// Starts a routine that stopRoutine(name) can stop.
  RoutineId startRoutine(std::string name, Routine routine);
  void stopRoutine(std::string_view name);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Delayed calls, named so they can be cancelled. They wait in scaled time, run even while the
  // object is inactive, and are dropped when the component is destroyed.
  void invoke(std::string name, float delaySeconds, std::function<void()> call);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  /// Registers a handler for the scene message `name` (register in awake, not the constructor,
  /// so copies register their own).
  void onMessage(std::string name, std::function<void(const std::any&)> handler);

 protected:
  Component() = default;
  /// Copies carry only what the type copies; engine state (owner, lifecycle, handlers) is fresh.
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() { hasFixedUpdate_ = false; }
  virtual void update() { hasUpdate_ = false; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onTriggerEnter(const TriggerInfo&) {}
  virtual void onTriggerExit(const TriggerInfo&) {}
  virtual void onCollisionEnter(const CollisionInfo&) {}
  virtual void onPointerDrag(const DragInfo&) {}

 private:
  friend class Runtime;
  friend class GameObject;
  friend struct ComponentEvents;

  /// Destroyed at the end of the frame, itself or with its object: walks and events skip it.
  bool goingAway() const { return destroying_ || doomed_ || destroyed_; }

  struct MessageHandler {
    std::string name;
    std::function<void(const std::any&)> handler;
  };

  GameObject* object_ = nullptr;
  std::vector<MessageHandler> messageHandlers_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // onEnable called and no onDisable since
  bool started_ = false;
  bool startQueued_ = false;
  bool awaitingBuild_ = false;  // became active inside a build: the build's end wakes it
  bool destroying_ = false;     // destroy() called; torn down at the end of the frame
  bool doomed_ = false;         // its object or a parent is being destroyed (cached for walks)
  bool destroyed_ = false;      // torn down; memory goes with the frame's sweep
  bool hasUpdate_ = true;
  bool hasFixedUpdate_ = true;
};

/// Gives T a clone() that copies with T's copy constructor.
template <class T, class Base = Component>
class Copyable : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }

 protected:
  using Base::Base;
};

/// How the physics and input layers deliver their events; each call reaches only a component that
/// is awoken and whose object is active.
struct ComponentEvents {
  static void triggerEnter(Component& c, const TriggerInfo& info);
  static void triggerExit(Component& c, const TriggerInfo& info);
  static void collisionEnter(Component& c, const CollisionInfo& info);
  static void pointerDrag(Component& c, const DragInfo& info);

 private:
  static bool deliverable(const Component& c);
};

}  // namespace hy
