// The autopilot in the real level scenes: every level of every shipped mode with every tractor,
// parked with three stars and without failing, and the levels' star times set from its slowest
// run by one rule; it waits short of walking animals' crossings for a gap, whenever it comes;
// it gives up, with its reason, when the route is blocked or the trolley it backs folds; it will
// not engage with no level in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/autopilot/Autopilot.h"
#include "content/levels/level_file.h"
#include "content/scenes/LevelScene.h"
#include "content/tractors/tractor_catalogue.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "game/core/GameKeys.h"
#include "game/level/AnimalLoop.h"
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

/// No level needs more of the autopilot than this, seconds of game time, whenever it meets the
/// walkers: a level is a short drive.
constexpr double kLongestLevel = 90;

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
    EXPECT_LE(took, kLongestLevel) << "seconds of game time";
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

/// A level whose walkers cross the route.
class AutopilotMeetsWalkers : public AutopilotTest,
                              public ::testing::WithParamInterface<LevelOfMode> {
 protected:
  /// What one run saw.
  struct Run {
    bool parked = false;
    /// The least room between a walker and the tractor, metres.
    double nearest = 1e9;
    /// The longest the tractor stood holding, and whether a walker was on the route ahead
    /// meanwhile.
    double longestStand = 0;
    bool walkerAhead = false;
  };

  /// Metres between a walker's middle and the tractor's box, less the walker's half diagonal.
  double gapToTractor(const game::AnimalLoop& walker) const {
    const hy::Transform& t = tractor().transform();
    const hy::Vec2 half = tractor().getComponent<hy::BoxCollider>()->size * 0.5f;
    const hy::Vec2 local = hy::rotated(walker.transform().position() - t.position(), -t.rotation());
    const hy::Vec2 out{std::max(0.0f, std::abs(local.x) - half.x),
                       std::max(0.0f, std::abs(local.y) - half.y)};
    return out.length() - walker.halfSize().length();
  }
  /// Whether the walker stands on the route ahead of the tractor: within a tractor's width of
  /// one of the route's stretches.
  bool onTheRouteAhead(const game::AnimalLoop& walker, const std::vector<hy::Vec2>& route) const {
    const hy::Transform& t = tractor().transform();
    const hy::Vec2 at = walker.transform().position();
    if ((at - t.position()).dot(t.up()) < 0) return false;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      const hy::Vec2 d = route[i + 1] - route[i];
      const float along = std::clamp((at - route[i]).dot(d) / d.dot(d), 0.0f, 1.0f);
      if ((at - (route[i] + d * along)).length() < 2.5f) return true;
    }
    return false;
  }

  /// Plays the level, lets the walkers walk `delay` seconds, then hands the wheel over and
  /// watches the run to its end: parked without a hit or a fail, or not.
  Run driveAfter(double delay) {
    Run run;
    resetStatics();
    store.setInt("isRateUsDone", 1);
    const LevelOfMode& l = GetParam();
    startModeLevel(l.mode, l.level);
    play();
    driver.advance(delay);
    const std::vector<game::AnimalLoop*> walkers = rt.findAll<game::AnimalLoop>();
    EXPECT_FALSE(walkers.empty()) << "the level has walking animals";
    Autopilot* pilot = engage();
    if (!pilot) return run;
    const levels::LoadResult file = levels::shippedMode(l.mode);
    std::vector<hy::Vec2> route;
    for (const levels::Waypoint& w : file.mode->levels[static_cast<size_t>(l.level - 1)].route)
      route.push_back({w.x, w.y});
    double stoodFor = 0;
    const bool done = driver.runUntil(
        [&] {
          for (const game::AnimalLoop* w : walkers)
            run.nearest = std::min(run.nearest, gapToTractor(*w));
          const bool standing = pilot->holding() && std::abs(vehicle().speed()) < 0.05f;
          stoodFor = standing ? stoodFor + rt.time().deltaTime() : 0;
          run.longestStand = std::max(run.longestStand, stoodFor);
          for (size_t i = 0; standing && i < walkers.size(); ++i) {
            if (onTheRouteAhead(*walkers[i], route)) run.walkerAhead = true;
          }
          return pilot->state() != Autopilot::State::Driving;
        },
        200);
    EXPECT_TRUE(done) << pilot->report();
    std::printf(
        "[ autopilot ] mode %d level %d, wheel taken after %4.1f s: %s; longest stand %.1f s, "
        "%.2f m clear\n",
        l.mode, l.level, delay, pilot->report().c_str(), run.longestStand, run.nearest);
    run.parked = pilot->state() == Autopilot::State::Parked;
    EXPECT_TRUE(run.parked) << pilot->report();
    EXPECT_LE(pilot->seconds(), kLongestLevel) << "seconds of game time";
    EXPECT_EQ(controller()->getHits(), 0);
    EXPECT_FALSE(game::GameConstants::isLevelFailed) << "driven into a walker";
    EXPECT_GT(run.nearest, 0.3) << "the tractor brushed past a walker";
    for (const game::AnimalLoop* w : walkers)
      EXPECT_FALSE(w->isBlocked()) << "a walker left standing in the rig's way";
    return run;
  }
};

