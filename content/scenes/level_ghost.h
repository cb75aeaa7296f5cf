// The level scene's ghost: the recorder and the player of game/ghost on one object "Ghost", the
// look made from the same art as the real tractor and trolley (without their shadows, drawn
// under every real vehicle), and each level's fingerprint from the mode's file.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object_db.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace game {
class GhostRecorder;
class LevelsData;
class UINController;
}  // namespace game

namespace vehicle {
class Trailer;
}

namespace content {

namespace levels {
struct ModeDef;
}

/// Adds "Ghost" to the level scene of `mode` (read from `modeFile`, its text).
game::GhostRecorder& addLevelGhost(hy::Runtime& runtime, const levels::ModeDef& mode,
                                   std::string_view modeFile, game::UINController& controller,
                                   game::LevelsData& levelsData,
                                   std::vector<std::vector<hy::Ref<vehicle::Trailer>>> trolleys);

}  // namespace content
