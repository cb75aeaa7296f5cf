// Level 1 played from the consent question to the complete panel with a game controller only:
// SDL's virtual joystick, opened as a game controller and pumped by the game's own pad layer in
// the headless run. The menus are crossed by the focus and A; the autopilot's hands are on the
// pad's stick and triggers, past their dead zones as a player's would be. No tap anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/autopilot/Autopilot.h"
#include "engine/input/sdl_gamepads.h"
#include "game/level/UINController.h"
#include "tests/content/scenes/scene_fixture.h"
#include "tests/support/virtual_pad.h"

namespace content::test {
namespace {

/// What the pad's axis must read so that the game, past its dead zone, reads `amount`.
float rawFor(float amount, float zone) {
  if (amount == 0) return 0;
  return std::copysign(zone + std::abs(amount) * (1 - zone), amount);
}

class PadDriveTest : public GameSceneTest {
 protected:
  PadDriveTest() { rt.addSystem(pads); }
  ~PadDriveTest() override { rt.removeSystem(pads); }

  /// A press and a release of `button` on the pad, a frame each, and a frame for the game to
  /// read the release (the pad layer reads the pad at the start of the next frame).
  void press(hy::PadButton button) {
    stick.set(button, true);
    driver.step(2);
    stick.set(button, false);
    driver.step(2);
  }
  std::string focused() const {
    const hy::Button* b = ui.focusedButton();
    return b ? b->gameObject().name() : "";
  }
  /// Waits for the focus to be on `name`, then presses A on it.
  void confirm(const std::string& name) {
    ASSERT_TRUE(driver.runUntil([&] { return focused() == name; }, 5))
        << "the focus is on '" << focused() << "', not " << name << ", in " << rt.activeSceneName();
    press(hy::PadButton::A);
  }
  hy::SdlGamepads pads{input};
  hy::test::VirtualPad stick;
};

/// Counts every pointer that goes down, ahead of the UI, and lets it through.
class PointerWatch final : public hy::PointerHandler {
 public:
  int pointerPriority() const override { return 10'000; }
  bool pointerDown(const hy::PointerEvent&) override {
    ++downs;
    return false;
  }
  void pointerMove(const hy::PointerEvent&) override {}
  void pointerUp(const hy::PointerEvent&) override {}
  int downs = 0;
};

TEST_F(PadDriveTest, LevelOneIsPlayedFromTheConsentQuestionToTheCompletePanelWithAPadOnly) {
  ASSERT_TRUE(stick.ok()) << "SDL could not attach a virtual joystick";
  PointerWatch taps;
  input.addPointerHandler(taps);
  open("Consent");
  driver.step(2);
  ASSERT_EQ(pads.connected(), 1) << "the virtual pad is not opened as a game controller";
  ASSERT_TRUE(input.padConnected());
  EXPECT_FALSE(ui.focusRingShown()) << "no ring before the pad is used";

  press(hy::PadButton::A);  // the first press only shows the ring
  EXPECT_TRUE(ui.focusRingShown());
  EXPECT_EQ(rt.activeSceneName(), "Consent");
  confirm("ConsentYesButton");
  ASSERT_TRUE(driver.runUntil([&] { return rt.activeSceneName() == "UIMainMenu"; }, 10));
  confirm("PlayButton");
  ASSERT_TRUE(driver.runUntil([&] { return rt.activeSceneName() == "VehicleSelectionScene"; }, 5));
  confirm("SelectButton");
  ASSERT_TRUE(driver.runUntil([&] { return rt.activeSceneName() == "ModeSelection"; }, 5));
  confirm("ModeStart0");
  ASSERT_TRUE(driver.runUntil([&] { return rt.activeSceneName() == "LevelSelection"; }, 5));
  confirm("Level1");
  ASSERT_TRUE(driver.runUntil([&] { return rt.activeSceneName() == "1.TractorParking"; }, 10));
  confirm("PlayButton");
  ASSERT_TRUE(input.padDriving()) << "in play the pad drives";
  EXPECT_FALSE(ui.focusRingShown());

  std::string why;
  Autopilot* pilot = Autopilot::engage(rt, &why);
  ASSERT_NE(pilot, nullptr) << why;
  float steerSeen = 0;
  pilot->hands = [&](float steer, float gas, float brake) {
    stick.set(hy::PadAxis::LeftX, rawFor(steer, hy::kStickDeadZone));
    stick.set(hy::PadAxis::RightTrigger, rawFor(gas, hy::kTriggerDeadZone));
    stick.set(hy::PadAxis::LeftTrigger, rawFor(brake, hy::kTriggerDeadZone));
  };
  const bool parked = driver.runUntil(
      [&] {
        steerSeen = std::max(steerSeen, std::abs(input.padAxis(hy::PadAxis::LeftX)));
        return pilot->state() != Autopilot::State::Driving;
      },
      60);
  ASSERT_TRUE(parked);
  EXPECT_EQ(pilot->state(), Autopilot::State::Parked) << pilot->report();
  EXPECT_GT(steerSeen, 0.05f) << "the stick steered";
  ASSERT_TRUE(driver.runUntil([&] { return shown("CompletePanel"); }, 10));
  EXPECT_EQ(store.getInt("unlockedLevelsMode1", 0), 2);
  // The complete card is a pad's too: the ring is up at once on its main button, NEXT.
  driver.step();
  EXPECT_TRUE(ui.focusRingShown());
  confirm("NextButton");
  ASSERT_TRUE(driver.runUntil([&] { return game::GameConstants::currentLevel == 2; }, 5));
  EXPECT_EQ(taps.downs, 0);
  input.removePointerHandler(taps);
}

TEST_F(PadDriveTest, EachCountedHitAndTheFailureRumbleThePad) {
  ASSERT_TRUE(stick.ok());
  game::GameConstants::currentLevel = 1;
  open("1.TractorParking");
  driver.advance(0.6);
  press(hy::PadButton::A);  // shows the ring
  confirm("PlayButton");
  game::UINController* level = game::UINController::instance.get();
  ASSERT_NE(level, nullptr);
  driver.step(2);
  EXPECT_EQ(stick.rumbles(), 0);
  for (int hit = 1; hit <= 5; ++hit) {
    level->hitToProb();
    driver.advance(0.1);
    EXPECT_EQ(stick.rumbles(), hit) << "hit " << hit;
  }
  // The sixth hit fails the level: one pulse, the failure's, for both.
  level->hitToProb();
  driver.step(2);
  EXPECT_EQ(level->getFailureCause(), game::FailureCause::Hits);
  EXPECT_EQ(stick.rumbles(), 6);
  EXPECT_EQ(input.rumblesAsked(), 7);
  driver.advance(1);
  EXPECT_EQ(stick.rumbles(), 6) << "a failure rumbles once";
}

}  // namespace
}  // namespace content::test
