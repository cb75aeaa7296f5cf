// Keyboard and touch merged into one driving input.
#include "vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "vehicle/SteeringWheel.h"

namespace vehicle {

// Merges the on-screen controls, the keyboard and the gamepad into one DrivingInput. The touch
// setters store clamped values in touch_, and current() starts from a copy of them and lays the
// other sources over it, changing nothing, so it can be read repeatedly in a frame. Hook presses
// and the choice between wheel and buttons are handled in update() instead, once per call.
MobileControls DrivingControls::mobileControls = MobileControls::SteeringWheel;
bool DrivingControls::leftHanded = false;

DrivingInput DrivingControls::current() const {
  DrivingInput in = touch_;
  // The larger deflection wins whatever its sign, and a tie keeps the earlier source: -0.4
  // followed by 0.3 stays -0.4, and a centred source (0) never cancels one that steers.
  auto stronger = [](float& value, float other) {
    if (std::abs(other) > std::abs(value)) value = other;
  };
  auto held = [](const hy::Ref<hy::Button>& b) {
    const hy::Button* button = b.get();
    return button && button->isHeld();
  };
  // A wheel that is hidden or disabled is skipped, so an angle left on it cannot steer while the
  // buttons are shown.
  if (const SteeringWheel* w = steeringWheel.get(); w && w->isActiveAndEnabled()) {
    stronger(in.steer, w->steer());
  }
  stronger(in.steer,
           (held(steerRightButton) ? 1.0f : 0.0f) - (held(steerLeftButton) ? 1.0f : 0.0f));
  if (held(gasPedal)) in.throttle = 1;
  if (held(brakePedal)) in.brake = 1;
  // Despite its name, useKeyboard gates the gamepad too.
  const hy::Input* keys = useKeyboard ? runtime().service<hy::Input>() : nullptr;
  if (keys) {
    using hy::Key;
    auto down = [&](Key a, Key b) { return keys->keyHeld(a) || keys->keyHeld(b); };
    stronger(in.steer,
             (down(Key::Right, Key::D) ? 1.0f : 0.0f) - (down(Key::Left, Key::A) ? 1.0f : 0.0f));
    if (down(Key::Up, Key::W)) in.throttle = 1;
    if (down(Key::Down, Key::S)) in.brake = 1;
    if (keys->keyHeld(Key::Space)) in.handbrake = true;
    using hy::PadAxis;
    using hy::PadButton;
    stronger(in.steer, keys->padAxis(PadAxis::LeftX));
    stronger(in.steer, (keys->padHeld(PadButton::DpadRight) ? 1.0f : 0.0f) -
                           (keys->padHeld(PadButton::DpadLeft) ? 1.0f : 0.0f));
    // Taking the maximum keeps a half-pulled trigger from weakening a pedal already at 1.
    in.throttle = std::max(in.throttle, keys->padAxis(PadAxis::RightTrigger));
    in.brake = std::max(in.brake, keys->padAxis(PadAxis::LeftTrigger));
  }
  return in;
}

void DrivingControls::setTouchSteer(float steer) {
  touch_.steer = std::clamp(steer, -1.0f, 1.0f);
}

void DrivingControls::setTouchThrottle(float amount) {
  touch_.throttle = std::clamp(amount, 0.0f, 1.0f);
}

void DrivingControls::setTouchBrake(float amount) {
  touch_.brake = std::clamp(amount, 0.0f, 1.0f);
}

void DrivingControls::releaseTouch() {
  touch_ = {};
}

void DrivingControls::pressHook() {
  if (onHook) onHook();
}

void DrivingControls::onEnable() {
  showChosenForm();
}

void DrivingControls::onDisable() {
  // A thumb still on a pedal when the controls go must not drive them when they come back.
  releaseTouch();
}

void DrivingControls::update() {
  showChosenForm();
  if (!useKeyboard) return;
  hy::Input* keys = runtime().service<hy::Input>();
  if (!keys) return;
  keys->markPadDriving();
  // Pad and key share one if/else chain, so pressing both in the same frame calls onHook once.
  if (keys->padPressed(hy::PadButton::A)) {
    keys->consumePad(hy::PadButton::A);
    pressHook();
  } else if (keys->keyPressed(hy::Key::H)) {
    pressHook();
  }
}

// The choice is static and can change at any moment, so it is compared with each group's own
// active flag, and setActive runs only on a difference.
void DrivingControls::showChosenForm() {
  const bool wheel = mobileControls == MobileControls::SteeringWheel;
  if (hy::GameObject* w = steeringWheelControls.get(); w && w->activeSelf() != wheel) {
    w->setActive(wheel);
  }
  if (hy::GameObject* b = buttonControls.get(); b && b->activeSelf() == wheel) b->setActive(!wheel);
}

}  // namespace vehicle
