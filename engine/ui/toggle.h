// An on/off switch for settings: a button that flips its state on each click, shows its
// checkmark object while on, and tells onValueChanged.
#pragma once

#include "engine/core/object_db.h"
#include "engine/ui/button.h"

namespace hy {

class GameObject;

class Toggle : public Copyable<Toggle, Button> {
 public:
  bool isOn() const { return isOn_; }
  /// Sets the state; onValueChanged fires only when it changes and `notify` is set.
  void setIsOn(bool on, bool notify = true);

  /// Shown while on, hidden while off (optional).
  Ref<GameObject> checkmark;
  Listeners<bool> onValueChanged;

 protected:
  void awake() override;
  /// Flips, then fires onClick.
  void clicked() override;

 private:
  void showState();
  bool isOn_ = false;
};

}  // namespace hy
