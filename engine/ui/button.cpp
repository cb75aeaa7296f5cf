// Button presses and clicks.
#include "engine/ui/button.h"

#include <algorithm>

namespace hy {

int Button::heldCount() const {
  // holdPointer() records ids even while the button is not interactable, so the count is masked
  // here.
  if (!interactable_ || !isActiveAndEnabled()) return 0;
  return static_cast<int>(heldPointers_.size());
}

void Button::click() {
  if (interactable_ && isActiveAndEnabled()) clicked();
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  if (!on) heldPointers_.clear();
}

void Button::holdPointer(int pointerId) {
  // Each id is stored once, so a repeated press cannot raise heldCount() and one release removes
  // it.
  if (std::find(heldPointers_.begin(), heldPointers_.end(), pointerId) == heldPointers_.end())
    heldPointers_.push_back(pointerId);
}

bool Button::releasePointer(int pointerId) {
  return std::erase(heldPointers_, pointerId) > 0;
}

}  // namespace hy
