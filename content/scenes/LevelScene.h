// A level scene: one per mode, holding that mode's five levels from its level file. The yard
// that every level shares, each level's props (inactive until the level controller picks the
// level), the five tractors of the shop (inactive until one is placed), the driving controls,
// the level's screens and the controller that runs them.
#pragma once

#include <string>
#include <string_view>

#include "game/core/GameKeys.h"

namespace hy {
class Runtime;
}

namespace content {

struct LevelScene {
  /// The scene names of modes 0 to 3, in build-list order.
  static constexpr const char* kSceneNames[game::kModeCount] = {
      "1.TractorParking", "2.AnimalTranport", "3.HaylageTransport", "4..MilkTransport"};
  /// Builds the scene of `mode` from its level file. A level file that does not load logs the
  /// loader's message (file, level, field) and loads level selection, which shows it.
  static void build(hy::Runtime& runtime, int mode);
  /// Whether the game ships a level file for `mode` (its scene has a builder).
  static bool isMade(int mode);
  /// Why the scene of `mode` cannot be built ("" when it can): its level file's error.
  static std::string problemWith(int mode);
  /// The mode whose level scene has this name, or -1.
  static int modeOfScene(std::string_view name);
};

}  // namespace content
