// Level pictures per mode.
#include "game/fx/RuntimeLevelRenderChange.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "game/core/GameKeys.h"

namespace game {

// Reads the selected mode from the preferences and copies that mode's pictures, index by index,
// onto the shared row of images. The four per-mode methods just pair a picture list with its mode
// number for fill, and can be called directly without changing the mode field.
void RuntimeLevelRenderChange::UpdateRenders() {
  mode = hy::prefs(runtime()).getInt(keys::kSelectedMode, 0);
  switch (mode) {
    case 0:
      UpdateRenderMode0();
      break;
    case 1:
      UpdateRenderMode1();
      break;
    case 2:
      UpdateRenderMode2();
      break;
    default:
      UpdateRenderMode3();
      break;
  }
}

void RuntimeLevelRenderChange::UpdateRenderMode0() {
  fill(mode0LevelRender, 0);
}

void RuntimeLevelRenderChange::UpdateRenderMode1() {
  fill(mode1LevelRender, 1);
}

void RuntimeLevelRenderChange::UpdateRenderMode2() {
  fill(mode2LevelRender, 2);
}

void RuntimeLevelRenderChange::UpdateRenderMode3() {
  fill(mode3LevelRender, 3);
}

void RuntimeLevelRenderChange::fill(const std::vector<Picture>& pictures, int forMode) {
  // The flag is shared by all modes, so one component warns once even if several lists are too
  // long.
  if (pictures.size() > renderDisplayObject.size() && !warnedShort_) {
    warnedShort_ = true;
    hy::Log::warning(hy::cat("RuntimeLevelRenderChange on '", gameObject().name(), "': mode ",
                             forMode, " has ", pictures.size(), " pictures but only ",
                             renderDisplayObject.size(), " images; the rest are not shown"));
  }
  // With 7 pictures and 5 images, entries 0 to 4 are shown; with 3 pictures, images 3 and 4 stay
  // as they were.
  const size_t n = std::min(pictures.size(), renderDisplayObject.size());
  for (size_t i = 0; i < n; ++i) {
    if (hy::Image* image = renderDisplayObject[i].get()) image->picture = pictures[i];
  }
}

}  // namespace game
