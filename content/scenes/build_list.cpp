// The build list. Each screen's builder fills its scene; a scene without its builder yet loads
// empty, so the flows between scenes can already be driven.
#include "content/scenes/build_list.h"

#include "content/scenes/Showcase.h"
#include "content/tractors/drive_test.h"

namespace content {
namespace {

void emptyScene(hy::Runtime&) {}

}  // namespace

hy::BuildList gameBuildList() {
  hy::BuildList list;
  for (const char* name :
       {"Consent", "UIMainMenu", "VehicleSelectionScene", "ModeSelection", "LevelSelection",
        "1.TractorParking", "2.AnimalTranport", "3.HaylageTransport", "4..MilkTransport"}) {
    list.add(name, emptyScene);
  }
  // Development scenes come after the game's own.
  list.add(Showcase::kSceneName, Showcase::build);
  list.add("DriveTest", buildDriveTest);
  return list;
}

}  // namespace content
