// The tests' virtual game controller.
#include "tests/support/virtual_pad.h"

#include <SDL.h>

#include <algorithm>

namespace hy::test {
namespace {

// DpadRight and Count share the break, so the return after the switch gives a value on every path.
// Count is no button; rest() stops before it.
SDL_GameControllerButton sdlButton(PadButton b) {
  switch (b) {
    case PadButton::A:
      return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B:
      return SDL_CONTROLLER_BUTTON_B;
    case PadButton::X:
      return SDL_CONTROLLER_BUTTON_X;
    case PadButton::Y:
      return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Back:
      return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Start:
      return SDL_CONTROLLER_BUTTON_START;
    case PadButton::DpadUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::DpadDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::DpadLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::DpadRight:
    case PadButton::Count:
      break;
  }
  return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

bool isTrigger(PadAxis a) {
  return a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
}

}  // namespace

VirtualPad::VirtualPad() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Every button and axis of the standard layout, in its order: joystick button i is the
  // controller's button i, and SDL_IsGameController holds.
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.name = "Hitchyard test pad";
  // SDL hands this pointer back to onRumble, so the pad must stay at one address while attached;
  // the deleted copies help keep it there.
  desc.userdata = this;
  desc.Rumble = &VirtualPad::onRumble;
  device_ = SDL_JoystickAttachVirtualEx(&desc);
  // On failure joystick_ stays null: ok() is false, and both set() overloads do nothing.
  if (device_ < 0) return;
  joystick_ = SDL_JoystickOpen(device_);
  rest();
}

VirtualPad::~VirtualPad() {
  // Closed before its device is detached. The two are tested apart because attaching can succeed
  // and opening still fail.
  if (joystick_) SDL_JoystickClose(joystick_);
  if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
}

// Static, because SDL calls it through a plain function pointer. A call with both motors at zero
// stops a rumble, so it isn't counted.
int VirtualPad::onRumble(void* self, uint16_t low, uint16_t high) {
  if (low > 0 || high > 0) ++static_cast<VirtualPad*>(self)->rumbles_;
  return 0;
}

void VirtualPad::set(PadButton button, bool down) {
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, sdlButton(button), down ? 1 : 0);
}

void VirtualPad::set(PadAxis axis, float value) {
  if (!joystick_) return;
  // A trigger is a whole axis on the joystick: let go is its bottom end.
  const float v =
      isTrigger(axis) ? std::clamp(value, 0.0f, 1.0f) * 2 - 1 : std::clamp(value, -1.0f, 1.0f);
  // Sint16 reaches one further below zero than above, so each side has its own scale: -1 gives
  // -32768 and 1 gives 32767. A trigger at 0.75 becomes 0.5, then 16383.
  const auto raw = static_cast<Sint16>(v < 0 ? v * 32768.0f : v * 32767.0f);
  SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis), raw);
}

void VirtualPad::rest() {
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    set(static_cast<PadButton>(b), false);
  // Zero centres a stick, but set() turns it into -1 for a trigger, the bottom of its axis.
  for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a)
    set(static_cast<PadAxis>(a), 0.0f);
}

}  // namespace hy::test
