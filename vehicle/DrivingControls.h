// The driving controls of a level: the keyboard and the game controllers, plus the on-screen
// controls that feed it by touch (a steering wheel and pedals, or steer and pedal buttons: one
// global choice). Put it on the object that shows the controls; a vehicle drives only while that
// object is active in the hierarchy, so hiding the controls (parked, paused, a result screen)
// stops keys, pads and touch alike. While shown it drives with the pads (Input::markPadDriving),
// so the UI's focus stands aside: the left stick or the d-pad steers, the right trigger is the gas,
// the left one brakes and reverses (both by how far they are pulled), A hooks.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "vehicle/DrivingInput.h"

namespace hy {
class Button;
}

namespace vehicle {

class SteeringWheel;

/// The form of the on-screen driving controls.
enum class MobileControls { SteeringWheel, Buttons };

class DrivingControls : public hy::Component {
 public:
  /// The package's global choice of on-screen controls, for every level of the run.
  static MobileControls mobileControls;
  /// Sets the global choice; shown controls switch their widgets on their next frame.
  static void setMobileControls(MobileControls choice) { mobileControls = choice; }
  /// The player's hand, for every level of the run: left-handed puts the pedals on the left and
  /// the wheel or steer buttons on the right (the layout mirrors on its next frame).
  static bool leftHanded;
  static void setLeftHanded(bool left) { leftHanded = left; }

  /// Reads arrows / WASD (steer, drive, brake-reverse), space (handbrake) and H (hook), and the
  /// game controllers.
  bool useKeyboard = true;
  /// The on-screen widgets of each form; the one of the global choice is shown, the other hidden.
  hy::Ref<hy::GameObject> steeringWheelControls;
  hy::Ref<hy::GameObject> buttonControls;
  /// The touch widgets read while they are shown (any may be missing): the wheel of the wheel
  /// form, the steer buttons of the button form, and the pedals both forms share.
  hy::Ref<SteeringWheel> steeringWheel;
  hy::Ref<hy::Button> steerLeftButton;
  hy::Ref<hy::Button> steerRightButton;
  hy::Ref<hy::Button> gasPedal;
  hy::Ref<hy::Button> brakePedal;
  /// Called when the hook is asked for (H, or the on-screen hook via pressHook()).
  std::function<void()> onHook;

  /// What the driver asks for now: widgets, touch values and keys together (the stronger of each).
  DrivingInput current() const;

  // ---- Fed by the on-screen controls --------------------------------------------------------
  void setTouchSteer(float steer);
  void setTouchThrottle(float amount);
  void setTouchBrake(float amount);
  /// Lets go of every touch control (a pointer cancelled, the controls hidden).
  void releaseTouch();
  void pressHook();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void showChosenForm();

  DrivingInput touch_;
};

}  // namespace vehicle
