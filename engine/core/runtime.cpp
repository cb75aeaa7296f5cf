// The frame loop, object lifecycle, delayed calls, routines and scene loads.
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace hy {
namespace {

// Runs the game frame by frame and moves objects and components through their lives. A frame takes
// input, then runs starts, fixed steps, updates, delayed calls and routines, and carries out
// destroys and a pending quit or scene load before the systems render. Changes asked for in
// callbacks are often queued: destroy() fills queues that processDestroys() empties, and
// loadScene() sets an index that endOfFrame() applies. While a Build is open, activation is only
// marked, and awakeBuilt() wakes the finished tree when it closes. The start and destroy queues
// hold Refs, so an entry whose target was freed reads as null.
Runtime* gCurrent = nullptr;

// The clock is sampled once per frame; a deadline that lands on a frame boundary must not be
// missed by the rounding of the accumulated time.
constexpr double kTimeEpsilon = 1e-6;

// Destroy callbacks may create objects that need destroying in turn; this bounds a chain of them.
constexpr int kMaxTeardownPasses = 8;

}  // namespace

Runtime::Runtime(BuildList scenes) : scenes_(std::move(scenes)) {
  gCurrent = this;
}

Runtime::~Runtime() {
  // Runs while gCurrent is still set, so destroy callbacks can still reach this runtime through
  // current().
  shutdown();
  // A runtime constructed later has already replaced the pointer and must stay current.
  if (gCurrent == this) gCurrent = nullptr;
}

Runtime* Runtime::current() {
  return gCurrent;
}

// ---- Objects -------------------------------------------------------------------------------

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  adopt(std::move(owned), parent);
  return object;
}

// Takes ownership in owned_ and links the object into the tree by raw pointer. A null parent makes
// it a root of the current scene. The active flag is written directly, so no callbacks run from
// here.
void Runtime::adopt(std::unique_ptr<GameObject> owned, GameObject* parent) {
  GameObject& object = *owned;
  // The size before the push is the index the object is about to take; processDestroys() uses it
  // to find the owner without a search.
  object.ownerSlot_ = owned_.size();
  owned_.push_back(std::move(owned));
  object.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&object);
  } else {
    sceneRoots_.push_back(&object);
  }
  object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
}

// Queues the object; its callbacks run and its memory goes in processDestroys(). A second call
// before then returns early, because the object is no longer Live, so it is queued once.
void Runtime::destroy(GameObject& object) {
  HY_CHECK(object.life_ != ObjectLife::Destroyed, "destroy() on '", object.name_,
           "', which was already torn down this frame: a pointer to it was kept past its "
           "onDestroy. Check isDestroying() (or hold a Ref) before destroying");
  if (object.life_ != ObjectLife::Live) return;
  transition(object, ObjectLife::Destroying);
  markDoomed(object, true);
  destroyQueue_.push_back(Ref<GameObject>(object));
}

// Recomputes the flag for a whole subtree. Clearing it with `doomed` false still leaves a child
// that was destroyed in its own right, and everything below that child, marked.
void Runtime::markDoomed(GameObject& object, bool doomed) {
  for (const auto& c : object.components_)
    c->doomed_ = doomed;
  for (GameObject* child : object.children_)
    markDoomed(*child, doomed || child->life_ != ObjectLife::Live);
}

void Runtime::destroy(Component& component) {
  HY_CHECK(component.state_ != LifeState::Destroyed, "destroy() on a component of '",
           component.object_->name_,
           "' that is already destroyed: hold a Ref<T> to it and destroy only while it reads "
           "non-null");
  // Keeps a component from being queued twice, or queued after its onDestroy has begun.
  if (component.destroyQueued_ || component.tornDown()) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.push_back(Ref<Component>(component));
}

GameObject& Runtime::instantiate(const GameObject& original, GameObject* parent) {
  // Holds back awake until the copy is complete and placed. The destructor runs on return and
  // wakes it if no outer build is still open.
  Build build(*this);
  GameObject& copy = cloneTree(original, parent);
  if (!parent && original.parent_) {
    // Taken out of its hierarchy, the copy stays where the original is seen in the world.
    copy.transform_.setPositionAndRotation(original.transform_.position(),
                                           original.transform_.rotation());
    copy.transform_.setLocalScale(original.transform_.lossyScale());
  }
  return copy;
}

GameObject& Runtime::instantiate(const GameObject& original, Vec2 position, float rotation,
                                 GameObject* parent) {
  // As above, the copy gets its position and rotation before any awake on it can read them.
  Build build(*this);
  GameObject& copy = cloneTree(original, parent);
  copy.transform().setPositionAndRotation(position, rotation);
  return copy;
}