TEST_P(AutopilotMeetsWalkers, StandsShortWhileAWalkerCrossesThenGoesOnWithoutAHitAtAnyPhase) {
  // The wheel taken at steps through a whole lap of the walkers, so that it meets them at every
  // phase: crossing in front, just gone, about to come.
  int waits = 0;
  for (double delay = 0; delay < 54; delay += 6) {
    SCOPED_TRACE("wheel taken after " + std::to_string(delay) + " s");
    const Run run = driveAfter(delay);
    if (run.longestStand > 1.0) {
      EXPECT_TRUE(run.walkerAhead) << "it stood " << run.longestStand << " s for nothing";
      ++waits;
    }
  }
  EXPECT_GE(waits, 2) << "some phases meet a walker in the way";
}

INSTANTIATE_TEST_SUITE_P(Crossings, AutopilotMeetsWalkers,
                         ::testing::Values(LevelOfMode{1, 4}, LevelOfMode{1, 5}, LevelOfMode{3, 3},
                                           LevelOfMode{3, 5}),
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

TEST_F(AutopilotTest, GivesUpJackKnifedAndLetsGoWhenTheTrolleyItBacksFolds) {
  // Level 4 of animal transport ends backing the trolley into a pen.
  startModeLevel(1, 4);
  play();
  Autopilot* pilot = engage();
  ASSERT_NE(pilot, nullptr);
  std::vector<vehicle::Trailer*> towed = trolleys();
  ASSERT_EQ(towed.size(), 1u);
  vehicle::Trailer& trolley = *towed[0];
  ASSERT_TRUE(
      driver.runUntil([&] { return trolley.isAttached() && vehicle().speed() < -0.8f; }, 200))
      << pilot->report();
  ASSERT_EQ(pilot->state(), Autopilot::State::Driving) << pilot->report();

  // The hitch folded to 70 degrees, round the ring so that it stays on the hitch.
  const float folded = tractor().transform().rotation() + 70;
  teleport(trolley.gameObject(), vehicle().hitchWorld() - hy::rotated(trolley.hitchPoint, folded),
           folded);
  driver.step(2);
  EXPECT_EQ(pilot->state(), Autopilot::State::GaveUp);
  const std::string report = pilot->report();
  EXPECT_EQ(report.substr(report.size() - std::string("jack-knifed").size()), "jack-knifed")
      << report;
  std::printf("[ autopilot ] folded: %s\n", report.c_str());
  // It lets go rather than backing on into the fold.
  driver.advance(2);
  EXPECT_TRUE(vehicle().input().idle());
  EXPECT_LT(std::abs(vehicle().speed()), 0.3f);
  EXPECT_EQ(controller()->getHits(), 0);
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
