// A UI button: click listeners, a pressed look while held, and the pointers holding it. A click
// is a press and a release on the button by the same pointer; a button held by any pointer is
// "held" until that pointer lifts, wherever it moves meanwhile (the driving pedals read it).
// Put it on an object with a UiRect and usually an Image (the look it darkens when pressed).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/listeners.h"

namespace hy {

class Button : public Copyable<Button> {
 public:
  Button() = default;
  /// Copies take the listeners but none of the pointers holding the original.
  Button(const Button& other)
      : Copyable<Button>(other),
        pressedShade(other.pressedShade),
        pressedScale(other.pressedScale),
        focusable(other.focusable),
        focusStart(other.focusStart),
        onClick(other.onClick),
        interactable_(other.interactable_) {}

  /// A button that is not interactable still catches pointers but cannot be pressed or clicked;
  /// turning it off lets go of the pointers holding it.
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  /// While held, its Image's colour is multiplied by this and it (with its children) is drawn
  /// scaled by pressedScale about its centre.
  float pressedShade = 0.8f;
  float pressedScale = 0.95f;
  /// The pad's focus may rest on it (the driving pedals and steer buttons are driven by the pad
  /// itself, so they are not).
  bool focusable = true;
  /// The focus starts here when its screen or panel comes up (else on the biggest button).
  bool focusStart = false;

  Listeners<> onClick;

  /// Held by at least one pointer, interactable, and active and enabled.
  bool isHeld() const { return heldCount() > 0; }
  /// How many pointers hold it (0 while not interactable or inactive).
  int heldCount() const;
  /// Fires the click as a tap would (no-op unless interactable and active and enabled).
  void click();

  // Called by the UI system as pointers press and release it.
  void holdPointer(int pointerId);
  /// True when `pointerId` was holding it.
  bool releasePointer(int pointerId);

 protected:
  /// What a click does: fires onClick. A Toggle flips first.
  virtual void clicked() { onClick.invoke(); }
  void onDisable() override { heldPointers_.clear(); }

 private:
  std::vector<int> heldPointers_;
  bool interactable_ = true;
};

}  // namespace hy
