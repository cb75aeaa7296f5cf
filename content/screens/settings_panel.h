// The settings panel, one look wherever it opens (in a level, on the main menu): how to steer
// (the wheel or the buttons, the chosen one ringed in gold), music, sound and ghost switches, a row
// of how the player likes it (the LEFT-HANDED switch and the UI SIZE choice), and a close cross.
// Its builder makes the objects; each scene binds the buttons to its own handlers.
//
//   content::SettingsPanel s = content::buildSettingsPanel(runtime, canvas);
//   s.closeButton->onClick.addListener([&] { s.panel->setActive(false); });
//
// Objects (unique in a scene): "SettingsPanel" (a dim backdrop over the screen) with the card
// "SettingsCard", "SteeringWheelChoice", "ButtonsChoice", "MusicToggle", "SoundToggle",
// "GhostToggle", "LeftHandedToggle", "UiSize100", "UiSize125", "UiSize150", "Cross".
#pragma once

#include <array>

namespace hy {
class Button;
class GameObject;
class Runtime;
class Toggle;
}  // namespace hy

namespace content {

struct SettingsPanel {
  /// "SettingsPanel", built inactive.
  hy::GameObject* panel = nullptr;
  /// "SteeringWheelChoice", "ButtonsChoice".
  hy::Button* steeringWheelChoice = nullptr;
  hy::Button* buttonsChoice = nullptr;
  /// "MusicToggle", "SoundToggle", "GhostToggle", all on.
  hy::Toggle* musicToggle = nullptr;
  hy::Toggle* soundToggle = nullptr;
  hy::Toggle* ghostToggle = nullptr;
  /// "Cross": the sound manager plays its close click for objects of that name.
  hy::Button* closeButton = nullptr;
  /// Gold rings behind the two control choices; showChosenControl lights one.
  hy::GameObject* steeringWheelRing = nullptr;
  hy::GameObject* buttonsRing = nullptr;
  /// "LeftHandedToggle", off.
  hy::Toggle* leftHandedToggle = nullptr;
  /// "UiSize100", "UiSize125", "UiSize150", in hy::UiScale::kChoices' order, and the gold rings
  /// behind them (none lit).
  std::array<hy::Button*, 3> uiSizeChoices{};
  std::array<hy::GameObject*, 3> uiSizeRings{};
};

/// Builds the panel as the last child of `parent` (so it covers what is already there), inactive.
SettingsPanel buildSettingsPanel(hy::Runtime& runtime, hy::GameObject& parent);

/// Rings the control the player drives with.
void showChosenControl(const SettingsPanel& panel, bool steeringWheel);

}  // namespace content
