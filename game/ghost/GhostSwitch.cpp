// The ghost's switch for the run.
#include "game/ghost/GhostSwitch.h"

#include "game/audio/SoundManager.h"

namespace game {

// Keeps the choice in a static, so it outlives any one toggle: enabling copies it into the toggle,
// and each flip writes it back.
bool GhostSwitch::shown = true;

void GhostSwitch::onEnable() {
  if (hy::Toggle* t = toggle.get()) t->setIsOn(shown, false);
}

void GhostSwitch::start() {
  if (hy::Toggle* t = toggle.get()) {
    t->onValueChanged.addListener([](bool on) {
      if (SoundManager* m = SoundManager::instance.get()) m->ButtonClick();
      shown = on;
    });
  }
}

}  // namespace game
