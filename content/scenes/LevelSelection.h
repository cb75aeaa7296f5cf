// The level selection scene "LevelSelection": the selected mode's five level buttons with their
// pictures, stars, locks and the marker of the highest open level; the loading screen; the lock
// panel with WATCH VIDEO and CLOSE; back to mode selection.
#pragma once

namespace hy {
class Runtime;
}

namespace content {

struct LevelSelection {
  static constexpr const char* kSceneName = "LevelSelection";
  static void build(hy::Runtime& runtime);
};

}  // namespace content
