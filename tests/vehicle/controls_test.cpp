// Driving controls (the global on-screen choice, touch and keys together, the hook) and the follow
// camera.
#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "tests/vehicle/vehicle_fixture.h"
#include "vehicle/FollowCamera.h"

namespace vehicle::test {
namespace {

TEST_F(VehicleTest, TheGlobalChoiceShowsOneFormOfOnScreenControls) {
  hy::GameObject& wheel = rt.createObject("Wheel", &controlsObject);
  hy::GameObject& buttons = rt.createObject("Buttons", &controlsObject);
  controls.steeringWheelControls = &wheel;
  controls.buttonControls = &buttons;
  frame();
  EXPECT_TRUE(wheel.activeSelf());
  EXPECT_FALSE(buttons.activeSelf());
  // The choice is static, not held by this controls object, and the two forms are checked only
  // after a frame has applied it.
  DrivingControls::setMobileControls(MobileControls::Buttons);
  frame();
  EXPECT_FALSE(wheel.activeSelf());
  EXPECT_TRUE(buttons.activeSelf());
}

TEST_F(VehicleTest, TouchAndKeysDriveTogetherAndHidingLetsGoOfTouch) {
  controls.setTouchSteer(0.4f);
  controls.setTouchThrottle(0.5f);
  EXPECT_FLOAT_EQ(controls.current().steer, 0.4f);
  EXPECT_FLOAT_EQ(controls.current().throttle, 0.5f);
  hold(hy::Key::A);
  frame();
  // The key's full -1 replaces the touch's 0.4 by size, sign and all; adding them would give -0.6.
  EXPECT_FLOAT_EQ(controls.current().steer, -1);  // the stronger wins
  hold(hy::Key::W);
  frame();
  EXPECT_FLOAT_EQ(controls.current().throttle, 1);
  releaseAll();
  input.feedKey(hy::Key::A, false);
  input.feedKey(hy::Key::W, false);
  controls.setTouchSteer(3);  // out of range is clamped
  frame();
  EXPECT_FLOAT_EQ(controls.current().steer, 1);
  // No frame runs between hiding, showing and the check, so the switch itself has to clear the
  // touch steer of 1 left from above.
  controlsObject.setActive(false);
  controlsObject.setActive(true);
  EXPECT_TRUE(controls.current().idle());  // a thumb lifted while hidden does not drive after
}

TEST_F(VehicleTest, HAsksForTheHookOncePerPress) {
  int hooks = 0;
  controls.onHook = [&] { ++hooks; };
  hold(hy::Key::H);
  // H stays down for the whole half second, so counting held frames instead of the press would
  // give far more than one.
  run(0.5);
  EXPECT_EQ(hooks, 1);
  hold(hy::Key::H, false);
  // The release needs a frame of its own; without it the second press would look like the first
  // still held.
  frame();
  hold(hy::Key::H);
  frame();
  EXPECT_EQ(hooks, 2);
  // Calls onHook at once: the count is checked with no frame between.
  controls.pressHook();  // the on-screen hook button
  EXPECT_EQ(hooks, 3);
}

TEST_F(VehicleTest, APadDrivesByHowFarItsStickAndTriggersArePushedAndAHooksOncePerPress) {
  hy::GamepadState pad;
  pad.connected = 1;
  int hooks = 0;
  controls.onHook = [&] { ++hooks; };
  struct Case {
    float stick;
    bool dpadLeft;
    float gas;
    float brake;
    DrivingInput wanted;
  };
  // Past the dead zone the amounts are stretched back to the full range: a stick 60 % over
  // steers half, a trigger 54 % pulled drives half.
  const Case cases[] = {
      {0.6f, false, 0.54f, 0.0f, {0.5f, 0.5f, 0.0f}},
      {-1.0f, false, 0.0f, 1.0f, {-1.0f, 0.0f, 1.0f}},
      {0.1f, false, 0.05f, 0.05f, {0.0f, 0.0f, 0.0f}},  // resting off centre drives nothing
      {0.0f, true, 0.0f, 0.0f, {-1.0f, 0.0f, 0.0f}},    // the d-pad steers full lock
  };
  // Each row sets all four inputs, so nothing carries over from the row before. The halves fit a
  // dead zone of 0.2 on the stick, (0.6 - 0.2) / 0.8 = 0.5, and of 0.08 on the trigger, (0.54 -
  // 0.08) / 0.92 = 0.5.
  for (const Case& c : cases) {
    pad.set(hy::PadAxis::LeftX, c.stick);
    pad.set(hy::PadButton::DpadLeft, c.dpadLeft);
    pad.set(hy::PadAxis::RightTrigger, c.gas);
    pad.set(hy::PadAxis::LeftTrigger, c.brake);
    input.feedPad(pad);
    frame();
    const DrivingInput in = controls.current();
    EXPECT_NEAR(in.steer, c.wanted.steer, 1e-4f) << "stick " << c.stick;
    EXPECT_NEAR(in.throttle, c.wanted.throttle, 1e-4f) << "gas " << c.gas;
    EXPECT_NEAR(in.brake, c.wanted.brake, 1e-4f) << "brake " << c.brake;
  }
  EXPECT_TRUE(input.padDriving()) << "shown controls drive with the pad";
  pad.set(hy::PadButton::A, true);
  input.feedPad(pad);
  run(0.5);
  EXPECT_EQ(hooks, 1);
  // The pad state fed in still has A down, so a false here means the press was taken from other
  // readers of the input.
  EXPECT_FALSE(input.padHeld(hy::PadButton::A)) << "the hook used the press";
  controlsObject.setActive(false);
  frame();
  EXPECT_FALSE(input.padDriving()) << "hidden controls leave the pad to the UI";
}

TEST_F(VehicleTest, TheCameraLeadsWhereTheTractorGoesAndHoldsStillWhenFrozen) {
  VehicleController& v = tractor(0);
  hy::GameObject& cam = rt.createObject("Camera");
  auto& follow = cam.addComponent<FollowCamera>();
  follow.target = &v.gameObject();
  frame();
  // Compared exactly: a camera that eased towards its target from where it was created could still
  // be short of it after one frame.
  EXPECT_EQ(cam.transform().position(), v.transform().position());  // snapped at start
  hold(hy::Key::Up);
  run(6);
  // The tractor drives up the y axis, so the lead shows in y alone while x stays level with it. It
  // must pass 2 yet never exceed maxLead.
  const float ahead = cam.transform().position().y - v.transform().position().y;
  EXPECT_GT(ahead, 2);
  EXPECT_LE(ahead, follow.maxLead);
  EXPECT_NEAR(cam.transform().position().x, v.transform().position().x, 0.01);
  // With time scaled to zero the camera must not creep on towards its lead, so the position is
  // compared exactly, without a tolerance.
  rt.time().setTimeScale(0);
  const hy::Vec2 at = cam.transform().position();
  run(1);
  EXPECT_EQ(cam.transform().position(), at);
}

}  // namespace
}  // namespace vehicle::test
