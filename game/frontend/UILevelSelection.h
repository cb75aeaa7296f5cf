// The level selection screen: the selected mode's five level buttons with their locks, their
// stars and a marker on the highest open level. An open level is stored for the level scene,
// the loading screen goes up, the selection interstitial is requested and the mode's level
// scene loads 3 s later; a locked level opens the lock panel, and a rewarded video watched to
// the end while the screen is up opens the next level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace hy {
class GameObject;
class Text;
}  // namespace hy

namespace game {

class UILevelSelection : public hy::Component {
 public:
  /// The level buttons: child k is level k + 1, each with the children "Stars" (three star
  /// images), "Lock" and "selected".
  hy::Ref<hy::GameObject> levelsSelection;
  /// An open level was chosen and the move to its scene has not started yet.
  bool isLevelClicked = false;
  /// Shown while the level scene is awaited.
  hy::Ref<hy::GameObject> loadingScreen;
  /// Shown when a locked level is chosen.
  hy::Ref<hy::GameObject> LockPanel;
  /// A notice inside the lock panel, hidden whenever the panel opens.
  hy::Ref<hy::GameObject> videoNotAvailable;
  /// Unlocked-level counts of modes 0 to 3: levels 1 to the count may be played.
  int32_t unLockedLevelsMode0 = 0;
  int32_t unLockedLevelsMode1 = 0;
  int32_t unLockedLevelsMode2 = 0;
  int32_t unLockedLevelsMode3 = 0;
  /// The level last chosen, -1 before the first; only for the log.
  int32_t oldLevel = -1;
  /// Shows the total stars.
  hy::Ref<hy::Text> starCount;
  /// Per mode 0 to 3, the name of its level scene.
  std::vector<std::string> modesSceneName;
  /// The selected mode.
  int32_t mode = 0;
  /// The screen-open event was sent.
  bool once = false;
  /// Says that the chosen mode's levels cannot be opened; its OK closes it.
  hy::Ref<hy::GameObject> unavailablePanel;
  /// Why, in the panel.
  hy::Ref<hy::Text> unavailableReason;

  /// A level button, with its level 1 to 5.
  void OnLevelClick(int32_t levelNo);
  /// Moves on to the level scene if a level was chosen.
  void OnNextClick();
  /// Loads the selected mode's level scene, or, when it cannot be built, takes the loading
  /// screen down and says why.
  void LoadNextScene();
  /// Back: clicks and loads "ModeSelection".
  void OnBackClick();
  /// Does nothing; the scene's WATCH VIDEO button asks the ad manager for the video itself.
  void OnClickWatchVideo() {}

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  /// The start steps; a rewarded unlock runs them again.
  void startScreen();
  /// The reward of a rewarded video watched to the end: the next level opens.
  void UnlockLevel();
  void CalculatingStars();
  void readCounts();
  void showUnavailable(const std::string& why);
  int32_t* countOf(int32_t forMode);
};

}  // namespace game
