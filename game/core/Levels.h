// One level's record in a level scene's table: objective, star times, where the tractor starts,
// its props and its dialogue lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

struct Levels {
  /// The level's number, for the scene author; nothing reads it.
  int32_t Level = 0;
  /// Shown when the level starts.
  std::string objective;
  /// Seconds; kept for the author: any finishing time earns at least one star.
  float OneStarTime = 10;
  /// A finishing time at or below it (seconds) earns at least two stars.
  float TwoStarTime = 10;
  /// A finishing time at or below it (seconds) earns three stars.
  float ThreeStarTime = 10;
  /// Where the tractor is placed when the level starts (position and rotation).
  hy::Ref<hy::GameObject> TractorPosition;
  /// The level's props, obstacles and targets, inactive until the level starts.
  hy::Ref<hy::GameObject> LevelProbs;
  /// Entry 0 is shown when the level starts, entry 1 when the trolley has been hooked.
  std::vector<std::string> gameDialogues;
};

}  // namespace game
