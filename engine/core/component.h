// The base of every behaviour on a scene object. The runtime calls the callbacks below; a
// component overrides only those it needs.
//
// Callback order (tested in tests/engine/core):
// - awake: once, when its object first becomes active in the scene (also when the component is
//   disabled), at one of two moments, whatever order a builder sets things in:
//   - inside a build (Runtime::Build: scene loads, copies, the builders of reusable pieces such
//     as content::buildTractor), when the outermost build ends: everything built is awoken in
//     hierarchy order (parent before children, siblings in order, components in the order added),
//     so every field a builder sets before the build ends is set before awake. What those awake
//     and onEnable callbacks add or activate is awoken right after that round of callbacks, once
//     the callback that added it has set its fields, so a component may rely on what its own
//     awake made being awake only from start on;
//   - outside any build, at once: when it is added to an active object, or when its object
//     becomes active (a tractor placed in play).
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
// Whether a component gets update and fixedUpdate is decided when it is added, from its type:
// a type that overrides them is put on the frame's lists, one that does not never is. The base
// versions do nothing and are never meant to be called (a Debug build stops when they are).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/object_db.h"
#include "engine/core/routine.h"
#include "engine/core/type_name.h"

namespace hy {

class GameObject;
class Runtime;
class Transform;

/// Where a component is in its life. Only Runtime::transition changes it, and only along the
/// table below.
enum class LifeState : uint8_t {
  Created,     ///< attached; its object has not been active in the scene yet
  Awake,       ///< awake has run; not enabled yet (or disabled when its object first woke)
  Enabled,     ///< onEnable has run, no onDisable since: it gets update and the frame's events
  Disabled,    ///< onDisable has run: its object went inactive or it was disabled
  Destroying,  ///< being torn down at the end of a frame: its onDestroy is running
  Destroyed,   ///< torn down; its memory goes with the frame's sweep
};

/// One step of a component's life and the callback the runtime runs for it (null: none).
struct LifeTransition {
  LifeState from;
  LifeState to;
  const char* callback;
};

/// Every step a component can take; Runtime::transition refuses the rest. "started" is a fact
/// apart: the first Enabled queues start for the next frame, and it never runs twice.
inline constexpr LifeTransition kLifeTransitions[] = {
    {LifeState::Created, LifeState::Awake, "awake"},
    {LifeState::Awake, LifeState::Enabled, "onEnable"},
    {LifeState::Disabled, LifeState::Enabled, "onEnable"},
    {LifeState::Enabled, LifeState::Disabled, "onDisable"},
    // Destroyed passes through Destroying while its onDestroy runs. An enabled component is
    // disabled first, so every onDisable comes before the first onDestroy of a torn-down tree.
    {LifeState::Created, LifeState::Destroyed, nullptr},
    {LifeState::Awake, LifeState::Destroyed, "onDestroy"},
    {LifeState::Disabled, LifeState::Destroyed, "onDestroy"},
};

/// The name of a state, for messages.
const char* lifeStateName(LifeState state);

/// The per-frame callbacks a component type has: those it overrides. Found from the type when
/// the component is added, so nothing at run time can take a component off the frame.
struct FrameCallbacks {
  bool update = false;
  bool fixedUpdate = false;
};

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
  bool isActiveAndEnabled() const { return state_ == LifeState::Enabled; }
  LifeState lifeState() const { return state_; }
  /// start has run.
  bool started() const { return started_; }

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

  /// Registers a handler for the scene message `name` that takes whatever payload comes and
  /// reads it itself (register in awake, not the constructor, so copies register their own).
  void onMessage(std::string name, std::function<void(const std::any&)> handler);
  /// Registers a handler whose payload is a T: `onMessage<VehicleController*>("AttachTrailer",
  /// ...)`. The message sent with anything else is a mistake: a Debug build stops with both
  /// types, a Release build logs them and skips this handler.
  template <class T>
  void onMessage(std::string name, std::function<void(const T&)> handler) {
    std::string message = name;
    onMessage(std::move(name), [this, message = std::move(message),
                                handler = std::move(handler)](const std::any& payload) {
      if (const T* p = std::any_cast<T>(&payload)) return handler(*p);
      wrongPayload(message, typeName<T>(), payload);
    });
  }

 protected:
  Component() = default;
  /// Copies carry only what the type copies and the type's frame callbacks; engine state (owner,
  /// lifecycle, handlers) is fresh.
  Component(const Component& other)
      : Tracked(other), frameCallbacks_(other.frameCallbacks_), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate();
  virtual void update();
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

  void wrongPayload(std::string_view message, std::string_view takes,
                    const std::any& payload) const;

  /// Destroyed at the end of the frame, itself or with its object: walks and events skip it.
  bool goingAway() const { return destroyQueued_ || doomed_ || tornDown(); }
  /// Its onDestroy is running or has run.
  bool tornDown() const {
    return state_ == LifeState::Destroying || state_ == LifeState::Destroyed;
  }
  bool awoken() const { return state_ != LifeState::Created; }

  /// What T overrides of update and fixedUpdate. A requires-expression that cannot reach T's
  /// member means T redeclared it (an override kept protected or private), so that counts too.
  template <class T>
  static constexpr FrameCallbacks frameCallbacksOf() {
    using Plain = void (Component::*)();
    FrameCallbacks f;
    if constexpr (requires { &T::update; }) {
      f.update = !std::is_same_v<decltype(&T::update), Plain>;
    } else {
      f.update = true;
    }
    if constexpr (requires { &T::fixedUpdate; }) {
      f.fixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), Plain>;
    } else {
      f.fixedUpdate = true;
    }
    return f;
  }

  struct MessageHandler {
    std::string name;
    std::function<void(const std::any&)> handler;
  };

  GameObject* object_ = nullptr;
  std::vector<MessageHandler> messageHandlers_;
  FrameCallbacks frameCallbacks_;
  LifeState state_ = LifeState::Created;
  bool started_ = false;
  bool enabled_ = true;  // the component's own wish; it is Enabled only on an active object
  // Marks for the runtime's queues and walks; the life itself is state_.
  bool startQueued_ = false;
  bool awaitingBuild_ = false;  // became active inside a build: the build's end wakes it
  bool destroyQueued_ = false;  // destroy() called; torn down at the end of the frame
  bool doomed_ = false;         // its object or a parent is being destroyed (cached for walks)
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
