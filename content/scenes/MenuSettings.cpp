// The settings panel opened from the main menu.
#include "content/scenes/MenuSettings.h"

#include "content/scenes/HandAndSize.h"
#include "content/scenes/settings_sound.h"
#include "content/screens/settings_panel.h"
#include "engine/ui/button.h"
#include "game/audio/SoundManager.h"
#include "vehicle/DrivingControls.h"

namespace content {
namespace {

// Plays the close sound for true and the ordinary click for false; with no SoundManager alive the
// press is silent.
void settingsClick(bool cross) {
  if (game::SoundManager* s = game::SoundManager::instance.get())
    cross ? s->ButtonCross() : s->ButtonClick();
}

}  // namespace

// Both toggles, the ghost toggle and the three buttons are dereferenced without a check, so the
// panel has to be completely built before it is passed in.
void MenuSettings::bind(const SettingsPanel& panel) {
  settingPanel = panel.panel;
  steeringWheelRing = panel.steeringWheelRing;
  buttonsRing = panel.buttonsRing;
  musicToggle = panel.musicToggle;
  soundToggle = panel.soundToggle;
  const hy::Ref<MenuSettings> self = this;
  // The listener stores its own copy of `self`, because the local one is gone by the time a click
  // arrives. As a Ref it also turns a click after this component's destruction into a no-op.
  auto wire = [&self](hy::Button* button, void (MenuSettings::*handler)()) {
    button->onClick.addListener([self, handler] {
      if (MenuSettings* m = self.get()) (m->*handler)();
    });
  };
  wire(panel.closeButton, &MenuSettings::OnCrossSettingPanel);
  wire(panel.steeringWheelChoice, &MenuSettings::OnClickSteeringWheel);
  wire(panel.buttonsChoice, &MenuSettings::OnClickBtns);
  wireSoundSwitches(runtime(), *panel.musicToggle, *panel.soundToggle);
  wireGhostSwitch(*panel.ghostToggle);
  HandAndSize::wire(panel);
}

// Rings and switches are refreshed before the panel is shown, so it opens on the current state and
// not on that of its last opening.
void MenuSettings::OnClickSettingBtn() {
  showChosenControl();
  showSoundSwitches(runtime(), musicToggle.get(), soundToggle.get());
  if (hy::GameObject* p = settingPanel.get()) p->setActive(true);
}

void MenuSettings::OnCrossSettingPanel() {
  settingsClick(true);
  if (hy::GameObject* p = settingPanel.get()) p->setActive(false);
}

void MenuSettings::OnClickSteeringWheel() {
  settingsClick(false);
  vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::SteeringWheel);
  showChosenControl();
}

void MenuSettings::OnClickBtns() {
  settingsClick(false);
  vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::Buttons);
  showChosenControl();
}

// Exactly one choice is ringed: any control other than the steering wheel counts as buttons.
void MenuSettings::showChosenControl() {
  const bool wheel =
      vehicle::DrivingControls::mobileControls == vehicle::MobileControls::SteeringWheel;
  if (hy::GameObject* r = steeringWheelRing.get()) r->setActive(wheel);
  if (hy::GameObject* r = buttonsRing.get()) r->setActive(!wheel);
}

}  // namespace content
