// The runtime: owns the objects of the active scene and of the area that survives loads, runs
// the frame, and holds the clock, the delayed calls, the timed routines and the scene list.
//
// One frame, in this order (Runtime::frame):
//   1. input (systems)
//   2. start of components that became active and enabled since the last frame
//   3. fixed steps: scaled time accumulated in 0.02 s steps (none while the time scale is 0), each
//      fixedUpdate then the systems' step (physics, then its trigger and collision callbacks)
//   4. update
//   5. delayed calls that are due, then timed routines that are due
//   6. end of frame: destroys (children first: disable, then destroy callbacks), then a requested
//      scene load or quit
//   7. systems' frame end, render, audio
//
// A frame says whether it drew and when the runtime next needs a frame (FrameResult), so a loop
// on a screen where nothing moves can sleep until an event or that deadline instead of drawing.
//
// Walks are safe against change: things created during a walk wait for the next one, destroyed
// ones are marked and skipped, and removal happens after the walk.
//
// Main thread only. One Runtime is current at a time (the last constructed); statics that have no
// other way to reach it (Singleton::Instance) use Runtime::current().
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/build_list.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime_system.h"
#include "engine/core/time.h"

namespace hy {

/// What one frame did, for the loop that runs them.
struct FrameResult {
  /// A frame was drawn and presented (a still screen presents nothing).
  bool drew = false;
  /// It was drawn again only in a small part of the screen: something small moves (a turning
  /// stand) over a still screen.
  bool drewInPart = false;
  /// Real seconds from the end of this frame until a frame is needed even without an event:
  /// the next delayed call or routine wait, a system's timer; 0 for the next frame at once.
  /// Empty when nothing waits for time: only an event changes anything.
  std::optional<double> nextDeadline;
};

class Runtime {
 public:
  explicit Runtime(BuildList scenes = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime of the running game, or null.
  static Runtime* current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // ---- Objects -------------------------------------------------------------------------------

  /// A new active object: a child of `parent`, or a root of the active scene.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Marks the object (and its children) to be destroyed at the end of the frame.
  void destroy(GameObject& object);
  /// Destroys one component at the end of the frame; until then the frame's walks skip it.
  void destroy(Component& component);
  /// Copies an object with its children and components (see Component::clone), as a root of the
  /// active scene or a child of `parent`. The copy is awoken after it is complete. References
  /// held in copied fields keep pointing where they pointed. A copy under `parent` takes the
  /// original's local position, rotation and scale; a root copy its world ones.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vec2 position, float rotation,
                          GameObject* parent = nullptr);
  /// Moves the object's root into the area that survives scene loads.
  void dontDestroyOnLoad(GameObject& object);

