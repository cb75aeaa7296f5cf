// The autopilot in the real level scenes: every level of every shipped mode with every tractor,
// parked with three stars and without failing, and the levels' star times set from its slowest
// run by one rule; it gives up, with its reason, when the route is blocked; it will not engage
// with no level in play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "content/autopilot/Autopilot.h"
#include "content/scenes/LevelScene.h"
#include "content/tractors/tractor_catalogue.h"
#include "game/core/GameKeys.h"
#include "game/level/PropHit.h"
#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

class AutopilotTest : public LevelSceneTest {
 protected:
  Autopilot* engage() {
    std::string error;
    Autopilot* pilot = Autopilot::engage(rt, &error);
    EXPECT_NE(pilot, nullptr) << error;
    return pilot;
  }
  /// Runs frames until the autopilot is done; false if it never was.
  bool runOut(Autopilot& pilot) {
    return driver.runUntil([&] { return pilot.state() != Autopilot::State::Driving; }, 200);
  }
};

struct LevelOfMode {
  int mode;
  int level;
};

/// The star times a level's slowest autopilot run gives: three stars at 1.7 and two at 2.8 times
/// it, each rounded up to a whole second.
struct StarRule {
  static constexpr double kThree = 1.7;
  static constexpr double kTwo = 2.8;
  double three;
  double two;
  explicit StarRule(double slowest)
      : three(std::ceil(kThree * slowest)), two(std::ceil(kTwo * slowest)) {}
};

class AutopilotDrives : public AutopilotTest, public ::testing::WithParamInterface<LevelOfMode> {
 protected:
  /// Plays the level from its start with `tractor`, hands the wheel to the autopilot and checks
  /// the run: parked without a hit, the trolley in tow, three stars. Its time, or -1.
  double driveWith(int tractor) {
    const LevelOfMode& l = GetParam();
    resetStatics();
    store.setInt("isRateUsDone", 1);  // else every fifth completion asks for a rating first
    startModeLevel(l.mode, l.level, tractor);
    play();
    Autopilot* pilot = engage();
    if (!pilot) return -1;
    EXPECT_TRUE(runOut(*pilot)) << pilot->report();
    EXPECT_EQ(pilot->state(), Autopilot::State::Parked) << pilot->report();
    if (pilot->state() != Autopilot::State::Parked) return -1;
    const double took = pilot->seconds();
    const int hits = controller()->getHits();
    const game::Levels& record = levelsData().Level[static_cast<size_t>(l.level - 1)];
    std::printf(
        "[ autopilot ] mode %d level %d  %-6s  %5.1f s  %d hits  (stars at %.0f / %.0f s)\n",
        l.mode, l.level, std::string(tractorAt(tractor).name).c_str(), took, hits,
        static_cast<double>(record.ThreeStarTime), static_cast<double>(record.TwoStarTime));
    EXPECT_EQ(hits, 0) << "touched something on the way";
    EXPECT_FALSE(shown("DriveCanvas")) << "the controls go once parked";
    for (vehicle::Trailer* t : trolleys()) {
      EXPECT_TRUE(t->isAttached()) << "the trolley came along";
      // Hooked through the HOOK button: the attach point moved the dialogue on.
      EXPECT_EQ(textOf(controller()->dialogueTxt), record.gameDialogues[1]);
    }

    driver.advance(4.5);
    EXPECT_TRUE(controller()->getIsMessageShown());
    EXPECT_TRUE(shown("CompletePanel"));
    EXPECT_FALSE(game::GameConstants::isLevelFailed);
    EXPECT_GE(store.getInt(game::keys::stars(l.mode, l.level), 0), 1);
    EXPECT_EQ(controller()->EarnedStars, 3) << "the autopilot earns three stars";
    return took;
  }
};

