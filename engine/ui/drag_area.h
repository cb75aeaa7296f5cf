// A UI area that follows the pointer pressed on it until that pointer lifts: an on-screen
// steering wheel, a slider. It hears the press, every move (wherever the pointer goes) and the
// release; one pointer at a time holds it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/listeners.h"
#include "engine/input/input.h"

namespace hy {

class DragArea : public Copyable<DragArea> {
 public:
  DragArea() = default;
  /// Copies take the listeners but not the pointer holding the original.
  DragArea(const DragArea& other)
      : Copyable<DragArea>(other),
        onPress(other.onPress),
        onDrag(other.onDrag),
        onRelease(other.onRelease) {}

  /// Positions in screen pixels, origin at the bottom left.
  Listeners<const PointerEvent&> onPress;
  Listeners<const PointerEvent&> onDrag;
  /// The holding pointer lifted (phase Up) or was lost (Cancel, also when the area is
  /// disabled or deactivated while held).
  Listeners<const PointerEvent&> onRelease;

  bool isHeld() const { return held_; }
  /// The pointer holding it; meaningful only while held.
  int heldPointer() const { return pointer_; }
  /// Where that pointer is now.
  Vec2 pointerPosition() const { return position_; }

  // Called by the UI system.
  /// False when another pointer already holds it.
  bool press(const PointerEvent& event);
  void drag(const PointerEvent& event);
  void release(const PointerEvent& event);

 protected:
  void onDisable() override;

 private:
  bool held_ = false;
  int pointer_ = 0;
  Vec2 position_;
};

}  // namespace hy
