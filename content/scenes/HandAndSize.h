// The settings panel's LEFT-HANDED switch and UI SIZE choice, the same wherever the panel opens:
// they set the run's hand (vehicle::DrivingControls::setLeftHanded: pedals left, steering right)
// and UI size (hy::UiScale), nothing stored, and show the run's choices each time the panel
// opens, whichever screen changed them last.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_db.h"
#include "engine/ui/toggle.h"

namespace content {

struct SettingsPanel;

class HandAndSize : public hy::Copyable<HandAndSize> {
 public:
  hy::Ref<hy::Toggle> leftHandedToggle;
  /// The gold rings behind the sizes, in hy::UiScale::kChoices' order: the chosen one is lit.
  std::array<hy::Ref<hy::GameObject>, 3> sizeRings;

  /// Puts a HandAndSize on the panel's object, bound to its switch and size buttons.
  static HandAndSize& wire(const SettingsPanel& panel);

  void setLeftHanded(bool left);
  /// Chooses hy::UiScale::kChoices[index].
  void chooseSize(size_t index);
  /// Shows the run's hand and size, without firing the switch.
  void show();

 protected:
  void onEnable() override;
};

}  // namespace content