// Copies top down: the object's own values, then its components, then its Live children. It
// expects an open Build, as both callers provide, so that no component wakes in a half-copied
// tree.
GameObject& Runtime::cloneTree(const GameObject& original, GameObject* parent) {
  GameObject& copy = createObject(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.transform_.setLocalPosition(original.transform_.localPosition());
  copy.transform_.setLocalRotation(original.transform_.localRotation());
  copy.transform_.setLocalScale(original.transform_.localScale());
  for (const auto& c : original.components_) {
    if (c->tornDown()) continue;
    if (auto cloned = c->clone()) {
      // The copy inherits the record of which frame callbacks the component has, which runStarts()
      // later reads to put it on the update lists.
      copy.attach(std::move(cloned), c->frameCallbacks_);
    } else {
      Log::warning(
          cat("A component of '", original.name_, "' cannot be copied; the copy goes without it"));
    }
  }
  for (const GameObject* child : original.children_) {
    if (child->life_ == ObjectLife::Live) cloneTree(*child, &copy);
  }
  // Comes last, once components and children are attached, so an inactive original switches off
  // the whole copied branch in one go.
  copy.setActive(original.activeSelf_);
  return copy;
}

void Runtime::dontDestroyOnLoad(GameObject& object) {
  checkNotWalking(object, "dontDestroyOnLoad");
  // Persistence belongs to roots, so asking for a child moves its entire tree out of reach of the
  // next scene load.
  GameObject& root = object.root();
  if (root.persistent_) return;
  std::erase(sceneRoots_, &root);
  persistentRoots_.push_back(&root);
  root.persistent_ = true;
}

// With several objects of the same name, the first in walk order wins: scene roots come before
// persistent ones, and a parent before its children.
GameObject* Runtime::findObject(std::string_view name, bool includeInactive) const {
  GameObject* found = nullptr;
  walk(includeInactive, [&](GameObject& o) {
    if (o.name_ != name) return true;
    found = &o;
    return false;
  });
  return found;
}

void Runtime::checkNotWalking([[maybe_unused]] const GameObject& object,
                              [[maybe_unused]] const char* change) const {
  HY_CHECK(walkDepth_ == 0, change, " on '", object.name_,
           "' during a walk of the scene (walk, findFirst, findAll, findObject): the walk would "
           "skip or repeat objects. Collect what to move inside the walk and move it after");
}

// Visits depth first, parents before children. A visitor that returns false ends the entire walk,
// not just its branch.
void Runtime::walk(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
  // Counts nested walks for checkNotWalking(). The destructor lowers the count on every way out,
  // including the early return below.
  struct Walking {
    int& depth;
    explicit Walking(int& d) : depth(d) { ++depth; }
    ~Walking() { --depth; }
    Walking(const Walking&) = delete;
    Walking& operator=(const Walking&) = delete;
  } walking(walkDepth_);
  // Indexes throughout: a visit may add objects, which are then visited too.
  std::function<bool(GameObject&)> tree = [&](GameObject& o) {
    // Returning true here skips this object and its branch but lets the walk go on with its
    // siblings. Destroyed or destroying objects are left out even when inactive ones are asked
    // for.
    if (o.life_ != ObjectLife::Live || (!includeInactive && !o.activeInHierarchy_)) return true;
    if (!visit(o)) return false;
    for (size_t i = 0; i < o.children_.size(); ++i) {
      if (!tree(*o.children_[i])) return false;
    }
    return true;
  };
  for (const auto* roots : {&sceneRoots_, &persistentRoots_}) {
    for (size_t i = 0; i < roots->size(); ++i) {
      if (!tree(*(*roots)[i])) return;
    }
  }
}

std::vector<GameObject*>& Runtime::rootsOf(const GameObject& object) {
  // Must agree with the list the root is really on, which is why dontDestroyOnLoad() changes the
  // list and the flag together.
  return object.persistent_ ? persistentRoots_ : sceneRoots_;
}

void Runtime::detach(GameObject& object) {
  if (object.parent_) {
    std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
  } else {
    std::erase(rootsOf(object), &object);
  }
}

// ---- Lifecycle -----------------------------------------------------------------------------

Runtime::Build::Build(Runtime& runtime) : runtime_(runtime) {
  ++runtime_.buildDepth_;
}

Runtime::Build::~Build() {
  // Compares with wakeHold_ rather than 0 so that a build begun inside awake can finish on its
  // own. Normally the hold is 0: two nested builds go 2, 1, 0 and wake at 0. During a round the
  // hold is 1, so a copy made in awake goes from 1 to 2 and wakes on its return to 1.
  if (--runtime_.buildDepth_ != runtime_.wakeHold_) return;
  // Wiring is checked before any awake runs, since awake may already use those fields.
  runtime_.checkWiring();
  runtime_.awakeBuilt();
}

void Runtime::requireWired(const GameObject& owner, std::string field,
                           std::function<bool()> wired) {
  wiring_.push_back(
      Wiring{Ref<const GameObject>(owner), owner.name_, std::move(field), std::move(wired)});
  // With no build open there is no later moment to check at, so the field must be wired already.
  if (buildDepth_ == wakeHold_) checkWiring();
}

void Runtime::checkWiring() {
  // Taken first: a wired() that builds would otherwise add to the list being read.
  std::vector<Wiring> wiring;
  wiring.swap(wiring_);
  for (const Wiring& w : wiring) {
    // An owner destroyed during the build no longer needs its fields.
    if (!w.owner || w.wired()) continue;
    HY_CHECK(false, "Scene '", activeSceneName_, "' finished building with '", w.ownerName, "'.",
             w.field, " unwired: set it in the scene's builder before the build ends");
    Log::error(cat("Scene '", activeSceneName_, "' finished building with '", w.ownerName, "'.",
                   w.field, " unwired"));
  }
}

void Runtime::awakeBuilt() {
  // In rounds, each gathered before any of its callbacks runs. A round holds a build open, so
  // what its callbacks add or activate is awoken in the next round, after the callback that
  // added it has wired it (never half-made, whoever builds it); a build begun in one of them
  // (a copy made in awake) ends at the round's depth and wakes what waits, at once, without
  // waking the rest of this round early.
  for (;;) {
    std::vector<Ref<Component>> built;
    walk(false, [&](GameObject& o) {
      for (const auto& c : o.components_) {
        if (!c->awaitingBuild_) continue;
        // Cleared while gathering, so a component enters one round; activating it again during a
        // build sets the flag afresh for a later round.
        c->awaitingBuild_ = false;
        built.emplace_back(*c);
      }
      return true;
    });
    // The walk passes over inactive objects, so their components keep waiting and do not keep this
    // loop alive.
    if (built.empty()) return;
    const int outerHold = wakeHold_;
    // Raises depth and hold together. From depth 0 both become 1: refreshActive() sees an open
    // build and only marks, while a Build nested in a callback returns to 1 and wakes its own
    // work.
    wakeHold_ = ++buildDepth_;
    for (const Ref<Component>& ref : built) {
      // An earlier callback of the round may have freed this component or switched off its object;
      // the Ref covers the first case and activateComponent() the second.
      if (Component* c = ref.get()) activateComponent(*c);
    }
    wakeHold_ = outerHold;
    // Lowered by hand rather than through a Build, because the loop itself goes on to gather the
    // next round.
    --buildDepth_;
  }
}

// Single point through which component states change. The new state is stored before its callback
// runs, so code called from awake or onEnable already sees it and does not trigger the same step
// again.
void Runtime::transition(Component& c, LifeState to) {
  const LifeState from = c.state_;
  const bool legal =
      std::any_of(std::begin(kLifeTransitions), std::end(kLifeTransitions),
                  [&](const LifeTransition& t) { return t.from == from && t.to == to; });
  HY_CHECK(legal, "A component of '", c.object_->name_, "' cannot go from ", lifeStateName(from),
           " to ", lifeStateName(to),
           ": only the runtime moves a component along its life "
           "(see kLifeTransitions); use setActive, setEnabled and destroy instead");
  switch (to) {
    case LifeState::Awake:
      if (!legal) return;
      c.state_ = LifeState::Awake;
      c.awake();
      break;
    case LifeState::Enabled:
      if (!legal) return;
      c.state_ = LifeState::Enabled;
      c.onEnable();
      // Until start() has run, each enabling asks for it again; queueStart() drops duplicates. A
      // component disabled before its start is therefore queued anew when it is next enabled.
      if (!c.started_) queueStart(c);
      break;
    case LifeState::Disabled:
      if (!legal) return;
      c.state_ = LifeState::Disabled;
      c.onDisable();
      break;
    case LifeState::Destroyed:
      // Carried out even from a wrong state: the memory goes at the end of the frame, so nothing
      // may keep it on a list.
      if (from == LifeState::Destroying || from == LifeState::Destroyed) return;
      c.state_ = LifeState::Destroying;
      // A component that was never awoken gets no onDestroy, so awake and onDestroy stay paired.
      if (from != LifeState::Created) c.onDestroy();
      c.state_ = LifeState::Destroyed;
      break;
    case LifeState::Created:
    case LifeState::Destroying:
      break;
  }
}

void Runtime::transition(GameObject& object, ObjectLife to) {
  // Relies on the ObjectLife values being consecutive in the order of life: a legal step is
  // exactly one up, so Live straight to Destroyed is refused by this check.
  HY_CHECK(static_cast<int>(to) == static_cast<int>(object.life_) + 1, "'", object.name_,
           "' cannot go from ", objectLifeName(object.life_), " to ", objectLifeName(to),
           ": an object only goes forward, live to destroying to destroyed; call destroy() "
           "once and let the end of the frame do the rest");
  object.life_ = to;
}

void Runtime::activateComponent(Component& c) {
  if (c.tornDown() || !c.object_->activeInHierarchy_) return;
  if (c.state_ == LifeState::Created) {
    transition(c, LifeState::Awake);
    // awake() may have switched off its own object, in which case onEnable has to wait for the
    // next activation.
    if (c.tornDown() || !c.object_->activeInHierarchy_) return;
  }
  // A component that is switched off still gets its awake above but stops there, in state Awake,
  // until it is enabled.
  if (c.enabled_ && (c.state_ == LifeState::Awake || c.state_ == LifeState::Disabled)) {
    transition(c, LifeState::Enabled);
  }
}

void Runtime::deactivateComponent(Component& c) {
  // Components that were never enabled are passed over, so onDisable answers an earlier onEnable.
  if (c.state_ == LifeState::Enabled) transition(c, LifeState::Disabled);
}

void Runtime::destroyComponentNow(Component& c) {
  deactivateComponent(c);  // again: an onDisable of its neighbours may have enabled it anew
  transition(c, LifeState::Destroyed);
}

void Runtime::queueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(Ref<Component>(c));
}

