// Every screen of a level, opened as a player opens it, passes the layout check at every screen
// shape from a 4:3 tablet to a 21:9 phone and at every UI size: each button, toggle and the wheel
// fully on screen, inside the safe area, clear of the banner strip and of each other, 9 mm tall,
// no two pieces of the top row and the driving controls lying one over the other,
// and no text running out of its box (measured with the game's own font).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/save_notice.h"
#include "content/levels/level_file.h"
#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_scale.h"
#include "engine/ui/ui_system.h"
#include "game/core/GameKeys.h"
#include "game/level/FailureCause.h"
#include "tests/content/scenes/level_fixture.h"
#include "tests/content/screens/layout_check.h"
#include "vehicle/DrivingControls.h"

namespace content::test {
namespace {

/// The longest objective and dialogue line of every shipped level: the mission panel and the
/// instruction strip must hold them at every shape.
struct LongestTexts {
  std::string objective;
  std::string dialogue;
};

const LongestTexts& longestTexts() {
  static const LongestTexts longest = [] {
    LongestTexts out;
    for (int mode = 0; mode < game::kModeCount; ++mode) {
      const levels::LoadResult file = levels::shippedMode(mode);
      if (!file.mode) continue;
      for (const levels::LevelDef& level : file.mode->levels) {
        if (level.objective.size() > out.objective.size()) out.objective = level.objective;
        for (const std::string& line : level.dialogues)
          if (line.size() > out.dialogue.size()) out.dialogue = line;
      }
    }
    return out;
  }();
  return longest;
}

class LevelLayout;

/// One screen: its name in the check's messages and how a player gets there.
struct LevelScreen {
  const char* name;
  void (LevelLayout::*open)();
  /// A card shown over the screen for a few seconds, if any: the texts it hides for that while
  /// (the timer, the instruction) are hidden by design; the buttons it must leave free.
  const char* passingCard = nullptr;
};

/// One screen at one shape and UI size.
struct Case {
  LevelScreen level;
  LayoutShape shape;
  float uiScale;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.level.name << " at " << c.shape.name << ", UI size " << c.uiScale;
}

class LevelLayout : public LevelSceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  LevelLayout() {
    // Only the real font tells whether a label fits its box.
    if (hy::Font* font = hy::Font::shared()) rt.provide<hy::TextMetrics>(font);
    screen = GetParam().shape.screen;
    hy::UiScale::set(GetParam().uiScale);
    store.setInt("isRateUsDone", 1);
  }

