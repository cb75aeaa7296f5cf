// The hand and UI size of the settings panel.
#include "content/scenes/HandAndSize.h"

#include <cmath>

#include "content/screens/settings_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_scale.h"
#include "game/audio/SoundManager.h"
#include "vehicle/DrivingControls.h"

namespace content {

// Ties the settings panel's switch and size buttons to the run-wide values in DrivingControls and
// UiScale. wire adds the component and the listeners that call its setters, and show copies the
// current values back to the panel, so no second copy can go stale. Call wire once per panel: each
// call adds another component and another set of listeners.
HandAndSize& HandAndSize::wire(const SettingsPanel& panel) {
  HandAndSize& h = panel.panel->addComponent<HandAndSize>();
  h.leftHandedToggle = panel.leftHandedToggle;
  for (size_t i = 0; i < h.sizeRings.size(); ++i)
    h.sizeRings[i] = panel.uiSizeRings[i];
  const hy::Ref<HandAndSize> self = &h;
  panel.leftHandedToggle->onValueChanged.addListener([self](bool on) {
    if (HandAndSize* s = self.get()) s->setLeftHanded(on);
  });
  for (size_t i = 0; i < panel.uiSizeChoices.size(); ++i) {
    panel.uiSizeChoices[i]->onClick.addListener([self, i] {
      if (HandAndSize* s = self.get()) s->chooseSize(i);
    });
  }
  return h;
}

void HandAndSize::onEnable() {
  show();
}

void HandAndSize::setLeftHanded(bool left) {
  if (game::SoundManager* m = game::SoundManager::instance.get()) m->ButtonClick();
  vehicle::DrivingControls::setLeftHanded(left);
}

void HandAndSize::chooseSize(size_t index) {
  // An index past the choices is dropped before the click or the scale change.
  if (index >= hy::UiScale::kChoices.size()) return;
  if (game::SoundManager* m = game::SoundManager::instance.get()) m->ButtonClick();
  hy::UiScale::set(hy::UiScale::kChoices[index]);
  show();
}

void HandAndSize::show() {
  if (hy::Toggle* t = leftHandedToggle.get())
    t->setIsOn(vehicle::DrivingControls::leftHanded, false);
  for (size_t i = 0; i < sizeRings.size(); ++i) {
    // Compares floats with a 0.01 tolerance; a scale that matches no choice leaves every ring
    // unlit.
    const bool chosen = std::abs(hy::UiScale::current() - hy::UiScale::kChoices[i]) < 0.01f;
    if (hy::GameObject* r = sizeRings[i].get()) r->setActive(chosen);
  }
}

}  // namespace content
