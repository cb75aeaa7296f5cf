// The placements the game asks the ad service to fill; each names one moment of play.
#pragma once

#include <string_view>

namespace game {

enum class AdPlacement {
  MainMenu,        ///< play pressed on the main menu; the default banner
  SelectionScene,  ///< level selection moving on to a level
  MidScene1,       ///< the mid-game interstitial
  OnPause,         ///< the pause screen
  OnSuccess,       ///< the level-complete screen
  OnFailure,       ///< the level-failed screen
  AppExit,         ///< the exit-confirmation panel
  onReward,        ///< the rewarded video
};

/// The name the ad service knows the placement by: the enumerator's own name ("OnPause").
std::string_view AdPlacementName(AdPlacement placement);

}  // namespace game