 public:
  void mission() {
    startLevel(5);
    driver.advance(0.6);
    controller()->ObjectiveText->text = longestTexts().objective;
  }
  void playWithTheWheel() { playLevel(5); }
  void playWithButtons() {
    playLevel(5);
    tapIn("SettingsButton");
    tapIn("ButtonsChoice");
    ASSERT_EQ(vehicle::DrivingControls::mobileControls, vehicle::MobileControls::Buttons);
  }
  void playWithTheHook() { lineUpTheHitch(); }
  void playWithButtonsAndTheHook() {
    vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::Buttons);
    lineUpTheHitch();
  }
  /// The pedals and the hook on the left, the steering on the right, in both forms.
  void leftHandedWithTheWheelAndTheHook() {
    vehicle::DrivingControls::setLeftHanded(true);
    lineUpTheHitch();
  }
  void leftHandedWithButtonsAndTheHook() {
    vehicle::DrivingControls::setLeftHanded(true);
    playWithButtonsAndTheHook();
  }
  void pause() {
    playLevel(5);
    tapIn("PauseButton");
  }
  void settings() {
    playLevel(5);
    tapIn("SettingsButton");
  }
  void complete() {
    playLevel(1);
    parkTractor();
    driver.advance(4.1 + 0.3 + 2.7);  // parked, the popup opened and counted up to its buttons
    ASSERT_TRUE(shown("NextButton"));
  }
  void failedWithSkipLevel() {
    ads.rewardedReady = true;
    playLevel(2);
    for (int hit = 0; hit < 6; ++hit) {
      controller()->hitToProb();
      driver.advance(1.1);
    }
    ASSERT_TRUE(shown("SkipLevelButton"));
  }
  /// The failed card with its line saying why, as each hazard fails the level.
  void failedBy(game::FailureCause cause) {
    ads.rewardedReady = true;
    playLevel(2);
    game::UINController::failLevel(cause);
    driver.step();
    ASSERT_TRUE(shown("FailedCause"));
    ASSERT_TRUE(shown("SkipLevelButton"));
  }
  void failedInThePond() { failedBy(game::FailureCause::Water); }
  void failedByAnAnimal() { failedBy(game::FailureCause::Animal); }
  void failedByTooManyBumps() { failedBy(game::FailureCause::Hits); }
  void rateUs() {
    store.setInt("isRateUsDone", 0);
    store.setInt("CompleteCount", 4);
    playLevel(1);
    parkTractor();
    driver.advance(4.1);
    ASSERT_TRUE(shown("RateUsPanel"));
  }
  void completeWithTheNextLevelsNotReady() {
    playLastMadeLevel();
    game::GameConstants::islevelCompleted = true;
    driver.advance(0.3 + 2.7);
    tapIn("NextButton");
    ASSERT_TRUE(shown("CompleteCardNextUnavailable"));
  }
  void failedWithTheNextLevelsNotReady() {
    ads.rewardedReady = true;
    playLastMadeLevel();
    game::GameConstants::isLevelFailed = true;
    driver.step();
    tap("SkipLevelButton");
    ads.rewardedVideoCompleted.invoke("onReward");
    driver.step();
    ASSERT_TRUE(shown("FailedCardNextUnavailable"));
  }
  void saveNoticeInPlay() {
    playLevel(5);
    app::SaveNotice::create(
        rt, [] { return std::string("the data folder is in use by another copy of the game"); });
    driver.step();
    ASSERT_TRUE(shown("SaveNotice"));
    // It lets taps through, so the check cannot see it cover a button: look at the rects.
    const std::vector<hy::UiSystem::Element> all = ui.elements();
    hy::Rect card{};
    for (const hy::UiSystem::Element& e : all)
      if (e.object->name() == "SaveNotice") card = e.rect;
    for (const hy::UiSystem::Element& e : all) {
      const hy::Rect& b = e.rect;
      const bool overlaps = card.min.x < b.max.x && b.min.x < card.max.x && card.min.y < b.max.y &&
                            b.min.y < card.max.y;
      EXPECT_FALSE(e.object->getComponent<hy::Button>() && overlaps)
          << "the save notice covers " << e.object->name();
    }
  }

 private:
  /// A level started, its mission read and PLAY pressed; the instruction strip shows the
  /// longest line of any level.
  void playLevel(int level) {
    startLevel(level);
    play();
    controller()->dialogueTxt->text = longestTexts().dialogue;
    driver.step();
  }
  /// Level 4 in play with the tractor backed up to the trolley: the hook button shows.
  void lineUpTheHitch() {
    playLevel(4);
    vehicle::Trailer& trolley = *trolleys()[0];
    const hy::Transform& t = trolley.transform();
    const hy::Vec2 ring = t.transformPoint(trolley.hitchPoint);
    teleport(tractor(), ring + t.up() * 0.1f - hy::rotated(vehicle().hitchPoint, t.rotation()),
             t.rotation());
    driver.advance(0.5);
    ASSERT_TRUE(shown("HookButton"));
  }
  /// Level 5 of the last mode this build can make, in play: next has nowhere to go.
  void playLastMadeLevel() {
    int mode = 0;
    while (mode < 3 && rt.buildList().problemWith(LevelScene::kSceneNames[mode + 1]).empty())
      ++mode;
    ASSERT_LT(mode, 3) << "every mode is made: nothing is left not ready";
    startModeLevel(mode, 5);
    play();
  }
  void tapIn(const char* name) {
    tap(name);
    driver.step();
  }
};