// Updates the flags of the whole subtree before any callback runs, so callbacks see a consistent
// tree. Changed objects are listed parents first.
void Runtime::setHierarchyFlags(GameObject& object, bool parentActive,
                                std::vector<GameObject*>& changed) {
  const bool active = parentActive && object.activeSelf_;
  if (active == object.activeInHierarchy_) return;  // nothing below changes either
  object.activeInHierarchy_ = active;
  changed.push_back(&object);
  for (GameObject* child : object.children_)
    setHierarchyFlags(*child, active, changed);
}

void Runtime::refreshActive(GameObject& object) {
  std::vector<GameObject*> changed;
  setHierarchyFlags(object, object.parent_ ? object.parent_->activeInHierarchy_ : true, changed);
  if (changed.empty()) return;
  // The first entry speaks for the whole list: a child is reached only through a changed parent,
  // and it can only have changed in the same direction.
  if (changed.front()->activeInHierarchy_) {
    // Inside a build, activation is left to awakeBuilt(). Deactivation below has no such delay and
    // runs its callbacks at once.
    if (buildDepth_ > 0) {
      for (GameObject* o : changed) {
        for (const auto& c : o->components_)
          c->awaitingBuild_ = true;
      }
      return;
    }
    for (GameObject* o : changed) {
      // Size and flag are read again at each step, because a callback may add components or switch
      // the object back off. The latter ends the loop for this object.
      for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
        activateComponent(*o->components_[i]);
      }
    }
  } else {
    for (GameObject* o : changed) {
      for (size_t i = 0; i < o->components_.size() && !o->activeInHierarchy_; ++i) {
        deactivateComponent(*o->components_[i]);
      }
    }
    // After the onDisable callbacks, so routines they may have started are judged by the final
    // flags as well.
    stopRoutinesOfInactive();
  }
}

