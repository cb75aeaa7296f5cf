// What the game controllers hold in one frame, as the platform layer reads them: the buttons and
// the axes of every connected pad merged into one (a player holds one pad; two pads pressing the
// same button read as one press), with no SDL in sight so that tests feed it directly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace hy {

/// The buttons the game reads, named as on the common layout (A bottom, B right).
enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count,
};

/// Sticks run -1..1 (x right, y down, as pads report them); triggers 0..1.
enum class PadAxis : uint8_t {
  LeftX,
  LeftY,
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,
  Count,
};

struct GamepadState {
  /// How many pads are plugged in; none reads as every button up and every axis at rest.
  int connected = 0;
  /// At least one of them can rumble.
  bool canRumble = false;
  std::array<bool, static_cast<size_t>(PadButton::Count)> buttons{};
  /// Raw, before the dead zone.
  std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};

  bool held(PadButton b) const { return buttons[static_cast<size_t>(b)]; }
  float axis(PadAxis a) const { return axes[static_cast<size_t>(a)]; }
  void set(PadButton b, bool down) { buttons[static_cast<size_t>(b)] = down; }
  void set(PadAxis a, float value) { axes[static_cast<size_t>(a)] = value; }
};

/// Sticks rest a little off centre and triggers a little off zero: below these they read 0.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.08f;

/// `raw` with the dead zone cut out and the rest stretched back to the full range, so a stick
/// goes smoothly from 0 at the zone's edge to 1 at its end.
float withDeadZone(float raw, float zone);

/// One pulse of the pads' rumble motors, asked for by the game and played by the platform.
struct RumblePulse {
  /// 0..1: the heavy (low-frequency) and the light (high-frequency) motor.
  float low = 0;
  float high = 0;
  /// Milliseconds.
  uint32_t milliseconds = 0;
};

}  // namespace hy
