// The tractor shop "VehicleSelectionScene": the five tractors of the catalogue, one at a time on
// a turning display stand, with their rating bars, name and price, the cash balance, buy and
// select, and the not-enough-cash toast. Buttons are found by their object names:
// "BackButton", "PreviousButton", "ForwardButton", "BuyButton", "SelectButton".
#pragma once

namespace hy {
class Runtime;
}

namespace content {

struct VehicleSelectionScene {
  static constexpr const char* kSceneName = "VehicleSelectionScene";
  /// The stand's turn speed, degrees a second.
  static constexpr float kStandTurnSpeed = 20;
  static void build(hy::Runtime& runtime);
};

}  // namespace content