// ---- Scenes --------------------------------------------------------------------------------

bool Runtime::loadScene(std::string_view name) {
  const auto index = scenes_.indexOf(name);
  if (!index) {
    Log::error(cat("Scene '", name, "' is not in the build list; nothing loaded"));
    return false;
  }
  return loadScene(*index);
}

bool Runtime::loadScene(int index) {
  if (!scenes_.at(index)) {
    Log::error(cat("Scene index ", index, " is not in the build list (", scenes_.size(),
                   " scenes); nothing loaded"));
    return false;
  }
  if (!scenes_.at(index)->build) {
    Log::error(cat("Scene '", scenes_.at(index)->name, "' has no builder yet; nothing loaded"));
    return false;
  }
  // Only a request, carried out by endOfFrame(). A second call in the same frame replaces the
  // first.
  pendingLoad_ = index;
  return true;
}

bool Runtime::loadSceneNow(int index) {
  if (!loadScene(index)) return false;
  // loadScene() was used for its checks and left a request behind; without the reset the scene
  // would load again at the end of the frame.
  pendingLoad_.reset();
  applySceneLoad(index);
  return true;
}

// Swaps scenes in a fixed order: systems are told, the old scene roots are destroyed with their
// callbacks, the new scene is built and awoken, and systems are told again. Persistent roots are
// left alone.
void Runtime::applySceneLoad(int index) {
  for (RuntimeSystem* s : systems_)
    s->onSceneLoading(*this);
  // Objects that destroy callbacks create meanwhile belong to the old scene too.
  for (int pass = 0; !sceneRoots_.empty(); ++pass) {
    if (pass == kMaxTeardownPasses) {
      Log::error(cat(sceneRoots_.size(), " objects made by destroy callbacks outlive scene '",
                     activeSceneName_, "'"));
      break;
    }
    destroyRoots(sceneRoots_);
  }

  const BuildList::Entry& entry = *scenes_.at(index);
  activeSceneIndex_ = index;
  // Set before the build, because checkWiring() names the active scene in its messages.
  activeSceneName_ = entry.name;
  {
    // The inner scope closes this build before the systems hear onSceneLoaded, so if it is the
    // outermost one, awake and onEnable have run by then.
    Build build(*this);
    if (entry.build) entry.build(*this);
  }
  for (RuntimeSystem* s : systems_)
    s->onSceneLoaded(*this);
}

