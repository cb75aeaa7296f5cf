// Component conveniences that forward to the runtime.
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace hy {

Transform& Component::transform() const {
  return object_->transform();
}
Runtime& Component::runtime() const {
  return object_->runtime();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (destroyed_) return;
  Runtime& rt = runtime();
  if (!enabled) {
    rt.deactivateComponent(*this);
  } else if (object_->activeInHierarchy()) {
    if (rt.buildDepth_ == 0) {
      rt.activateComponent(*this);
    } else {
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
  runtime().stopRoutines([&](const Runtime::RoutineSlot& s) { return s.id == routine; });
}

void Component::stopAllRoutines() {
  runtime().stopRoutines([&](const Runtime::RoutineSlot& s) { return s.owner.id() == id(); });
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> call) {
  Runtime& rt = runtime();
  rt.delayed_.push_back(Runtime::DelayedCall{Ref<Component>(this), std::move(name),
                                             rt.time_.time() + delaySeconds, rt.delayedOrder_++,
                                             std::move(call)});
}

void Component::cancelInvoke(std::string_view name) {
  for (auto& d : runtime().delayed_) {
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
  messageHandlers_.push_back({std::move(name), std::move(handler)});
}

bool ComponentEvents::deliverable(const Component& c) {
  return c.awoken_ && !c.goingAway() && c.object_->activeInHierarchy();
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
