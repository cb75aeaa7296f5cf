// The level timer.
#include "game/core/LevelsData.h"

#include <cmath>
#include <cstdio>

#include "engine/core/runtime.h"

namespace game {

// Adds up scaled frame time while StartCounter is set and rewrites the shown time on each such
// frame; start zeroes the time but leaves the flag as it was.
std::string LevelsData::FormatTime(int32_t minutes, int32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes),
                static_cast<int>(seconds));
  return text;
}

void LevelsData::start() {
  TimeCount = 0;
}

void LevelsData::update() {
  if (!StartCounter) return;
  TimeCount += runtime().time().deltaTime();
  min = static_cast<int32_t>(std::floor(TimeCount / 60));
  // At 75.4 s this gives min 1 and sec 15.
  sec = static_cast<int32_t>(std::floor(std::fmod(TimeCount, 60.0f)));
  milisec = TimeCount - std::floor(TimeCount);
  if (hy::Text* text = TimeText.get()) text->text = FormatTime(min, sec);
}

}  // namespace game