// ---- The frame -----------------------------------------------------------------------------

FrameResult Runtime::frame(float realSeconds, float idleSeconds) {
  if (hasQuit_) return {};
  time_.beginFrame(realSeconds, idleSeconds);
  drewThisFrame_ = false;
  drewInPart_ = false;
  ranTimedWork_ = false;
  wakeWithin_.reset();
  for (RuntimeSystem* s : systems_)
    s->onInput(*this);
  // Before the steps and updates, so a component started now gets its first update in this same
  // frame.
  runStarts();
  runFixedSteps();
  runUpdates();
  runDelayedCalls();
  runRoutines();
  // Before rendering, so objects destroyed this frame are gone from the picture and a newly loaded
  // scene is already in place.
  endOfFrame();
  for (RuntimeSystem* s : systems_)
    s->onFrameEnd(*this);
  for (RuntimeSystem* s : systems_)
    s->onRender(*this);
  for (RuntimeSystem* s : systems_)
    s->onAudio(*this, time_.unscaledDeltaTime());
  return {drewThisFrame_, drewThisFrame_ && drewInPart_, nextDeadline()};
}

// Keeps the smallest request of the frame: asking for 2.0, 0.5 and then 1.0 leaves 0.5. A negative
// value counts as 0, and frame() clears the request at its start.
void Runtime::wakeWithin(double realSeconds) {
  realSeconds = std::max(realSeconds, 0.0);
  if (!wakeWithin_ || realSeconds < *wakeWithin_) wakeWithin_ = realSeconds;
}

// Real seconds until the next frame has something to do: 0 means at once, and no value means that
// nothing is scheduled.
std::optional<double> Runtime::nextDeadline() const {
  // Timed work may have changed what is shown or scheduled, and the other three are handled only
  // inside a frame, so the next one must follow without waiting.
  if (ranTimedWork_ || !startQueue_.empty() || pendingLoad_ || quitRequested_) return 0.0;
  std::optional<double> soonest = wakeWithin_;
  auto consider = [&](double seconds) {
    seconds = std::max(seconds, 0.0);
    if (!soonest || seconds < *soonest) soonest = seconds;
  };
  // Scaled time runs at the time scale: frozen, it brings nothing due.
  const double scale = time_.timeScale();
  for (const DelayedCall& d : delayed_) {
    const Component* owner = d.owner.get();
    if (d.cancelled || !owner || owner->tornDown() || scale <= 0) continue;
    // Converts scaled to real seconds: a call due at 10 when the time is 9 and the scale is 0.5 is
    // 2 real seconds away.
    consider((d.due - time_.time()) / scale);
  }
  for (const auto& slot : routines_) {
    if (slot->stopped || !slot->handle) continue;
    const RoutineWait& w = slot->handle.promise().wait;
    switch (w.kind) {
      case RoutineWait::Kind::ScaledTime:
        if (scale > 0) consider((w.until - time_.time()) / scale);
        break;
      case RoutineWait::Kind::RealTime:
        // Real time ignores the scale, so these waits still bring a deadline while the game is
        // frozen.
        consider(w.until - time_.unscaledTime());
        break;
      case RoutineWait::Kind::Frame:
      case RoutineWait::Kind::None:
        consider(0);
        break;
    }
  }
  for (RuntimeSystem* s : systems_) {
    if (const std::optional<double> due = s->nextDeadline(*this)) consider(*due);
  }
  return soonest;
}

