// The on-screen driving controls on the UI: two thumbs at once (wheel and gas), the button form,
// the hook button, and hiding the canvas under a held pedal.
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "tests/vehicle/vehicle_fixture.h"
#include "vehicle/OnScreenControls.h"
#include "vehicle/SteeringWheel.h"

namespace vehicle::test {
namespace {

class TouchTest : public VehicleTest {
 protected:
  TouchTest() {
    rt.provide<hy::Screen>(&screen);
    v.controls = onScreen.canvas;
    frame();
  }

  hy::Vec2 centreOf(const hy::GameObject& o) const { return ui.screenRectOf(o)->center(); }
  hy::GameObject& named(const char* path) { return *onScreen.canvas->findChild(path); }
  void down(int id, hy::Vec2 at) { input.feedPointer({id, hy::PointerPhase::Down, at}); }
  void move(int id, hy::Vec2 at) { input.feedPointer({id, hy::PointerPhase::Move, at}); }
  void up(int id, hy::Vec2 at) { input.feedPointer({id, hy::PointerPhase::Up, at}); }

  hy::Screen screen{1920, 1080};
  hy::UiSystem ui{rt, &input};
  OnScreenControls onScreen = buildOnScreenControls(rt);
  VehicleController& v = tractor(0);
};

TEST_F(TouchTest, OneThumbTurnsTheWheelWhileTheOtherHoldsTheGas) {
  hy::GameObject& wheel = named("SteeringWheelControls/SteeringWheel");
  const hy::Vec2 c = centreOf(wheel);
  down(1, centreOf(named("GasPedal")));
  down(2, c + hy::Vec2{0, 150});  // top of the wheel
  move(2, c + hy::Vec2{106, 106});
  move(2, c + hy::Vec2{150, 0});  // a quarter turn clockwise
  run(2);
  EXPECT_NEAR(wheel.getComponent<SteeringWheel>()->angle(), -90, 1);
  EXPECT_GT(v.input().steer, 0.5f);  // clockwise is right
  EXPECT_EQ(v.input().throttle, 1);
  EXPECT_GT(v.speed(), 3);
  EXPECT_LT(v.steerAngle(), 0);

  up(2, c + hy::Vec2{150, 0});
  run(1);
  EXPECT_EQ(wheel.getComponent<SteeringWheel>()->angle(), 0);  // sprang back
  EXPECT_EQ(v.input().steer, 0);
}

TEST_F(TouchTest, TheButtonFormSteersWithButtons) {
  DrivingControls::setMobileControls(MobileControls::Buttons);
  frame();
  EXPECT_FALSE(named("SteeringWheelControls").activeSelf());
  ASSERT_TRUE(named("ButtonControls").activeInHierarchy());
  down(1, centreOf(named("ButtonControls/SteerLeft")));
  down(2, centreOf(named("BrakePedal")));
  run(1);
  EXPECT_EQ(v.input().steer, -1);
  EXPECT_LT(v.speed(), -1);  // the brake pedal reverses from a standstill
  EXPECT_GT(v.steerAngle(), 0);
}

TEST_F(TouchTest, HidingTheCanvasUnderAHeldPedalStopsTheTractorForGood) {
  const hy::Vec2 gas = centreOf(named("GasPedal"));
  down(1, gas);
  run(1);
  ASSERT_GT(v.speed(), 2);
  onScreen.canvas->setActive(false);  // parked: the game hides the controls
  run(4);
  EXPECT_EQ(v.speed(), 0);
  up(1, gas);  // the thumb lifts while they are hidden
  frame();
  onScreen.canvas->setActive(true);
  run(1);
  EXPECT_EQ(v.speed(), 0);
}

TEST_F(TouchTest, TheHookButtonAsksForTheHook) {
  int hooks = 0;
  onScreen.controls->onHook = [&] { ++hooks; };
  onScreen.hookButton->gameObject().setActive(true);
  const hy::Vec2 at = centreOf(onScreen.hookButton->gameObject());
  down(1, at);
  up(1, at);
  frame();
  EXPECT_EQ(hooks, 1);
}

}  // namespace
}  // namespace vehicle::test
