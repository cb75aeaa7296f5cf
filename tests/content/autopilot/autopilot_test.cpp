// The autopilot in the real level scene: every level of mode 0 with every tractor, parked with
// stars and without failing; it gives up, with its reason, when the route is blocked; it will not
// engage with no level in play.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/autopilot/Autopilot.h"
#include "content/tractors/tractor_catalogue.h"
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

struct Drive {
  int level;
  int tractor;
};

class AutopilotDrives : public AutopilotTest, public ::testing::WithParamInterface<Drive> {};

TEST_P(AutopilotDrives, ParksTheLevelWithStarsAndWithoutFailing) {
  const Drive& d = GetParam();
  startLevel(d.level, d.tractor);
  play();
  Autopilot* pilot = engage();
  ASSERT_NE(pilot, nullptr);
  ASSERT_TRUE(runOut(*pilot)) << pilot->report();
  ASSERT_EQ(pilot->state(), Autopilot::State::Parked) << pilot->report();
  const double took = pilot->seconds();
  const int hits = controller()->getHits();
  std::printf("[ autopilot ] level %d  %-6s  %5.1f s  %d hits  (stars at %.0f / %.0f s)\n", d.level,
              std::string(tractorAt(d.tractor).name).c_str(), took, hits,
              static_cast<double>(levelsData().Level[d.level - 1].ThreeStarTime),
              static_cast<double>(levelsData().Level[d.level - 1].TwoStarTime));
  RecordProperty("seconds", std::to_string(took));
  EXPECT_EQ(hits, 0) << "touched something on the way";
  EXPECT_FALSE(shown("DriveCanvas")) << "the controls go once parked";
  for (vehicle::Trailer* t : trolleys()) {
    EXPECT_TRUE(t->isAttached()) << "the trolley came along";
    // Hooked through the HOOK button: the attach point moved the dialogue on.
    EXPECT_EQ(textOf(controller()->dialogueTxt), levelsData().Level[d.level - 1].gameDialogues[1]);
  }

  driver.advance(4.5);
  EXPECT_TRUE(controller()->getIsMessageShown());
  EXPECT_TRUE(shown("CompletePanel"));
  EXPECT_FALSE(game::GameConstants::isLevelFailed);
  EXPECT_GE(store.getInt("Stars_Mode0Level" + std::to_string(d.level), 0), 1);
  // The star times are set for a clean human run, which is slower than the autopilot's, but not
  // by a lazy lap.
  const float three = levelsData().Level[d.level - 1].ThreeStarTime;
  EXPECT_EQ(controller()->EarnedStars, 3) << "the autopilot beats a clean human run";
  EXPECT_LT(three, took * 1.6 + 5) << "three stars for a dawdle";
}

std::vector<Drive> everyLevelAndTractor() {
  std::vector<Drive> out;
  for (int level = 1; level <= 5; ++level) {
    for (int tractor = 0; tractor < 5; ++tractor)
      out.push_back({level, tractor});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Mode0, AutopilotDrives, ::testing::ValuesIn(everyLevelAndTractor()),
                         [](const auto& p) {
                           return "Level" + std::to_string(p.param.level) + "_" +
                                  std::string(tractorAt(p.param.tractor).name);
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