void Runtime::runStarts() {
  std::vector<Ref<Component>> queue;
  // Taken as a batch: components enabled by a start() below go to the fresh queue and start next
  // frame.
  queue.swap(startQueue_);
  for (const Ref<Component>& ref : queue) {
    Component* c = ref.get();
    if (!c) continue;
    if (c->goingAway()) {
      startQueue_.push_back(ref);  // still starts if it is taken out of a destroyed tree in time
      continue;
    }
    c->startQueued_ = false;
    // Dropped if disabled since it was queued; the next onEnable queues it again.
    if (c->started_ || c->state_ != LifeState::Enabled) continue;
    c->started_ = true;
    c->start();
    // Joins the list only after start() has run, so update() cannot come before it. This is also
    // why updates run in order of starting.
    if (c->frameCallbacks_.update) updaters_.push_back(c);
    if (c->frameCallbacks_.fixedUpdate) fixedUpdaters_.push_back(c);
  }
}

// Turns the variable frame time into whole steps and carries the rest over. With a step of 0.02, a
// frame of 0.05 would give two steps and leave 0.01 for the next frame.
void Runtime::runFixedSteps() {
  time_.fixedAccumulator_ += time_.deltaTime_;
  int steps = 0;
  // The small margin lets a step run when rounding has left the sum a hair short of it.
  while (time_.fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime) {
    if (steps == time_.maxFixedSteps()) {
      time_.fixedAccumulator_ = 0;  // drop the backlog rather than spiral
      break;
    }
    time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    time_.inFixedStep_ = true;
    for (size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
      Component* c = fixedUpdaters_[i];
      // Disabled components stay on the list and are passed over; compactLists() takes them off
      // once they are torn down.
      if (c->state_ != LifeState::Enabled || c->goingAway()) continue;
      c->fixedUpdate();
    }
    for (RuntimeSystem* s : systems_)
      s->onFixedStep(*this, Time::kFixedDeltaTime);
    time_.inFixedStep_ = false;
  }
}

void Runtime::runUpdates() {
  for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
    Component* c = updaters_[i];
    // The state is tested just before each call, so a component that an earlier update() disabled
    // or queued for destruction is skipped in this same frame.
    if (c->state_ != LifeState::Enabled || c->goingAway()) continue;
    c->update();
  }
}

void Runtime::runDelayedCalls() {
  if (delayed_.empty()) return;
  const double now = time_.time_ + kTimeEpsilon;
  // Collected before any call runs, so a call scheduled with no delay by one of them waits for the
  // next frame.
  std::vector<size_t> due;
  for (size_t i = 0; i < delayed_.size(); ++i) {
    if (!delayed_[i].cancelled && delayed_[i].due <= now) due.push_back(i);
  }
  // Earliest deadline first, and equal deadlines by their order number, so a late frame still runs
  // its calls in sequence.
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return delayed_[a].due != delayed_[b].due ? delayed_[a].due < delayed_[b].due
                                              : delayed_[a].order < delayed_[b].order;
  });
  // Indexes stay valid: calls made now only append, and removal waits for the end.
  for (size_t i : due) {
    if (delayed_[i].cancelled) continue;  // cancelled by an earlier call of this frame
    // Also serves as the "done" mark: the entry is set before the call runs, and the final sweep
    // removes it.
    delayed_[i].cancelled = true;
    Component* owner = delayed_[i].owner.get();
    if (!owner || owner->goingAway()) continue;
    // Moved out before it runs, because a call that schedules another may make delayed_ reallocate
    // and move the function being executed.
    auto call = std::move(delayed_[i].call);
    ranTimedWork_ = true;
    call();
  }
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

// ---- Routines ------------------------------------------------------------------------------

