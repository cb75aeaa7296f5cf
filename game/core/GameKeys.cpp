// The key builders.
#include "game/core/GameKeys.h"

namespace game::keys {

// Joins fixed prefixes and numbers into key strings; unlockedLevels alone adds one, so mode 0
// gives "unlockedLevelsMode1" where modeOpen gives "Mode_0".
std::string stars(int mode, int level) {
  return "Stars_Mode" + std::to_string(mode) + "Level" + std::to_string(level);
}

std::string unlockedLevels(int mode) {
  return "unlockedLevelsMode" + std::to_string(mode + 1);
}

std::string modeOpen(int mode) {
  return "Mode_" + std::to_string(mode);
}

std::string tractorBought(int index) {
  return "car_" + std::to_string(index);
}

}  // namespace game::keys
