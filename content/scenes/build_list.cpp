// The build list. A mode without a shipped level file keeps its scene's place without a builder:
// asking for it is the runtime's logged error, and the screens that lead there ask first.
#include "content/scenes/build_list.h"

#include "content/scenes/ConsentScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/LevelSelection.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/ModeSelection.h"
#include "content/scenes/Showcase.h"
#include "content/scenes/VehicleSelectionScene.h"
#include "content/tractors/drive_test.h"
#include "game/core/GameKeys.h"

namespace content {

hy::BuildList gameBuildList() {
  hy::BuildList list;
  list.add(ConsentScene::kSceneName, ConsentScene::build);
  list.add(MainMenuScene::kSceneName, MainMenuScene::build);
  list.add(VehicleSelectionScene::kSceneName, VehicleSelectionScene::build);
  list.add(ModeSelection::kSceneName, ModeSelection::build);
  list.add(LevelSelection::kSceneName, LevelSelection::build);
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    if (!LevelScene::isMade(mode)) {
      list.add(LevelScene::kSceneNames[mode], nullptr);
      continue;
    }
    list.add(
        LevelScene::kSceneNames[mode], [mode](hy::Runtime& rt) { LevelScene::build(rt, mode); },
        [mode] { return LevelScene::problemWith(mode); });
  }
  // Development scenes come after the game's own.
  list.add(Showcase::kSceneName, Showcase::build);
  list.add("DriveTest", buildDriveTest);
  return list;
}

}  // namespace content
