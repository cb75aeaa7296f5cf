// The back key as a screen's back button.
#include "content/scenes/BackKeyButtons.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace content {

void BackKeyButtons::update() {
  const hy::Input* input = runtime().service<hy::Input>();
  if (!input || !input->backPressed()) return;
  for (const hy::Ref<hy::GameObject>& b : blockers) {
    if (b && b->activeInHierarchy()) return;
  }
  for (const hy::Ref<hy::Button>& b : buttons) {
    if (b && b->gameObject().activeInHierarchy()) {
      b->click();
      return;
    }
  }
}

}  // namespace content
