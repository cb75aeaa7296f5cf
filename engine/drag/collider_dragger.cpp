// Pointer drags on colliders, through the main camera.
#include "engine/drag/collider_dragger.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"

namespace hy {

ColliderDragger::ColliderDragger(Runtime& runtime, Input& input)
    : runtime_(runtime), input_(input) {
  // The input holds this object until the destructor removes it, so it must outlive the dragger.
  input_.addPointerHandler(*this);
}

ColliderDragger::~ColliderDragger() {
  input_.removePointerHandler(*this);
}

bool ColliderDragger::pointerDown(const PointerEvent& event) {
  PhysicsSystem* physics = PhysicsSystem::of(runtime_);
  const Camera* camera = Camera::main(runtime_);
  if (!physics || !camera) return false;
  Collider* hit = physics->topColliderAt(camera->screenToWorld(event.position));
  if (!hit) return false;
  // The press position seeds the drag, so the first move's delta is measured from the press.
  drags_.push_back({event.id, &hit->gameObject(), event.position});
  return true;
}

void ColliderDragger::pointerMove(const PointerEvent& event) {
  auto it = std::find_if(drags_.begin(), drags_.end(),
                         [&](const Drag& d) { return d.pointerId == event.id; });
  if (it == drags_.end()) return;
  GameObject* object = it->object.get();
  const Camera* camera = Camera::main(runtime_);
  // The entry stays until pointerUp. A move skipped here leaves `last` alone, so the next
  // delivered delta covers the skipped distance too: from 10, a skipped 15 and then 18 give 8.
  if (!object || !camera) return;
  const DragInfo info{event.id, event.position, camera->screenToWorld(event.position),
                      event.position - it->last};
  // Stored before the callbacks run, as they may change the drag list and invalidate `it`.
  it->last = event.position;
  const size_t count = object->componentCount();
  // Components added by a callback wait for the next move, since the count is taken first; the
  // second test keeps the index valid if the list shrinks.
  for (size_t i = 0; i < count && i < object->componentCount(); ++i) {
    ComponentEvents::pointerDrag(object->component(i), info);
  }
}

void ColliderDragger::pointerUp(const PointerEvent& event) {
  std::erase_if(drags_, [&](const Drag& d) { return d.pointerId == event.id; });
}

}  // namespace hy