  /// The first component of type T that is enabled on an active object, scene first, then the
  /// surviving area, each in hierarchy order. Null if none.
  template <class T>
  T* findFirst() const {
    T* found = nullptr;
    walk(false, [&](GameObject& o) {
      for (const auto& c : o.components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled_ && !c->goingAway()) {
          found = t;
          return false;
        }
      }
      return true;
    });
    return found;
  }
  /// Every component of type T in the loaded scenes (on active objects unless includeInactive).
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    walk(includeInactive, [&](GameObject& o) {
      for (const auto& c : o.components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->goingAway()) out.push_back(t);
      }
      return true;
    });
    return out;
  }
  /// The first object with this name (active ones only unless includeInactive).
  GameObject* findObject(std::string_view name, bool includeInactive = false) const;
  /// Visits objects in hierarchy order, scene then surviving area; return false to stop. A visit
  /// may create objects (they are visited too) and destroy them (skipped from then on), but must
  /// not move objects (setParent, dontDestroyOnLoad): a Debug build stops if it does.
  void walk(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;
  const std::vector<GameObject*>& sceneRoots() const { return sceneRoots_; }
  const std::vector<GameObject*>& persistentRoots() const { return persistentRoots_; }

  /// While a build lives, new components are not awoken; when the outermost one ends, everything
  /// built (or activated or enabled meanwhile) is awoken and enabled in hierarchy order. What
  /// those callbacks add, activate or enable in turn is awoken once that round of callbacks is
  /// over (so a component made in awake has its fields set before its own awake), and a build
  /// begun by one of them (a copy made in awake) wakes what waits at its own end. Scene loads,
  /// copies and the builders of reusable pieces use one; outside any build, a component added to
  /// an active object is awoken at once.
  class Build {
   public:
    explicit Build(Runtime& runtime);
    ~Build();
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

   private:
    Runtime& runtime_;
  };

  /// Notes that `owner`'s `field` must be set when the build ends (a scene lists what it cannot
  /// play without; HY_REQUIRE_WIRED below says it shortest). Checked when the outermost build
  /// ends, before anything built is awoken, or at once outside a build: a missing one stops a
  /// Debug build naming the object and the field, and is logged as an error in Release.
  void requireWired(const GameObject& owner, std::string field, std::function<bool()> wired);

  // ---- Scenes --------------------------------------------------------------------------------

  const BuildList& buildList() const { return scenes_; }
  /// Requests a load at the end of the frame (the last request of a frame wins). An unknown
  /// name or index logs an error, changes nothing and returns false.
  bool loadScene(std::string_view name);
  bool loadScene(int index);
  /// Loads a scene at once, before the first frame (for drivers and tests).
  bool loadSceneNow(int index);
  int activeSceneIndex() const { return activeSceneIndex_; }
  /// Empty before the first load.
  const std::string& activeSceneName() const { return activeSceneName_; }
  bool loadPending() const { return pendingLoad_.has_value(); }

  // ---- Frames and the application -------------------------------------------------------------

  /// Runs one frame that took `realSeconds` of real time, `idleSeconds` of them spent by the
  /// loop waiting because nothing moved (kept whole in scaled time: see Time::beginFrame).
  FrameResult frame(float realSeconds, float idleSeconds = 0);
  /// The render system presented this frame, drawn again only in part or whole.
  void reportDrawn(bool inPart = false) {
    drewThisFrame_ = true;
    drewInPart_ = inPart;
  }
  /// Something polled in update needs a frame within `realSeconds` (a notice that hides
  /// itself); asked again each frame it still waits.
  void wakeWithin(double realSeconds);
  /// Requests a clean quit at the end of the frame.
  void quit() { quitRequested_ = true; }
  /// Carries out a clean quit at once; for drivers, between frames (not from a callback).
  void quitNow();
  bool quitRequested() const { return quitRequested_; }
  /// The quit has been carried out: onApplicationQuit and the systems' onQuit have run.
  bool hasQuit() const { return hasQuit_; }
  /// The app went to the background (true) or came back (false).
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }

  // ---- Systems and services -------------------------------------------------------------------

  /// Adds a system (not owned); it must outlive the runtime or be removed first.
  void addSystem(RuntimeSystem& system);
  void removeSystem(RuntimeSystem& system);
  /// Makes a service reachable by type (not owned; null removes it).
  template <class T>
  void provide(T* service) {
    for (auto& [key, ptr] : services_) {
      if (key == serviceKey<T>()) {
        ptr = service;
        return;
      }
    }
    services_.emplace_back(serviceKey<T>(), service);
  }
  /// The service of type T, or null.
  template <class T>
  T* service() const {
    for (const auto& [key, ptr] : services_) {
      if (key == serviceKey<T>()) return static_cast<T*>(ptr);
    }
    return nullptr;
  }

  /// Live routines, for tests.
  size_t routineCount() const;

 private:
  friend class Component;
  friend class GameObject;

  struct DelayedCall {
    Ref<Component> owner;
    std::string name;
    double due;
    uint64_t order;
    std::function<void()> call;
    bool cancelled = false;
  };
  struct RoutineSlot {
    Ref<Component> owner;
    std::string name;
    RoutineId id;
    Routine::Handle handle;
    int resuming = 0;  // nested resumes on the call stack
    bool stopped = false;
  };

  struct Wiring {
    Ref<const GameObject> owner;
    std::string ownerName;
    std::string field;
    std::function<bool()> wired;
  };

  template <class T>
  static const void* serviceKey() {
    static const char key = 0;
    return &key;
  }

  // Lifecycle.
  void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
  /// The one place a component's state changes: checks the step against kLifeTransitions, sets
  /// the state and runs the step's callback.
  void transition(Component& c, LifeState to);
  /// The one place an object's life changes: live, destroying, destroyed, in that order.
  void transition(GameObject& object, ObjectLife to);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void destroyComponentNow(Component& c);
  void awakeBuilt();
  void checkWiring();
  void queueStart(Component& c);
  std::vector<GameObject*>& rootsOf(const GameObject& object);
  /// Stops a Debug build when `change` moves an object while a walk is under way.
  void checkNotWalking(const GameObject& object, const char* change) const;
  void detach(GameObject& object);
  void refreshActive(GameObject& object);
  void setHierarchyFlags(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
  void teardown(GameObject& object);
  /// Keeps the components' cached doomed flag in step with the hierarchy.
  void markDoomed(GameObject& object, bool doomed);

  // Frame phases.
  void runStarts();
  void runFixedSteps();
  void runUpdates();
  void runDelayedCalls();
  void runRoutines();
  void endOfFrame();
  std::optional<double> nextDeadline() const;
  void processDestroys();
  void destroyNow(GameObject& object, std::vector<GameObject*>& dead);
  void destroyRoots(const std::vector<GameObject*>& roots);
  void applySceneLoad(int index);
  std::vector<Ref<Component>> liveComponents() const;
  void carryOutQuit();
  void compactLists();
  void shutdown();

  // Routines.
  RoutineId startRoutine(Component& owner, std::string name, Routine routine);
  void resume(RoutineSlot& slot);
  void stopRoutines(const std::function<bool(const RoutineSlot&)>& which);
  void stopRoutinesOfInactive();
  void sweepRoutines();

  GameObject& cloneTree(const GameObject& original, GameObject* parent);

  BuildList scenes_;
  Time time_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> sceneRoots_;
  std::vector<GameObject*> persistentRoots_;
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedCall> delayed_;
  uint64_t delayedOrder_ = 0;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  uint64_t nextRoutineId_ = 1;
  std::vector<Wiring> wiring_;
  std::vector<RuntimeSystem*> systems_;
  std::vector<std::pair<const void*, void*>> services_;
  std::optional<int> pendingLoad_;
  std::string activeSceneName_;
  int activeSceneIndex_ = -1;
  int buildDepth_ = 0;
  int wakeHold_ = 0;           // the depth a build's wake-up holds open while its callbacks run
  mutable int walkDepth_ = 0;  // walks under way (a visit may start another)
  bool quitRequested_ = false;
  bool hasQuit_ = false;
  bool applicationPaused_ = false;
  bool drewThisFrame_ = false;
  bool drewInPart_ = false;
  /// Delayed calls ran or routines resumed this frame: what they changed is read by the next
  /// frame's updates, so it follows at once.
  bool ranTimedWork_ = false;
  std::optional<double> wakeWithin_;
};

}  // namespace hy

/// Requires `component.field` (a pointer or a Ref) to be set when the build ends; the field's
/// name is the one in the code: `HY_REQUIRE_WIRED(rt, controller, levelsData);`.
#define HY_REQUIRE_WIRED(runtime, component, field)                                      \
  (runtime).requireWired((component).gameObject(), #field, [&wiredOwner = (component)] { \
    return static_cast<bool>(wiredOwner.field);                                          \
  })
