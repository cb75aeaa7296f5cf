// Every menu crossed with the d-pad: where the focus starts on each screen and panel, the order
// the d-pad walks it in, that an open panel or question keeps it inside, that closing one brings
// it back where it was, and that A presses the focused button as a tap would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/UINController.h"
#include "tests/content/scenes/pad_fixture.h"

namespace content::test {
namespace {

using Pad = hy::PadButton;
using Names = std::vector<std::string>;

/// The settings panel's targets, wherever it opens.
const Names kSettings{
    "SteeringWheelChoice", "ButtonsChoice", "MusicToggle", "SoundToggle", "GhostToggle",
    "LeftHandedToggle",    "UiSize100",     "UiSize125",   "UiSize150",   "Cross"};

class PadMenuTest : public PadSceneTest {
 protected:
  /// Lets the screen come in (a scene load, a panel's pop-in) and checks where the focus starts
  /// and what it may go to.
  void expectScreen(const std::string& start, const Names& targetsThere, double settle = 0.5) {
    driver.advance(settle);
    EXPECT_EQ(focused(), start) << rt.activeSceneName();
    EXPECT_EQ(targets(), targetsThere) << rt.activeSceneName() << ", focus on " << start;
  }
  /// One press each of `moves`, and where the focus is after each.
  Names walkThrough(const std::vector<Pad>& moves) {
    Names seen;
    for (Pad move : moves) {
      press(move);
      seen.push_back(focused());
    }
    return seen;
  }
};

TEST_F(PadMenuTest, TheFrontScreensAndTheirPanelsAreWalkedInOrderAndAPressesTheFocusedButton) {
  open("Consent");
  EXPECT_FALSE(ui.focusRingShown());
  press(
      Pad::DpadRight);  // the first press shows the ring where the focus starts, and moves nothing
  EXPECT_TRUE(ui.focusRingShown());
  expectScreen("ConsentYesButton", {"ConsentYesButton", "ConsentNoButton"}, 0);
  EXPECT_EQ(walkThrough({Pad::DpadRight, Pad::DpadRight, Pad::DpadLeft}),
            (Names{"ConsentNoButton", "ConsentNoButton", "ConsentYesButton"}));
  press(Pad::A);
  driver.advance(7.5);
  ASSERT_EQ(rt.activeSceneName(), "UIMainMenu");

  const Names menu{"PlayButton", "MoreGamesButton", "ExitButton", "MenuSettingsButton",
                   "PrivacyButton"};
  expectScreen("PlayButton", menu);
  EXPECT_EQ(walkThrough({Pad::DpadDown, Pad::DpadDown, Pad::DpadDown, Pad::DpadLeft, Pad::DpadRight,
                         Pad::DpadUp, Pad::DpadUp, Pad::DpadUp}),
            (Names{"MoreGamesButton", "ExitButton", "PrivacyButton", "PrivacyButton", "ExitButton",
                   "MoreGamesButton", "PlayButton", "MenuSettingsButton"}));
  // The gear's settings keep the focus in.
  press(Pad::A);
  expectScreen("SteeringWheelChoice", kSettings);
  EXPECT_EQ(walkThrough({Pad::DpadRight, Pad::DpadDown, Pad::DpadLeft, Pad::DpadUp, Pad::DpadUp}),
            (Names{"ButtonsChoice", "SoundToggle", "MusicToggle", "SteeringWheelChoice", "Cross"}));
  // Down the panel's rows and back up its left side.
  EXPECT_EQ(walkThrough({Pad::DpadDown, Pad::DpadDown, Pad::DpadLeft, Pad::DpadLeft, Pad::DpadUp,
                         Pad::DpadUp, Pad::DpadRight}),
            (Names{"GhostToggle", "UiSize125", "UiSize100", "LeftHandedToggle", "MusicToggle",
                   "SteeringWheelChoice", "ButtonsChoice"}));
  ASSERT_EQ(focused(), "ButtonsChoice");
  press(Pad::A);
  EXPECT_EQ(vehicle::DrivingControls::mobileControls, vehicle::MobileControls::Buttons);
  press(Pad::B);  // closes the settings; the focus is back on the gear
  expectScreen("MenuSettingsButton", menu);

  // The leaving question keeps the focus in, though PRIVACY above it still takes a tap, and it
  // starts on staying.
  driver.advance(3);
  press(Pad::B);
  expectScreen("ExitNoButton", {"ExitYesButton", "ExitNoButton"});
  EXPECT_EQ(walkThrough({Pad::DpadLeft, Pad::DpadDown, Pad::DpadRight}),
            (Names{"ExitYesButton", "ExitYesButton", "ExitNoButton"}));
  press(Pad::A);
  expectScreen("MenuSettingsButton", menu);
  EXPECT_FALSE(shown("ExitPanel"));

  // PRIVACY asks the consent question again over the menu: the focus goes in and comes back.
  EXPECT_EQ(walkThrough({Pad::DpadDown, Pad::DpadDown, Pad::DpadDown, Pad::DpadDown}),
            (Names{"PlayButton", "MoreGamesButton", "ExitButton", "PrivacyButton"}));
  press(Pad::A);
  expectScreen("ConsentYesButton", {"ConsentYesButton", "ConsentNoButton"});
  press(Pad::B);
  expectScreen("PrivacyButton", menu);
  EXPECT_EQ(walkThrough({Pad::DpadUp, Pad::DpadUp, Pad::DpadUp}),
            (Names{"ExitButton", "MoreGamesButton", "PlayButton"}));
  press(Pad::A);
  ASSERT_EQ(rt.activeSceneName(), "VehicleSelectionScene");
  expectScreen("SelectButton", {"BackButton", "ForwardButton", "SelectButton"});
  EXPECT_EQ(
      walkThrough({Pad::DpadRight, Pad::DpadLeft, Pad::DpadUp, Pad::DpadRight, Pad::DpadDown}),
      (Names{"SelectButton", "ForwardButton", "BackButton", "ForwardButton", "SelectButton"}));
  press(Pad::DpadRight);
  press(Pad::A);
  ASSERT_EQ(rt.activeSceneName(), "ModeSelection");

  const Names modes{"BackButton", "ModeStart0", "ModeLock1", "ModeLock2", "ModeLock3"};
  expectScreen("ModeStart0", modes);
  EXPECT_EQ(
      walkThrough({Pad::DpadRight, Pad::DpadRight, Pad::DpadLeft, Pad::DpadLeft, Pad::DpadUp}),
      (Names{"ModeLock1", "ModeLock2", "ModeLock1", "ModeStart0", "BackButton"}));
  press(Pad::DpadDown);
  press(Pad::DpadRight);
  press(Pad::A);  // a locked mode: its panel, and only its OK
  expectScreen("NotEnoughStarsOkButton", {"NotEnoughStarsOkButton"});
  press(Pad::A);
  expectScreen("ModeLock1", modes);
  press(Pad::DpadLeft);
  press(Pad::A);
  ASSERT_EQ(rt.activeSceneName(), "LevelSelection");

  const Names levels{"BackButton", "Level1", "Level2", "Level3", "Level4", "Level5"};
  expectScreen("Level1", levels);
  EXPECT_EQ(walkThrough({Pad::DpadRight, Pad::DpadRight, Pad::DpadLeft, Pad::DpadLeft,
                         Pad::DpadLeft, Pad::DpadUp}),
            (Names{"Level2", "Level3", "Level2", "Level1", "BackButton", "BackButton"}));
  press(Pad::DpadDown);
  press(Pad::DpadRight);
  press(Pad::A);  // a locked level: its panel
  expectScreen("WatchVideoButton", {"WatchVideoButton", "LockCloseButton"});
  EXPECT_EQ(walkThrough({Pad::DpadRight, Pad::DpadLeft}),
            (Names{"LockCloseButton", "WatchVideoButton"}));
  press(Pad::B);
  expectScreen("Level2", levels);
  press(Pad::DpadLeft);
  press(Pad::A);
  driver.advance(3.5);
  EXPECT_EQ(rt.activeSceneName(), "1.TractorParking");
}

TEST_F(PadMenuTest, InALevelThePadDrivesAndThePanelsAreWalkedAsTheMenusAre) {
  game::GameConstants::currentLevel = 1;
  open("1.TractorParking");
  driver.advance(0.8);
  press(Pad::A);  // shows the ring on the mission's PLAY
  expectScreen("PlayButton", {"PlayButton"}, 0);
  press(Pad::A);
  ASSERT_TRUE(shown("GamePlay") || input.padDriving());
  EXPECT_TRUE(input.padDriving());
  EXPECT_FALSE(ui.focusRingShown()) << "no ring while the pad drives";
  for (const hy::Button* b : ui.focusTargets()) {
    EXPECT_TRUE(b->focusable);
    EXPECT_NE(b->gameObject().name(), "GasPedal");
  }

  press(Pad::Start);
  EXPECT_FALSE(input.padDriving());
  EXPECT_TRUE(ui.focusRingShown()) << "driving used the pad: the ring is up at once";
  expectScreen("ResumeButton",
               {"ResumeButton", "PauseRestartButton", "PauseMenuButton", "MoreGamesButton"});
  EXPECT_EQ(walkThrough({Pad::DpadDown, Pad::DpadRight, Pad::DpadLeft, Pad::DpadDown, Pad::DpadUp,
                         Pad::DpadUp}),
            (Names{"PauseRestartButton", "PauseMenuButton", "PauseRestartButton", "MoreGamesButton",
                   "PauseRestartButton", "ResumeButton"}));
  press(Pad::Start);  // resumes
  EXPECT_EQ(rt.time().timeScale(), 1.0f);
  EXPECT_TRUE(input.padDriving());

  press(Pad::Back);  // the settings, in play
  expectScreen("SteeringWheelChoice", kSettings);
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  press(Pad::DpadUp);
  press(Pad::A);  // the cross closes them
  EXPECT_EQ(rt.time().timeScale(), 1.0f);
  EXPECT_TRUE(input.padDriving());

  game::UINController::failLevel(game::FailureCause::Hits, nullptr);
  driver.advance(3);
  ASSERT_TRUE(shown("FailedPanel"));
  expectScreen("FailedRestartButton", {"FailedRestartButton", "FailedMenuButton"}, 0);
  EXPECT_EQ(walkThrough({Pad::DpadLeft, Pad::DpadRight}),
            (Names{"FailedMenuButton", "FailedRestartButton"}));
  press(Pad::A);  // RETRY: the level again, its mission first
  driver.advance(1);
  EXPECT_FALSE(shown("FailedPanel"));
  expectScreen("PlayButton", {"PlayButton"});
}

TEST_F(PadMenuTest, ATouchHidesTheRingAndTheNextPadPressShowsItWhereTheFocusWas) {
  open("UIMainMenu");
  driver.advance(0.5);
  press(Pad::DpadDown);
  press(Pad::DpadDown);
  ASSERT_EQ(focused(), "MoreGamesButton");
  ASSERT_TRUE(ui.focusRingShown());
  tapAt({5, 300});  // the yard, clear of every button
  EXPECT_FALSE(ui.focusRingShown());
  press(Pad::DpadDown);
  EXPECT_TRUE(ui.focusRingShown());
  EXPECT_EQ(focused(), "MoreGamesButton") << "the press that shows the ring moves nothing";
  // A pad pulled out takes its ring with it.
  pad.connected = 0;
  input.feedPad(pad);
  driver.step();
  EXPECT_FALSE(ui.focusRingShown());
}

class PadFirstLaunchTest : public PadMenuTest {
 public:
  static void SetUpTestSuite() { freshStore = true; }
  static void TearDownTestSuite() { freshStore = false; }
};

TEST_F(PadFirstLaunchTest, TheFirstLaunchQuestionIsAnsweredByPad) {
  open("UIMainMenu");
  press(Pad::DpadRight);  // shows the ring
  expectScreen("FirstWheelChoice", {"FirstWheelChoice", "RightHandedChoice", "FirstButtonsChoice",
                                    "LeftHandedChoice", "FirstLaunchOkButton"});
  EXPECT_EQ(
      walkThrough({Pad::DpadRight, Pad::DpadRight, Pad::DpadRight, Pad::DpadRight}),
      (Names{"FirstButtonsChoice", "RightHandedChoice", "LeftHandedChoice", "LeftHandedChoice"}));
  press(Pad::A);  // picks the left hand
  press(Pad::DpadDown);
  ASSERT_EQ(focused(), "FirstLaunchOkButton");
  press(Pad::A);  // OK
  EXPECT_TRUE(vehicle::DrivingControls::leftHanded);
  expectScreen("PlayButton", {"PlayButton", "MoreGamesButton", "ExitButton", "MenuSettingsButton",
                              "PrivacyButton"});
}

}  // namespace
}  // namespace content::test
