// The level screens' buttons bound to the level controller's handlers. The level cannot play
// without any of them: a missing one is named when the scene's build ends ("LevelCanvas" and the
// field of LevelScreens), which stops a Debug build; a Release build logs it and plays on without
// that button.
#pragma once

#include <span>

#include "content/screens/level_screens.h"

namespace hy {
class Button;
class Runtime;
}  // namespace hy

namespace game {
class UINController;
}

namespace content {

/// One button of the level screens and the controller's handler it calls.
struct LevelButton {
  const char* field;
  hy::Button* LevelScreens::*button;
  void (game::UINController::*handler)();
};

/// Every button the level binds.
std::span<const LevelButton> levelButtons();

/// Binds each button of levelButtons() that `screens` has to `controller`'s handler, and lists
/// every one with the build's checks (Runtime::requireWired), so a missing one is reported.
void bindLevelButtons(hy::Runtime& runtime, const LevelScreens& screens,
                      game::UINController& controller);

}  // namespace content
