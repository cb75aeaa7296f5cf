// The pads in the input service: dead zones, presses used once, B as the back key through the
// back handlers, what an overlay holds, and rumble asked only of a pad that has it.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace hy {
namespace {

// Feeds hand-built pad states to the input service through a headless runtime and checks what the
// game, the back handlers and the UI then read. The fixture keeps one pad state between frames: a
// test changes it, feeds it whole, steps a frame and queries the service, so a button stays down
// until the test lifts it. A handler that takes and counts every offer plays the part of an open
// panel. The dead-zone arithmetic is checked apart, as a plain function.
class TakesBack final : public BackHandler {
 public:
  int backPriority() const override { return 100; }
  bool takeBack() override {
    ++taken;
    return true;
  }
  int taken = 0;
};

class PadInputTest : public ::testing::Test {
 protected:
  PadInputTest() {
    pad.connected = 1;
    rt.addSystem(input);
  }
  ~PadInputTest() override { rt.removeSystem(input); }
  /// Feeds the pad as it is now and runs the frame that reads it.
  void frame() {
    input.feedPad(pad);
    driver.step();
  }
  // Runs a whole frame, so axis values set on the pad beforehand are fed along with the button.
  void press(PadButton b, bool down) {
    pad.set(b, down);
    frame();
  }

