// The back key as a screen's back button.
#include "content/scenes/BackKeyButtons.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"

namespace content {

// Joins the input service's back handlers while enabled and judges each press by what is shown at
// that moment, so panels may open or close without telling it.
void BackKeyButtons::onEnable() {
  if (hy::Input* input = runtime().service<hy::Input>()) input->addBackHandler(*this);
}

void BackKeyButtons::onDisable() {
  leaveInput();
}

bool BackKeyButtons::takeBack() {
  // Blockers are checked first, so a button shown beneath one is not clicked.
  for (const hy::Ref<hy::GameObject>& b : blockers) {
    if (b && b->activeInHierarchy()) return true;
  }
  for (const hy::Ref<hy::Button>& b : buttons) {
    if (b && b->gameObject().activeInHierarchy()) {
      b->click();
      return true;
    }
  }
  return false;
}

}  // namespace content
