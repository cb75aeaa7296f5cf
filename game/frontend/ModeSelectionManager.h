// The mode selection screen: counts the stars of every mode, opens the modes whose star
// thresholds are met, lays out one card per mode (open: start button and the mode's stars out
// of 15; locked: lock and the total stars out of the threshold), and on a choice either stores
// the mode and loads level selection or tells how many more stars a locked mode needs.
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

class ModeSelectionManager : public hy::Component {
 public:
  /// One card per mode; its length is the number of modes the screen walks.
  std::vector<hy::Ref<hy::GameObject>> gameModes;
  /// Per mode, the lock of a locked card; the fifth child of its parent is the card's
  /// newest-mode marker.
  std::vector<hy::Ref<hy::GameObject>> modeLockBtn;
  /// Per mode, the start button of an open card.
  std::vector<hy::Ref<hy::GameObject>> modeStartBtn;
  /// The panel shown when a locked mode is chosen.
  hy::Ref<hy::GameObject> notEnoughStars;
  /// Per mode, the card's title.
  std::vector<hy::Ref<hy::Text>> modeText;
  /// Total stars, inside the notEnoughStars panel.
  hy::Ref<hy::Text> starCountTxt;
  /// Total stars, on the screen.
  hy::Ref<hy::Text> starCountTxt2;
  /// Per card, the star count left of the slash.
  std::vector<hy::Ref<hy::Text>> starCountTxtModes;
  /// In the panel: "/" and the threshold of the chosen mode.
  hy::Ref<hy::Text> starNeededTxt1;
  /// In the panel: how many more stars the chosen mode needs.
  hy::Ref<hy::Text> starNeededTxt2;
  /// Per card, right of the slash: "/15", or "/" and the threshold of a locked mode.
  std::vector<hy::Ref<hy::Text>> starNeededTxtModes;
  /// The mode titles, shown in modeText.
  std::vector<std::string> modeNames;
  /// The scene an open mode loads (level selection).
  std::string sceneName;
  /// Total stars that open modes 1, 2 and 3 (in rising order).
  int32_t starsNeedForMode1 = 0;
  int32_t starsNeedForMode2 = 0;
  int32_t starsNeedForMode3 = 0;
  /// Total stars over all modes.
  int32_t starCount = 0;
  /// Sum of the four unlocked-level counts: the highest level number the count reads.
  int32_t allModesTotalLevelUnlocked = 0;
  /// The last shortfall shown in the panel.
  int32_t howMuchStarsNeeded = 0;
  /// Stars of modes 0, 1, 2 and 3 (numbered from 1).
  int32_t mode1Stars = 0;
  int32_t mode2Stars = 0;
  int32_t mode3Stars = 0;
  int32_t mode4Stars = 0;

  /// A card's button, with the mode 0 to 3: an open mode is stored and loads sceneName; a
  /// locked one opens notEnoughStars with the shortfall. Clicks either way.
  void OnClickModeSelection(int32_t id);
  void PlayClickSound();
  /// Back: loads "VehicleSelectionScene".
  void LoadPreviousScene();
  /// Counts the stars, opens the modes whose thresholds are met and lays out the cards.
  void SettingLockUnlockPrefs();
  /// Developer unlock: every mode open and five levels of each; the cards show it next time.
  void TestingUnlock();

 protected:
  void awake() override;
  void start() override;

 private:
  void CalculateStart();
  void SettingModesPrefs();
  void LockingUnlockingModes();
  /// The newest-mode marker of card i: the fifth child of the lock's parent.
  hy::GameObject* marker(size_t i) const;
  int32_t starsOfMode(size_t i) const;
};

}  // namespace game
