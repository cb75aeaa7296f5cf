// The build list. Scenes still to be made keep their place without a builder: asking for one
// is the runtime's logged error.
#include "content/scenes/build_list.h"

#include "content/scenes/ConsentScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/LevelSelection.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/ModeSelection.h"
#include "content/scenes/Showcase.h"
#include "content/scenes/VehicleSelectionScene.h"
#include "content/tractors/drive_test.h"

namespace content {

hy::BuildList gameBuildList() {
  hy::BuildList list;
  list.add(ConsentScene::kSceneName, ConsentScene::build);
  list.add(MainMenuScene::kSceneName, MainMenuScene::build);
  list.add(VehicleSelectionScene::kSceneName, VehicleSelectionScene::build);
  list.add(ModeSelection::kSceneName, ModeSelection::build);
  list.add(LevelSelection::kSceneName, LevelSelection::build);
  list.add(LevelScene::kSceneNames[0], [](hy::Runtime& rt) { LevelScene::build(rt, 0); });
  for (int mode = 1; mode < 4; ++mode)
    list.add(LevelScene::kSceneNames[mode], nullptr);
  // Development scenes come after the game's own.
  list.add(Showcase::kSceneName, Showcase::build);
  list.add("DriveTest", buildDriveTest);
  return list;
}

}  // namespace content
