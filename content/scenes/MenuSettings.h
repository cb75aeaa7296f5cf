// The main menu's settings: the gear opens the level's settings panel over the menu (how to steer,
// music, sound), and the choices made there last for the rest of the run, as in a level. Nothing
// is stored. A control choice rings itself and the panel stays open; the cross (or the back key)
// closes it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_db.h"
#include "engine/ui/toggle.h"

namespace content {

struct SettingsPanel;

class MenuSettings : public hy::Component {
 public:
  /// The panel and the parts it shows the run's state on.
  hy::Ref<hy::GameObject> settingPanel;
  hy::Ref<hy::GameObject> steeringWheelRing;
  hy::Ref<hy::GameObject> buttonsRing;
  hy::Ref<hy::Toggle> musicToggle;
  hy::Ref<hy::Toggle> soundToggle;

  /// Takes the panel's parts and binds its buttons and switches to this menu's handlers.
  void bind(const SettingsPanel& panel);

  /// Opens the panel showing the control and the sound the run is on.
  void OnClickSettingBtn();
  void OnCrossSettingPanel();
  void OnClickSteeringWheel();
  void OnClickBtns();

 private:
  void showChosenControl();
};

}  // namespace content
