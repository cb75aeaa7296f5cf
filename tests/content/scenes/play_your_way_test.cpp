// How a player makes the game theirs: the first launch's question of how to drive (answered by
// OK or dismissed by the back key, asked once), the settings panel's LEFT-HANDED switch and UI
// SIZE on the menu and in a level (for the run, nothing stored), and what the UI size grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/toggle.h"
#include "engine/ui/ui_scale.h"
#include "game/core/GameKeys.h"
#include "services/ads/banner_strip.h"
#include "tests/content/scenes/level_fixture.h"
#include "tests/content/screens/layout_check.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/OnScreenControls.h"

namespace content::test {
namespace {

class FirstLaunch : public LevelSceneTest {
 public:
  static void SetUpTestSuite() { freshStore = true; }
  static void TearDownTestSuite() { freshStore = false; }
};

struct Answer {
  const char* name;
  std::vector<const char*> picks;
  /// OK, else the back key.
  bool ok;
  vehicle::MobileControls controls;
  bool leftHanded;
};

const Answer kAnswers[] = {
    {"ok_keeps_the_shown_pick", {}, true, vehicle::MobileControls::SteeringWheel, false},
    {"ok_makes_the_pick_the_runs",
     {"FirstButtonsChoice", "LeftHandedChoice"},
     true,
     vehicle::MobileControls::Buttons,
     true},
    {"a_change_of_mind_counts",
     {"FirstButtonsChoice", "LeftHandedChoice", "FirstWheelChoice", "RightHandedChoice"},
     true,
     vehicle::MobileControls::SteeringWheel,
     false},
    {"back_keeps_the_defaults",
     {"FirstButtonsChoice", "LeftHandedChoice"},
     false,
     vehicle::MobileControls::SteeringWheel,
     false},
};

void PrintTo(const Answer& a, std::ostream* out) {
  *out << a.name;
}

class FirstLaunchAnswer : public FirstLaunch, public ::testing::WithParamInterface<Answer> {};

TEST_P(FirstLaunchAnswer, ClosesThePanelOnceAndForAllAndSetsTheRunsControls) {
  const Answer& a = GetParam();
  open("UIMainMenu");
  driver.advance(0.5);
  ASSERT_TRUE(shown("FirstLaunchPanel"));
  EXPECT_TRUE(shown("FirstWheelChoiceRing"));
  EXPECT_TRUE(shown("RightHandedChoiceRing"));
  for (const char* pick : a.picks)
    tap(pick);
  if (a.ok) {
    tap("FirstLaunchOkButton");
  } else {
    // Past the menu's own arming delay, so a press the panel did not take would open the exit.
    driver.advance(3.5);
    backKey();
    driver.step();
    EXPECT_FALSE(shown("ExitPanel")) << "the panel took the back press";
  }
  EXPECT_FALSE(shown("FirstLaunchPanel"));
  EXPECT_EQ(vehicle::DrivingControls::mobileControls, a.controls);
  EXPECT_EQ(vehicle::DrivingControls::leftHanded, a.leftHanded);
  EXPECT_EQ(store.getInt(game::keys::kDrivingChoiceShown, 0), 1);
  // The next launch's menu goes straight to its buttons; the run's choice holds into a level.
  open("UIMainMenu");
  driver.advance(0.5);
  EXPECT_FALSE(shown("FirstLaunchPanel"));
  startLevel(1);
  play();
  EXPECT_EQ(shown("ButtonControls"), a.controls == vehicle::MobileControls::Buttons);
}

std::string answerName(const ::testing::TestParamInfo<Answer>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstLaunchAnswer, ::testing::ValuesIn(kAnswers), answerName);

/// The settings panel on the menu (its gear) or in a level (the settings button in play).
struct Where {
  const char* name;
  bool inLevel;
  const char* settingsButton;
};

void PrintTo(const Where& w, std::ostream* out) {
  *out << w.name;
}

class HandAndSizeRow : public LevelSceneTest, public ::testing::WithParamInterface<Where> {};

const Where kWheres[] = {{"menu", false, "MenuSettingsButton"}, {"level", true, "SettingsButton"}};

TEST_P(HandAndSizeRow, SetsTheHandAndTheSizeForTheRunAndShowsThemWhenReopened) {
  if (GetParam().inLevel) {
    startLevel(1);
    play();
  } else {
    open("UIMainMenu");
  }
  const auto stored = store.entries();
  tap(GetParam().settingsButton);
  driver.step();
  ASSERT_TRUE(shown("SettingsPanel"));
  EXPECT_FALSE(named("LeftHandedToggle").getComponent<hy::Toggle>()->isOn());
  EXPECT_TRUE(shown("UiSize100Ring"));
  tap("LeftHandedToggle");
  EXPECT_TRUE(vehicle::DrivingControls::leftHanded);
  tap("UiSize150");
  driver.step();
  EXPECT_FLOAT_EQ(hy::UiScale::current(), 1.5f);
  EXPECT_TRUE(shown("UiSize150Ring"));
  EXPECT_FALSE(shown("UiSize100Ring"));
  tap("UiSize125");
  driver.step();
  EXPECT_FLOAT_EQ(hy::UiScale::current(), 1.25f);
  tap("Cross");
  driver.step();
  EXPECT_FALSE(shown("SettingsPanel"));
  EXPECT_EQ(store.entries(), stored) << "the hand and the size are not stored";

  // Whichever screen opens the panel next shows the run's hand and size.
  startLevel(1);
  play();
  tap("SettingsButton");
  driver.step();
  EXPECT_TRUE(named("LeftHandedToggle").getComponent<hy::Toggle>()->isOn());
  EXPECT_TRUE(shown("UiSize125Ring"));
  EXPECT_FALSE(shown("UiSize150Ring"));
  tap("LeftHandedToggle");
  EXPECT_FALSE(vehicle::DrivingControls::leftHanded);
}

std::string whereName(const ::testing::TestParamInfo<Where>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, HandAndSizeRow, ::testing::ValuesIn(kWheres), whereName);

/// What the UI size grows in play at each shape: the top row's buttons by the size as far as the
/// play screen's least room allows (vehicle::kPlayMinReference), at least `aim` at 150 %; the
/// driving controls by the size up to `controlsAim`: on a phone they stand above the banner
/// rather than shrink beside it, under the instruction strip (the wheel stops there, about 1.35);
/// on a tablet they stay squeezed beside the banner, whose width does not grow, at about their
/// size at 100 %. The pause card grows as far as its room holds it.
struct Growth {
  const char* shape;
  float aim;
  float controlsAim;
};

void PrintTo(const Growth& g, std::ostream* out) {
  *out << g.shape;
}

const Growth kGrowths[] = {
    {"4:3", 1.25f, 0.85f},  {"16:10", 1.4f, 0.85f}, {"16:9", 1.4f, 1.3f},
    {"19.5:9", 1.4f, 1.3f}, {"21:9", 1.4f, 1.3f},
};

class UiSizeGrowth : public LevelSceneTest, public ::testing::WithParamInterface<Growth> {
 protected:
  UiSizeGrowth() { screen = layoutShape(GetParam().shape).screen; }
  float heightOf(const char* name) { return ui.screenRectOf(named(name))->size().y; }
};

TEST_P(UiSizeGrowth, ButtonsTheWheelAndCardsGrowAsFarAsTheScreenHoldsThem) {
  const Growth& g = GetParam();
  startLevel(1);
  play();
  const char* hud[] = {"PauseButton", "SettingsButton"};
  const char* controls[] = {"SteeringWheel", "GasPedal", "BrakePedal"};
  std::vector<float> at100;
  for (const char* p : hud)
    at100.push_back(heightOf(p));
  for (const char* p : controls)
    at100.push_back(heightOf(p));
  tap("PauseButton");
  driver.advance(0.5);
  const float card100 = heightOf("PauseCard");
  tap("ResumeButton");
  driver.advance(0.5);
  const float most =
      std::min(static_cast<float>(screen.width) * 1080 /
                   (static_cast<float>(screen.height) * vehicle::kPlayMinReference.x),
               1080 / vehicle::kPlayMinReference.y);
  for (const float size : {1.25f, 1.5f}) {
    SCOPED_TRACE(size);
    hy::UiScale::set(size);
    driver.step();
    for (size_t i = 0; i < std::size(hud); ++i) {
      const float grown = heightOf(hud[i]) / at100[i];
      EXPECT_NEAR(grown, std::min(size, most), 0.01f) << hud[i];
      if (size == 1.5f) {
        EXPECT_GE(grown, g.aim - 0.005f) << hud[i];
      }
    }
    for (size_t i = 0; i < std::size(controls); ++i) {
      const float grown = heightOf(controls[i]) / at100[std::size(hud) + i];
      EXPECT_GE(grown, std::min(size, g.controlsAim) - 0.005f) << controls[i];
      std::printf("[ growth ] %s at %.2f: %s %.2f\n", g.shape, static_cast<double>(size),
                  controls[i], static_cast<double>(grown));
    }
    tap("PauseButton");
    driver.advance(0.5);
    const float card = heightOf("PauseCard");
    EXPECT_GT(card, card100 * 1.05f) << "the pause card grows";
    EXPECT_LE(card, static_cast<float>(screen.height) - services::bannerStripRect(screen).max.y)
        << "and stays above the banner";
    tap("ResumeButton");
    driver.advance(0.5);
  }
}

std::string growthName(const ::testing::TestParamInfo<Growth>& info) {
  std::string name = info.param.shape;
  for (char& c : name)
    if (c == ':' || c == '.') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, UiSizeGrowth, ::testing::ValuesIn(kGrowths), growthName);

}  // namespace
}  // namespace content::test
