// The on-screen driving controls as a level shows them: a canvas "DriveCanvas" with a
// DrivingControls on it, the steering wheel ("SteeringWheelControls/SteeringWheel") or the steer
// buttons ("ButtonControls/SteerLeft", "SteerRight") on the left thumb by the global choice, the
// pedals ("GasPedal", "BrakePedal") on the right, and a "HookButton" above them, hidden until the
// game shows it. A ControlsLayout on the canvas places them for the screen. Hiding the canvas
// stops the tractor. The canvas grows with the player's UI size as far as kPlayMinReference.
#pragma once

#include "engine/core/math.h"

namespace hy {
class Button;
class GameObject;
class Runtime;
}  // namespace hy

namespace vehicle {

class ControlsLayout;
class DrivingControls;

/// The least reference pixels the driving controls and the in-play top row need together: they
/// adapt to the rest (the top row's strip moves, the clusters shrink or stand above the banner,
/// the hook moves beside the pedals), but below 1152 across the timer card, the strip under it
/// and the hand's pedals with the hook would crowd each other on a 4:3 tablet. Both canvases
/// grow with the UI size only as far as this.
constexpr hy::Vec2 kPlayMinReference{1152, 720};

struct OnScreenControls {
  DrivingControls* controls = nullptr;
  hy::GameObject* canvas = nullptr;
  /// Presses DrivingControls::pressHook when clicked.
  hy::Button* hookButton = nullptr;
  /// Places the controls; give it the strip to keep clear (the banner's).
  ControlsLayout* layout = nullptr;
};

OnScreenControls buildOnScreenControls(hy::Runtime& runtime, int sortOrder = 0);

}  // namespace vehicle
