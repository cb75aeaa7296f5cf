// Collider: registration with the physics and the questions a shape can answer.
#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/b2_convert.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace hy {

// Ties a collider to the physics system: enabling registers it, disabling takes its shape out. The
// queries read the fixture that the system makes at its next sync. A copy takes the settings
// alone, so its system, fixture and owner pointers start null.
Collider::Collider(const Collider& other)
    : Component(other),
      offset(other.offset),
      isTrigger(other.isTrigger),
      friction(other.friction),
      restitution(other.restitution),
      pickOrder(other.pickOrder) {}

void Collider::onEnable() {
  if (PhysicsSystem* ps = PhysicsSystem::of(runtime())) ps->add(*this);
}

void Collider::onDisable() {
  if (system_) system_->remove(*this);
}

void Collider::setTrigger(bool trigger) {
  isTrigger = trigger;
  if (fixture_) fixture_->SetSensor(trigger);
}

void Collider::refresh() {
  if (system_) system_->refresh(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (owner_) return owner_;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    for (Rigidbody* rb : o->getComponents<Rigidbody>()) {
      if (rb->isActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
  // A collider enabled since the last sync has no fixture yet, so make it now; a shape that was
  // refused still answers false.
  if (system_ && !fixture_) system_->sync();
  return fixture_ && fixture_->TestPoint(toB2(worldPoint));
}

}  // namespace hy
