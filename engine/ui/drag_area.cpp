// Drag area presses, moves and releases.
#include "engine/ui/drag_area.h"

namespace hy {

bool DragArea::press(const PointerEvent& event) {
  if (held_ || !isActiveAndEnabled()) return false;
  held_ = true;
  pointer_ = event.id;
  position_ = event.position;
  onPress.invoke(event);
  return true;
}

void DragArea::drag(const PointerEvent& event) {
  if (!held_ || event.id != pointer_) return;
  position_ = event.position;
  onDrag.invoke(event);
}

void DragArea::release(const PointerEvent& event) {
  if (!held_ || event.id != pointer_) return;
  // Cleared before the listeners run, so they see isHeld() as false and a new press can already be
  // accepted.
  held_ = false;
  position_ = event.position;
  onRelease.invoke(event);
}

void DragArea::onDisable() {
  // Passing the stored pointer id gets through release()'s own check; the position is the last one
  // seen.
  if (held_) release({pointer_, PointerPhase::Cancel, position_});
}

}  // namespace hy
