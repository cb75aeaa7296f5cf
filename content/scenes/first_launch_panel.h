// The panel the main menu shows on the first launch: how to steer (the wheel or the buttons) and
// which hand steers (right-handed: the steering under the left thumb, the pedals under the right;
// left-handed the other way round), each a tile with a moving picture of it, the chosen one
// ringed in gold, and an OK button. Its builder makes the objects; the scene binds them.
//
// Objects (unique in a scene): "FirstLaunchPanel" (a dim backdrop over the screen) with the card
// "FirstLaunchCard", "FirstWheelChoice", "FirstButtonsChoice", "RightHandedChoice",
// "LeftHandedChoice", "FirstLaunchOkButton".
#pragma once

#include <array>

namespace hy {
class Button;
class GameObject;
class Runtime;
}  // namespace hy

namespace content {

struct FirstLaunchPanel {
  /// "FirstLaunchPanel", built inactive.
  hy::GameObject* panel = nullptr;
  /// The wheel and the buttons, and the gold rings behind them.
  std::array<hy::Button*, 2> steering{};
  std::array<hy::GameObject*, 2> steeringRings{};
  /// Right-handed and left-handed, and their rings.
  std::array<hy::Button*, 2> hands{};
  std::array<hy::GameObject*, 2> handRings{};
  /// "FirstLaunchOkButton".
  hy::Button* okButton = nullptr;
};

/// Builds the panel as the last child of `parent` (so it covers what is already there), inactive.
FirstLaunchPanel buildFirstLaunchPanel(hy::Runtime& runtime, hy::GameObject& parent);

}  // namespace content
