// The selection scenes "ModeSelection" and "LevelSelection" loaded headless with everything the
// level scene needs too (a chosen level loads it), with helpers to seed progress and read the
// cards and buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/content/scenes/level_fixture.h"

namespace content::test {

class SelectionSceneTest : public LevelSceneTest {
 protected:
  /// Progress as play stores it: the best stars of levels 1.. of `mode`, and the unlock count
  /// that completing them leaves (one past the last).
  void completed(int mode, const std::vector<int>& stars) {
    for (size_t i = 0; i < stars.size(); ++i)
      store.setInt(hy::cat("Stars_Mode", mode, "Level", i + 1), stars[i]);
    store.setInt(hy::cat("unlockedLevelsMode", mode + 1), static_cast<int>(stars.size()) + 1);
  }

  /// The child `path` of the object `name` is shown.
  bool shownUnder(std::string_view name, std::string_view path) const {
    const hy::GameObject* o = named(name).findChild(path);
    return o && o->activeInHierarchy();
  }

  /// Voices of the button click sounding now.
  int clicks() const { return sounding(clips().ButtonClip); }

  /// The scene a request loads at the end of the frame (after one more frame).
  std::string sceneAfterFrame() {
    driver.step();
    return rt.activeSceneName();
  }
};

}  // namespace content::test
