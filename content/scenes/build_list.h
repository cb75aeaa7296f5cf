// The game's scenes in build order.
#pragma once

#include "engine/core/build_list.h"

namespace content {

/// 0 "Consent", 1 "UIMainMenu", 2 "VehicleSelectionScene", 3 "ModeSelection",
/// 4 "LevelSelection", 5-8 the level scenes of the four modes; then the development scene
/// 9 "Showcase".
hy::BuildList gameBuildList();

}  // namespace content