  // Members end in reverse order: the driver before the runtime it steps, and the runtime before
  // the input that was added to it.
  GamepadState pad;
  Input input;
  Runtime rt;
  HeadlessDriver driver{rt};
};

TEST(DeadZoneTest, TheRestReadsZeroAndTheRangeBeyondItIsStretchedToTheFullAmount) {
  struct Case {
    float raw;
    float zone;
    float read;
  };
  // Past the zone the value is (|raw| - zone) / (1 - zone) with the sign kept: 0.6 in zone 0.2
  // gives 0.4 / 0.8 = 0.5. The edge itself reads 0, and 1.3 is held to 1.
  const Case cases[] = {
      {0.0f, 0.2f, 0.0f},   {0.19f, 0.2f, 0.0f},  {-0.2f, 0.2f, 0.0f},
      {0.6f, 0.2f, 0.5f},   {-0.6f, 0.2f, -0.5f}, {1.0f, 0.2f, 1.0f},
      {-1.0f, 0.2f, -1.0f}, {1.3f, 0.2f, 1.0f},   {0.54f, 0.08f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(withDeadZone(c.raw, c.zone), c.read, 1e-5f) << c.raw << " in zone " << c.zone;
  // NaN fails every ordered comparison, so it could slip past a range check; it has to read as
  // rest.
  EXPECT_EQ(withDeadZone(std::numeric_limits<float>::quiet_NaN(), 0.2f), 0.0f);
}

TEST_F(PadInputTest, ButtonsPressForOneFrameAndAxesReadPastTheirDeadZone) {
  press(PadButton::A, true);
  EXPECT_TRUE(input.padPressed(PadButton::A));
  EXPECT_TRUE(input.padHeld(PadButton::A));
  EXPECT_TRUE(input.padUsed());
  frame();
  EXPECT_FALSE(input.padPressed(PadButton::A));
  EXPECT_TRUE(input.padHeld(PadButton::A));
  EXPECT_FALSE(input.padUsed()) << "holding still is not using it again";

  pad.set(PadAxis::LeftX, 0.1f);  // a stick resting off centre
  pad.set(PadAxis::RightTrigger, 0.04f);
  frame();
  EXPECT_EQ(input.padAxis(PadAxis::LeftX), 0.0f);
  EXPECT_EQ(input.padAxis(PadAxis::RightTrigger), 0.0f);
  EXPECT_FALSE(input.padUsed());
  pad.set(PadAxis::LeftX, -0.6f);
  pad.set(PadAxis::RightTrigger, 0.54f);
  frame();
  EXPECT_NEAR(input.padAxis(PadAxis::LeftX), -0.5f, 1e-5f);
  EXPECT_NEAR(input.padAxis(PadAxis::RightTrigger), 0.5f, 1e-5f);
  EXPECT_TRUE(input.padUsed()) << "a stick leaving its rest";

  // Pulled out while held: everything reads up and at rest.
  pad.connected = 0;
  // A is still set in the state being fed, so it reads up purely because the pad is gone.
  frame();
  EXPECT_FALSE(input.padConnected());
  EXPECT_FALSE(input.padHeld(PadButton::A));
  EXPECT_EQ(input.padAxis(PadAxis::LeftX), 0.0f);
}

TEST_F(PadInputTest, BIsTheBackKeyAndABackHandlerThatTakesItUsesItUp) {
  press(PadButton::B, true);
  EXPECT_TRUE(input.backPressed()) << "with nobody to take it, the screen hears it";
  press(PadButton::B, false);

  TakesBack panel;
  // Never removed by hand: the panel ends before the fixture's input and leaves its list by
  // itself.
  input.addBackHandler(panel);
  press(PadButton::B, true);
  EXPECT_EQ(panel.taken, 1);
  EXPECT_FALSE(input.backPressed());
  EXPECT_FALSE(input.padHeld(PadButton::B)) << "used up while it stays held";
  frame();
  EXPECT_EQ(panel.taken, 1) << "held on, it is not pressed again";
  press(PadButton::B, false);
  press(PadButton::B, true);
  EXPECT_EQ(panel.taken, 2);
}

TEST_F(PadInputTest, AConsumedButtonIsUpUntilReleasedAndAnOverlayHoldsTheGamesReadsOnly) {
  press(PadButton::A, true);
  // Uses the press up for the game's reads and the UI's alike, unlike the overlay below, which
  // holds back the game's alone.
  input.consumePad(PadButton::A);
  EXPECT_FALSE(input.padPressed(PadButton::A));
  EXPECT_FALSE(input.padPressedForUi(PadButton::A));
  frame();
  EXPECT_FALSE(input.padHeld(PadButton::A));
  press(PadButton::A, false);
  press(PadButton::A, true);
  EXPECT_TRUE(input.padPressed(PadButton::A)) << "pressed again after the release";

  input.setKeysHeldByOverlay(true);
  pad.set(PadAxis::LeftY, -1);
  press(PadButton::DpadUp, true);
  EXPECT_FALSE(input.padPressed(PadButton::DpadUp));
  EXPECT_EQ(input.padAxis(PadAxis::LeftY), 0.0f);
  EXPECT_TRUE(input.padPressedForUi(PadButton::DpadUp)) << "the overlay is UI: it hears the pad";
  EXPECT_EQ(input.padAxisForUi(PadAxis::LeftY), -1.0f);
}

TEST_F(PadInputTest, RumbleIsAskedOnlyOfAPadThatHasItAndTheStrongerPulseOfAFrameWins) {
  frame();
  input.rumble({0.5f, 0.5f, 100});
  // The request is dropped, not kept for later: the count further down is 3, without this one.
  EXPECT_EQ(input.rumblesAsked(), 0);
  EXPECT_FALSE(input.takeRumble().has_value());

  pad.canRumble = true;
  // The service learns that the pad can rumble from the fed state, so a frame must pass before
  // asking.
  frame();
  input.rumble({0.2f, 0.2f, 100});
  // The strongest pulse is neither first nor last, so keeping either of those would fail; its
  // length tells which one won.
  input.rumble({1.0f, 0.5f, 400});
  input.rumble({0.1f, 0.1f, 50});
  EXPECT_EQ(input.rumblesAsked(), 3);
  const auto pulse = input.takeRumble();
  ASSERT_TRUE(pulse.has_value());
  EXPECT_EQ(pulse->milliseconds, 400u);
  EXPECT_FALSE(input.takeRumble().has_value()) << "played once";
}

}  // namespace
}  // namespace hy