TEST_P(AutopilotDrives, EveryTractorParksWithThreeStarsAndTheStarTimesKeepToTheRule) {
  const LevelOfMode& l = GetParam();
  double slowest = 0;
  int slowestTractor = 0;
  for (int tractor = 0; tractor < static_cast<int>(tractorCatalogue().size()); ++tractor) {
    SCOPED_TRACE(std::string(tractorAt(tractor).name));
    const double took = driveWith(tractor);
    if (took < 0) return;
    if (took > slowest) {
      slowest = took;
      slowestTractor = tractor;
    }
  }
  // The rule sets every level's star times from the slowest tractor's run: a route or handling
  // that changes it shows here, naming both figures.
  const StarRule rule(slowest);
  const game::Levels& record = levelsData().Level[static_cast<size_t>(l.level - 1)];
  std::printf(
      "[ autopilot ] mode %d level %d  slowest %s %.1f s: the rule gives %.0f / %.0f s, the level "
      "file has %.0f / %.0f s\n",
      l.mode, l.level, std::string(tractorAt(slowestTractor).name).c_str(), slowest, rule.three,
      rule.two, static_cast<double>(record.ThreeStarTime), static_cast<double>(record.TwoStarTime));
  // A second either way for rounding across compilers.
  EXPECT_NEAR(record.ThreeStarTime, rule.three, 1.0)
      << "mode " << l.mode << " level " << l.level << ": stars.three should be " << rule.three;
  EXPECT_NEAR(record.TwoStarTime, rule.two, 1.0)
      << "mode " << l.mode << " level " << l.level << ": stars.two should be " << rule.two;
}

std::vector<LevelOfMode> everyShippedLevel() {
  std::vector<LevelOfMode> out;
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    if (!LevelScene::isMade(mode)) continue;
    for (int level = 1; level <= game::kLevelsPerMode; ++level)
      out.push_back({mode, level});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, AutopilotDrives, ::testing::ValuesIn(everyShippedLevel()),
                         [](const auto& p) {
                           return "Mode" + std::to_string(p.param.mode) + "Level" +
                                  std::to_string(p.param.level);
                         });

TEST_F(AutopilotTest, GivesUpWithItsReasonWhenAPropBlocksTheRoute) {
  startLevel(1);
  play();
  // A bale dropped in the tractor's way, a few metres ahead of the start.
  hy::GameObject* bale = nullptr;
  for (game::PropHit* p : rt.findAll<game::PropHit>()) {
    if (p->gameObject().activeInHierarchy() && p->gameObject().name() == "SquareBale")
      bale = &p->gameObject();
  }
  ASSERT_NE(bale, nullptr);
  const hy::Transform& t = tractor().transform();
  teleport(*bale, t.position() + t.up() * 5.0f, t.rotation() + 90);
  Autopilot* pilot = engage();
  ASSERT_NE(pilot, nullptr);
  ASSERT_TRUE(runOut(*pilot));
  EXPECT_EQ(pilot->state(), Autopilot::State::GaveUp);
  EXPECT_EQ(pilot->report().rfind("gave up at waypoint 1 of ", 0), 0u) << pilot->report();
  EXPECT_LT(pilot->seconds(), 20);
  std::printf("[ autopilot ] blocked: %s\n", pilot->report().c_str());
  // The controls are let go.
  driver.step(2);
  EXPECT_TRUE(vehicle().input().idle());
}

TEST_F(AutopilotTest, WillNotEngageWithoutALevelInPlay) {
  std::string error;
  EXPECT_EQ(Autopilot::engage(rt, &error), nullptr);
  EXPECT_EQ(error, "no level scene is loaded");
  startLevel(1);
  driver.advance(0.6);
  EXPECT_EQ(Autopilot::engage(rt, &error), nullptr) << "the mission panel is still up";
  EXPECT_EQ(error, "no level in play: press PLAY first");
  EXPECT_EQ(driveLevel(rt, driver), "no level in play: press PLAY first");
}

TEST_F(AutopilotTest, DriveLevelReturnsNothingOnceParked) {
  startLevel(4, 4);
  play();
  EXPECT_EQ(driveLevel(rt, driver), "");
  EXPECT_TRUE(spot().hasFired());
}

}  // namespace
}  // namespace content::test