RoutineId Runtime::startRoutine(Component& owner, std::string name, Routine routine) {
  if (owner.tornDown() || !owner.object_->activeInHierarchy_) {
    Log::warning(cat("Routine '", name, "' not started: '", owner.object_->name_, "' is inactive"));
    // The empty id tests false, and the routine's frame is freed by the Routine parameter, which
    // still owns it.
    return {};
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->owner = Ref<Component>(owner);
  slot->name = std::move(name);
  slot->id = RoutineId{nextRoutineId_++};
  slot->handle = routine.release();
  // Must be set before the first resume: the waits read the clock through this pointer.
  slot->handle.promise().runtime = this;
  RoutineSlot& s = *slot;
  // Listed before it runs, so the routine can already be stopped from within its first stretch.
  // The slot lives on the heap, so `s` stays valid when the list grows.
  routines_.push_back(std::move(slot));
  resume(s);  // runs up to its first wait
  return s.id;
}

// Runs the routine to its next wait or its end. While `resuming` is above 0 nobody may destroy the
// frame, since it is executing; a stop asked for meanwhile only sets the flag and is completed
// here.
void Runtime::resume(RoutineSlot& slot) {
  ++slot.resuming;
  slot.handle.resume();
  --slot.resuming;
  if (slot.handle.done()) slot.stopped = true;
  if (slot.stopped && slot.resuming == 0 && slot.handle) {
    slot.handle.destroy();
    slot.handle = {};
  }
}

// Marks slots and frees their frames but leaves them in the list, so it can be called while
// runRoutines() is going through it by index. sweepRoutines() removes them later.
void Runtime::stopRoutines(const std::function<bool(const RoutineSlot&)>& which) {
  for (auto& slot : routines_) {
    if (slot->stopped || !which(*slot)) continue;
    slot->stopped = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (slot->resuming == 0 && slot->handle) {
      slot->handle.destroy();
      slot->handle = {};
    }
  }
}

void Runtime::stopRoutinesOfInactive() {
  stopRoutines([](const RoutineSlot& s) {
    const Component* owner = s.owner.get();
    return !owner || owner->tornDown() || !owner->object_->activeInHierarchy_;
  });
}

void Runtime::runRoutines() {
  const Time& t = time_;
  // The count is fixed up front: routines started by one that resumes here have already run to
  // their first wait and are looked at next frame.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineSlot& s = *routines_[i];
    if (s.stopped || s.resuming > 0) continue;
    const Component* owner = s.owner.get();
    if (!owner || owner->tornDown() || !owner->object_->activeInHierarchy_) {
      stopRoutines([&](const RoutineSlot& other) { return &other == &s; });
      continue;
    }
    // The owner is queued for destruction but not torn down, so the routine is held rather than
    // stopped.
    if (owner->goingAway()) continue;
    const RoutineWait& w = s.handle.promise().wait;
    // Gives each wait at least one frame: suspended in frame 7, even a wait of 0 seconds resumes
    // in frame 8 at the earliest.
    if (t.frameCount() <= w.frameAfter) continue;
    const bool due = w.kind == RoutineWait::Kind::ScaledTime ? t.time() >= w.until
                     : w.kind == RoutineWait::Kind::RealTime ? t.unscaledTime() >= w.until
                                                             : true;
    if (due) {
      ranTimedWork_ = true;
      resume(s);
    }
  }
  sweepRoutines();
}

void Runtime::sweepRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) {
    // A slot whose routine is still running stays, because resume() will touch it again when the
    // routine suspends.
    if (!s->stopped || s->resuming > 0) return false;
    if (s->handle) s->handle.destroy();
    return true;
  });
}

size_t Runtime::routineCount() const {
  // Stopped slots may linger until the next sweep and are not counted.
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->stopped; }));
}

// ---- End of frame --------------------------------------------------------------------------

void Runtime::endOfFrame() {
  // Ahead of quit and load, so objects already destroyed get neither a quit callback nor a second
  // teardown by the load.
  processDestroys();
  if (quitRequested_ && !hasQuit_) {
    carryOutQuit();
  } else if (pendingLoad_) {
    const int index = *pendingLoad_;
    // Cleared before the load is applied, so a load requested by the new scene's own awake is kept
    // for the next frame.
    pendingLoad_.reset();
    applySceneLoad(index);
  }
  sweepRoutines();
}

void Runtime::processDestroys() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  // Callbacks first, for everything queued (a callback may queue more); then the lists are
  // cleaned and the memory freed, so no walk ever meets a freed component.
  std::vector<GameObject*> deadObjects;
  std::vector<Component*> deadComponents;
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (const Ref<GameObject>& ref : objects) {
      // An object queued along with its parent may already have been torn down as part of the
      // parent's tree.
      if (GameObject* o = ref.get(); o && o->life_ != ObjectLife::Destroyed) {
        destroyNow(*o, deadObjects);
      }
    }
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (const Ref<Component>& ref : components) {
      Component* c = ref.get();
      if (!c || c->tornDown()) continue;
      destroyComponentNow(*c);
      deadComponents.push_back(c);
    }
  }
  stopRoutinesOfInactive();
  // Has to come before the memory is freed: the update lists hold raw pointers.
  compactLists();
  // Components one by one first: their objects may be freed just below.
  for (Component* c : deadComponents) {
    if (c->object_->life_ != ObjectLife::Live) continue;  // freed with its object
    std::erase_if(c->object_->components_,
                  [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  for (GameObject* o : deadObjects) {
    const size_t slot = o->ownerSlot_;
    HY_CHECK(owned_[slot].get() == o, "'", o->name_,
             "' is not where the table of owned objects has it: was it freed outside the "
             "runtime's sweep?");
    // Fills the gap with the last entry instead of shifting the rest. With five objects and slot 1
    // dying, the one in slot 4 moves to 1, which frees the dead object, and its ownerSlot_ becomes
    // 1.
    if (slot != owned_.size() - 1) {
      owned_[slot] = std::move(owned_.back());
      owned_[slot]->ownerSlot_ = slot;
    }
    owned_.pop_back();
  }
}

// Children go before their parent. Within an object all components are disabled before the first
// is destroyed, so an onDestroy does not meet a neighbour that is still enabled from before.
// Indexes allow for callbacks that add children or components.
void Runtime::teardown(GameObject& object) {
  if (object.life_ == ObjectLife::Live) transition(object, ObjectLife::Destroying);
  for (size_t i = 0; i < object.children_.size(); ++i)
    teardown(*object.children_[i]);
  // Set before the callbacks, so activateComponent() refuses to wake anything on this object from
  // here on.
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    deactivateComponent(*object.components_[i]);
  }
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.tornDown()) destroyComponentNow(c);
  }
}

