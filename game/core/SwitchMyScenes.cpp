// Scene switching from buttons.
#include "game/core/SwitchMyScenes.h"

#include "engine/core/runtime.h"

namespace game {

void SwitchMyScenes::LoadScene(int32_t index) {
  runtime().loadScene(index);
}

}  // namespace game
