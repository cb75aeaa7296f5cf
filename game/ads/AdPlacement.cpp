// Placement names as the ad service receives them.
#include "game/ads/AdPlacement.h"

namespace game {

// Maps each placement to a string literal, so the returned view stays valid for the whole run and
// nobody has to own the text.
std::string_view AdPlacementName(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::MainMenu:
      return "MainMenu";
    case AdPlacement::SelectionScene:
      return "SelectionScene";
    case AdPlacement::MidScene1:
      return "MidScene1";
    case AdPlacement::OnPause:
      return "OnPause";
    case AdPlacement::OnSuccess:
      return "OnSuccess";
    case AdPlacement::OnFailure:
      return "OnFailure";
    case AdPlacement::AppExit:
      return "AppExit";
    case AdPlacement::onReward:
      return "onReward";
  }
  // Reached only by a value that matches no enumerator.
  return "MainMenu";
}

}  // namespace game
