// Component conveniences that forward to the runtime.
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace hy {

// Implements the component's own side of enabling, routines, delayed calls and messages, mostly by
// working on queues the runtime owns. Those queues hold entries of many components, so lookups by
// name also compare the owner's id. Physics and input events come in through ComponentEvents,
// which tests whether the component can take them before calling its protected callback.
const char* lifeStateName(LifeState state) {
  switch (state) {
    case LifeState::Created:
      return "created";
    case LifeState::Awake:
      return "awake";
    case LifeState::Enabled:
      return "enabled";
    case LifeState::Disabled:
      return "disabled";
    case LifeState::Destroying:
      return "destroying";
    case LifeState::Destroyed:
      return "destroyed";
  }
  return "?";
}

void Component::update() {
  HY_CHECK(false, "Component::update() was called on '", object_->name(),
           "': the base has nothing to do and is never called by the runtime. Drop the call; a "
           "component gets update because its type overrides it");
}

void Component::fixedUpdate() {
  HY_CHECK(false, "Component::fixedUpdate() was called on '", object_->name(),
           "': the base has nothing to do and is never called by the runtime. Drop the call; a "
           "component gets fixedUpdate because its type overrides it");
}

Transform& Component::transform() const {
  return object_->transform();
}
Runtime& Component::runtime() const {
  return object_->runtime();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // During or after teardown only the flag changes; no callback may bring the component back to
  // life.
  if (tornDown()) return;
  Runtime& rt = runtime();
  if (!enabled) {
    rt.deactivateComponent(*this);
  } else if (object_->activeInHierarchy()) {
    if (rt.buildDepth_ == 0) {
      rt.activateComponent(*this);
    } else {
      // Inside a build the callbacks must wait until the builder has set the remaining fields, so
      // the component is only marked here.
      awaitingBuild_ = true;
    }
  }
}

RoutineId Component::startRoutine(Routine routine) {
  return runtime().startRoutine(*this, {}, std::move(routine));
}

RoutineId Component::startRoutine(std::string name, Routine routine) {
  return runtime().startRoutine(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(std::string_view name) {
  runtime().stopRoutines(
      [&](const Runtime::RoutineSlot& s) { return s.owner.id() == id() && s.name == name; });
}

void Component::stopRoutine(RoutineId routine) {
  // The routine id alone decides; unlike the other overloads, this one does not compare the owner.
  runtime().stopRoutines([&](const Runtime::RoutineSlot& s) { return s.id == routine; });
}

void Component::stopAllRoutines() {
  runtime().stopRoutines([&](const Runtime::RoutineSlot& s) { return s.owner.id() == id(); });
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> call) {
  Runtime& rt = runtime();
  // The due time is fixed now in the runtime's time: a 2.5 second delay requested at 10 falls due
  // at 12.5. The rising order number tells apart calls due at the same moment.
  rt.delayed_.push_back(Runtime::DelayedCall{Ref<Component>(this), std::move(name),
                                             rt.time_.time() + delaySeconds, rt.delayedOrder_++,
                                             std::move(call)});
}

void Component::cancelInvoke(std::string_view name) {
  for (auto& d : runtime().delayed_) {
    // Matching calls are marked and stay in the list, so its size and order do not change here;
    // isInvoking() ignores marked entries. Every pending call of that name is cancelled, not just
    // the first.
    if (d.owner.id() == id() && d.name == name) d.cancelled = true;
  }
}

void Component::cancelInvoke() {
  for (auto& d : runtime().delayed_) {
    if (d.owner.id() == id()) d.cancelled = true;
  }
}

bool Component::isInvoking(std::string_view name) const {
  for (const auto& d : runtime().delayed_) {
    if (d.owner.id() == id() && d.name == name && !d.cancelled) return true;
  }
  return false;
}

void Component::onMessage(std::string name, std::function<void(const std::any&)> handler) {
  // Handlers accumulate: registering a name again adds a second handler and leaves the first in
  // place.
  messageHandlers_.push_back({std::move(name), std::move(handler)});
}

void Component::wrongPayload(std::string_view message, std::string_view takes,
                             const std::any& payload) const {
  std::string sent = "nothing";
  if (payload.has_value()) {
    int status = 0;
    char* plain = abi::__cxa_demangle(payload.type().name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name still identifies the payload in the message.
    sent = status == 0 && plain ? plain : payload.type().name();
    // __cxa_demangle allocates its result with malloc, so the caller must free it; a null result
    // is harmless to free.
    std::free(plain);
  }
  HY_CHECK(false, "Message '", message, "' to '", object_->name(), "' carried ", sent,
           " but its handler takes ", takes, ": send a ", takes,
           ", or register a handler for the type that is sent");
  // Reached only where HY_CHECK is compiled out, since a failing check aborts.
  Log::error(cat("Message '", message, "' to '", object_->name(), "' carried ", sent,
                 " but its handler takes ", takes, "; that handler was skipped"));
}

bool ComponentEvents::deliverable(const Component& c) {
  // The component's own enabled flag is deliberately absent from the test: a disabled component on
  // an active object still receives these events, while one queued for destruction does not.
  return c.awoken() && !c.goingAway() && c.object_->activeInHierarchy();
}

void ComponentEvents::triggerEnter(Component& c, const TriggerInfo& info) {
  if (deliverable(c)) c.onTriggerEnter(info);
}
void ComponentEvents::triggerExit(Component& c, const TriggerInfo& info) {
  if (deliverable(c)) c.onTriggerExit(info);
}
void ComponentEvents::collisionEnter(Component& c, const CollisionInfo& info) {
  if (deliverable(c)) c.onCollisionEnter(info);
}
void ComponentEvents::pointerDrag(Component& c, const DragInfo& info) {
  if (deliverable(c)) c.onPointerDrag(info);
}

}  // namespace hy
