// A game controller for tests: SDL's virtual joystick, attached with the buttons and axes of the
// standard layout so that SDL opens it as a game controller, and set by name as a player's hands
// would press it. Its rumble pulses are counted. SDL's game controller subsystem must be started
// (hy::SdlGamepads does) before one is made.
#pragma once

#include <cstdint>

#include "engine/input/gamepad.h"

struct _SDL_Joystick;

namespace hy::test {

class VirtualPad {
 public:
  /// Attaches the pad: the game sees it plugged in at its next frame. ok() says whether SDL took
  /// it.
  VirtualPad();
  /// Pulls the pad out.
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool ok() const { return joystick_ != nullptr; }
  void set(PadButton button, bool down);
  /// Sticks -1..1, triggers 0..1, as the game reads them (before its dead zone).
  void set(PadAxis axis, float value);
  /// Every button up, the sticks centred, the triggers let go.
  void rest();
  /// Rumble pulses the game played on it.
  int rumbles() const { return rumbles_; }

 private:
  static int onRumble(void* self, uint16_t low, uint16_t high);

  int device_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
  int rumbles_ = 0;
};

}  // namespace hy::test