const LevelScreen kScreens[] = {
    {"mission", &LevelLayout::mission},
    {"play with the wheel", &LevelLayout::playWithTheWheel},
    {"play with buttons", &LevelLayout::playWithButtons},
    {"play with the hook button", &LevelLayout::playWithTheHook},
    {"play with buttons and the hook button", &LevelLayout::playWithButtonsAndTheHook},
    {"left-handed with the wheel and the hook button",
     &LevelLayout::leftHandedWithTheWheelAndTheHook},
    {"left-handed with buttons and the hook button", &LevelLayout::leftHandedWithButtonsAndTheHook},
    {"pause", &LevelLayout::pause},
    {"settings", &LevelLayout::settings},
    {"complete", &LevelLayout::complete},
    {"failed with skip level", &LevelLayout::failedWithSkipLevel},
    {"failed in the pond", &LevelLayout::failedInThePond},
    {"failed by an animal", &LevelLayout::failedByAnAnimal},
    {"failed by too many bumps", &LevelLayout::failedByTooManyBumps},
    {"rate-us", &LevelLayout::rateUs},
    {"save notice in play", &LevelLayout::saveNoticeInPlay, "SaveNotice"},
};

/// The cards that say the next levels are not ready show only in a build that lacks a mode's
/// levels (as the game was before milk transport had any): hay transport's level 5 leads there.
class LevelLayoutWithoutMilk : public LevelLayout {
 public:
  static void SetUpTestSuite() {
    makeBuildList = [] { return buildWithoutMode(3); };
  }
  static void TearDownTestSuite() { makeBuildList = gameBuildList; }
};

const LevelScreen kNotReadyScreens[] = {
    {"complete with the next levels not ready", &LevelLayout::completeWithTheNextLevelsNotReady},
    {"failed with the next levels not ready", &LevelLayout::failedWithTheNextLevelsNotReady},
};

void checkEveryElement(LevelLayout& test, hy::Runtime& rt, hy::HeadlessDriver& driver,
                       const Case& c) {
  ASSERT_NE(hy::Font::shared(), nullptr) << "the game's font measures the texts";
  ASSERT_NO_FATAL_FAILURE((test.*c.level.open)());
  // Let every card finish opening, laid out for this screen.
  driver.advance(0.4);
  for (const std::string& problem : checkLayout(rt, c.level.name, c.shape.name)) {
    const bool hiddenByDesign =
        c.level.passingCard && problem.find(": text \"") != std::string::npos &&
        problem.ends_with(std::string(" is covered by ") + c.level.passingCard);
    if (!hiddenByDesign) ADD_FAILURE() << problem;
  }
  for (const std::string& problem : checkApart(rt, c.level.name, c.shape.name))
    ADD_FAILURE() << problem;
}

TEST_P(LevelLayout, EveryElementCanBeTappedAndRead) {
  checkEveryElement(*this, rt, driver, GetParam());
}

TEST_P(LevelLayoutWithoutMilk, EveryElementCanBeTappedAndRead) {
  checkEveryElement(*this, rt, driver, GetParam());
}

template <size_t N>
std::vector<Case> atEveryShape(const LevelScreen (&screens)[N]) {
  std::vector<Case> out;
  for (const LevelScreen& level : screens)
    for (const LayoutShape& shape : layoutShapes())
      for (const float scale : hy::UiScale::kChoices)
        out.push_back({level, shape, scale});
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.level.name) + "_" + info.param.shape.name + "_" +
                     std::to_string(std::lround(info.param.uiScale * 100));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndShapes, LevelLayout, ::testing::ValuesIn(atEveryShape(kScreens)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(ScreensAndShapes, LevelLayoutWithoutMilk,
                         ::testing::ValuesIn(atEveryShape(kNotReadyScreens)), caseName);

}  // namespace
}  // namespace content::test