void Runtime::destroyNow(GameObject& object, std::vector<GameObject*>& dead) {
  teardown(object);
  // The tree as it is now; anything a destroy callback added to it is torn down as well.
  const size_t first = dead.size();
  dead.push_back(&object);
  // `dead` doubles as the work list: children are appended while it is read, so the loop goes down
  // the tree level by level until no more are found.
  for (size_t i = first; i < dead.size(); ++i) {
    GameObject* o = dead[i];
    const bool tornDown =
        o->life_ != ObjectLife::Live && std::all_of(o->components_.begin(), o->components_.end(),
                                                    [](const auto& c) { return c->tornDown(); });
    if (!tornDown) teardown(*o);
    transition(*o, ObjectLife::Destroyed);
    for (GameObject* child : o->children_)
      dead.push_back(child);
  }
  // Unlinking the top is enough; everything below it is freed together with it.
  detach(object);
}

void Runtime::compactLists() {
  auto gone = [](const Component* c) { return c->tornDown(); };
  std::erase_if(updaters_, gone);
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(delayed_, [](const DelayedCall& d) {
    const Component* owner = d.owner.get();
    return !owner || owner->tornDown();
  });
}

// ---- The application -----------------------------------------------------------------------

std::vector<Ref<Component>> Runtime::liveComponents() const {
  // Gathered before any callback runs: one that moves a root (dontDestroyOnLoad, setParent)
  // would otherwise make the walk skip the next one.
  std::vector<Ref<Component>> live;
  walk(false, [&](GameObject& o) {
    for (const auto& c : o.components_) {
      if (c->isActiveAndEnabled()) live.emplace_back(*c);
    }
    return true;
  });
  return live;
}

void Runtime::carryOutQuit() {
  for (const Ref<Component>& ref : liveComponents()) {
    // Tested again here, since a callback earlier in the list may have disabled or freed this one.
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->onApplicationQuit();
  }
  for (RuntimeSystem* s : systems_)
    s->onQuit(*this);
  // From now on frame() returns at once without doing anything.
  hasQuit_ = true;
}

void Runtime::quitNow() {
  quitRequested_ = true;
  if (!hasQuit_) carryOutQuit();
}

void Runtime::setApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  // Stored before the callbacks, so a nested call with the same value returns early.
  applicationPaused_ = paused;
  for (const Ref<Component>& ref : liveComponents()) {
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->onApplicationPause(paused);
  }
  for (RuntimeSystem* s : systems_)
    s->onApplicationPause(*this, paused);
}

void Runtime::addSystem(RuntimeSystem& system) {
  // Keeps a plain pointer and takes no ownership: the system must outlive its stay on the list.
  // Systems are called in the order they were added.
  systems_.push_back(&system);
}

void Runtime::removeSystem(RuntimeSystem& system) {
  std::erase(systems_, &system);
}

void Runtime::destroyRoots(const std::vector<GameObject*>& roots) {
  const std::vector<GameObject*> snapshot = roots;
  for (GameObject* root : snapshot)
    destroy(*root);
  processDestroys();
}

// Destroys both sets of roots, repeating while callbacks keep creating objects, up to the pass
// limit. Systems are cleared last, after the remaining routines have been stopped. A second call
// finds nothing left to do once the lists are empty.
void Runtime::shutdown() {
  for (int pass = 0; pass < kMaxTeardownPasses; ++pass) {
    if (sceneRoots_.empty() && persistentRoots_.empty()) break;
    destroyRoots(sceneRoots_);
    destroyRoots(persistentRoots_);
  }
  stopRoutines([](const RoutineSlot&) { return true; });
  sweepRoutines();
  delayed_.clear();
  systems_.clear();
}

}  // namespace hy
