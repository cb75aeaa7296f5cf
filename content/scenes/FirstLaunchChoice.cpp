// The first-launch question of the main menu.
#include "content/scenes/FirstLaunchChoice.h"

#include "content/scenes/first_launch_panel.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "game/core/GameKeys.h"
#include "vehicle/DrivingControls.h"

namespace content {

// Holds the player's pick apart from the controls in force: the tiles change only wheel and
// leftHanded and relight the rings, and OK alone writes the pick to DrivingControls. bind has to
// run before start, or ask finds no panel to open. OK and the back key both end in close, which
// records the answer.
void FirstLaunchChoice::bind(const FirstLaunchPanel& built) {
  panel = built.panel;
  for (size_t i = 0; i < 2; ++i) {
    steeringRings[i] = built.steeringRings[i];
    handRings[i] = built.handRings[i];
  }
  // Listeners hold a Ref instead of a bare this, so a click that outlives the component does
  // nothing.
  const hy::Ref<FirstLaunchChoice> self = this;
  auto wire = [&self](hy::Button* button, auto action) {
    button->onClick.addListener([self, action] {
      if (FirstLaunchChoice* c = self.get()) action(*c);
    });
  };
  wire(built.steering[0], [](FirstLaunchChoice& c) { c.chooseWheel(true); });
  wire(built.steering[1], [](FirstLaunchChoice& c) { c.chooseWheel(false); });
  // Tile 0 is the right hand and passes false, while steering tile 0 passes true; showPick lights
  // the rings in this same order.
  wire(built.hands[0], [](FirstLaunchChoice& c) { c.chooseLeftHanded(false); });
  wire(built.hands[1], [](FirstLaunchChoice& c) { c.chooseLeftHanded(true); });
  wire(built.okButton, [](FirstLaunchChoice& c) { c.OnClickOk(); });
}

void FirstLaunchChoice::onEnable() {
  if (hy::Input* input = runtime().service<hy::Input>()) input->addBackHandler(*this);
}

void FirstLaunchChoice::onDisable() {
  leaveInput();
}

void FirstLaunchChoice::start() {
  if (!hy::prefs(runtime()).hasKey(game::keys::kDrivingChoiceShown)) ask();
}

// Rereads the controls in force, so a pick left unconfirmed earlier is dropped, and sets the rings
// before the panel appears.
void FirstLaunchChoice::ask() {
  wheel = vehicle::DrivingControls::mobileControls == vehicle::MobileControls::SteeringWheel;
  leftHanded = vehicle::DrivingControls::leftHanded;
  showPick();
  if (hy::GameObject* p = panel.get()) p->setActive(true);
}

void FirstLaunchChoice::chooseWheel(bool steeringWheel) {
  wheel = steeringWheel;
  showPick();
}

void FirstLaunchChoice::chooseLeftHanded(bool left) {
  leftHanded = left;
  showPick();
}

void FirstLaunchChoice::OnClickOk() {
  vehicle::DrivingControls::setMobileControls(wheel ? vehicle::MobileControls::SteeringWheel
                                                    : vehicle::MobileControls::Buttons);
  vehicle::DrivingControls::setLeftHanded(leftHanded);
  close();
}

bool FirstLaunchChoice::takeBack() {
  hy::GameObject* p = panel.get();
  // With the panel closed the press is not taken.
  if (!p || !p->activeInHierarchy()) return false;
  close();
  return true;
}

void FirstLaunchChoice::showPick() {
  // Row 0 is steering and row 1 the hands, with one true in each: buttons and right hand give
  // {false, true} and {true, false}.
  const bool lit[2][2] = {{wheel, !wheel}, {!leftHanded, leftHanded}};
  for (size_t i = 0; i < 2; ++i) {
    if (hy::GameObject* r = steeringRings[i].get()) r->setActive(lit[0][i]);
    if (hy::GameObject* r = handRings[i].get()) r->setActive(lit[1][i]);
  }
}

void FirstLaunchChoice::close() {
  // start tests only that the key exists, so the stored 1 carries no choice.
  hy::prefs(runtime()).setInt(game::keys::kDrivingChoiceShown, 1);
  if (hy::GameObject* p = panel.get()) p->setActive(false);
}

}  // namespace content
