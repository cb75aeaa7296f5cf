// Toggle state.
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"

namespace hy {

void Toggle::setIsOn(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  showState();  // also when unchanged: the checkmark may have been set after awake
  if (changed && notify) onValueChanged.invoke(isOn_);
}

void Toggle::awake() {
  showState();
}

void Toggle::clicked() {
  setIsOn(!isOn_);
  Button::clicked();
}

void Toggle::showState() {
  if (GameObject* mark = checkmark.get()) mark->setActive(isOn_);
}

}  // namespace hy
