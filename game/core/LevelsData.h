// A level scene's table of its mode's five levels, and the level timer that shows the running
// attempt as minutes and seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/core/Levels.h"
#include "game/core/Singleton.h"

namespace game {

class LevelsData : public Singleton<LevelsData> {
 public:
  /// Level number n (1 to 5) is at index n - 1.
  std::vector<Levels> Level;
  /// Shows the running time.
  hy::Ref<hy::Text> TimeText;
  /// The timer runs while true.
  bool StartCounter = false;
  /// Seconds of the attempt (scaled time: it stands still while the game is frozen).
  float TimeCount = 0;
  /// Whole minutes, whole seconds within the minute, and the fraction of a second of TimeCount,
  /// recomputed every running frame.
  int32_t min = 0;
  int32_t sec = 0;
  float milisec = 0;

  /// "mm:ss", each at least two digits: 75.4 s is "01:15", 100 minutes "100:00".
  static std::string FormatTime(int32_t minutes, int32_t seconds);

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
