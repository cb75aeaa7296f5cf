// The mode selection scene "ModeSelection": a card per transport mode with its picture, title,
// stars, lock, PLAY button and newest-mode marker; the total stars; the not-enough-stars panel
// with its OK button; back to tractor selection.
#pragma once

#include "game/core/GameKeys.h"

namespace hy {
class Runtime;
}

namespace content {

struct ModeSelection {
  static constexpr const char* kSceneName = "ModeSelection";
  /// The mode titles, modes 0 to 3.
  static constexpr const char* kModeNames[game::kModeCount] = {
      "TRACTOR PARKING", "ANIMAL TRANSPORT", "HAY TRANSPORT", "MILK TRANSPORT"};
  /// Total stars that open modes 1, 2 and 3.
  static constexpr int kStarsForMode[3] = {8, 20, 32};
  static void build(hy::Runtime& runtime);
};

}  // namespace content
