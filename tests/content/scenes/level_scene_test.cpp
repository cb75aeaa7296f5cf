// The level scene driven headless through the level's flows, with taps on the real buttons:
// start, park and the reward, the failures, pause, the ways out, skip, rate-us and the hook-up.
// The ad and analytics calls are checked in the order the game makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/scenes/LevelScene.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/level/Dead_InWater.h"
#include "game/level/PropHit.h"
#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

using Lines = std::vector<std::string>;
using hy::Vec2;

// ---- Start --------------------------------------------------------------------------------------

struct StartCase {
  const char* name;
  int level;
  // Goes into the store as "VehicleId" before the scene loads, so it is what the shop would have
  // left behind. It may be out of range: 9 has no tractor to match, and the level is then expected
  // to place tractor 0.
  int storedTractor;
  // Decides the title, not the scene: startLevel loads the tractor-parking scene whatever is
  // stored here. An out-of-range 7 must still give a title of the first mode, "LEVEL 1 - 3".
  int storedMode;
  const char* title;
  int placedTractor;
};

class LevelStart : public LevelSceneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, PlacesTheTractorFreezesTimeAndOpensTheMissionPanelHalfASecondLater) {
  const StartCase& c = GetParam();
  // Has to come before startLevel, which writes 0 only when the key is missing. A value stored
  // here therefore survives, and that is how the out-of-range mode 7 reaches the level.
  store.setInt("SelectedMode", c.storedMode);
  startLevel(c.level, c.storedTractor);
  game::UINController& ctl = *controller();
  EXPECT_EQ(textOf(ctl.objectiveLeveText), c.title);
  EXPECT_EQ(ctl.getTractorId(), c.placedTractor);
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  EXPECT_EQ(ads.requests, Lines{});  // the start event was sent before take(): see below

  // Level numbers count from 1 and the records from 0, so level 4 is read from Level[3]. The
  // number comes from the controller rather than the case, so the texts below are compared with
  // the level really being played.
  const game::Levels& record = levelsData().Level[static_cast<size_t>(ctl.getLevelNo() - 1)];
  EXPECT_EQ(textOf(ctl.OneStarTime), " ");
  EXPECT_EQ(textOf(ctl.LC_OneStarTime), " ");
  char two[32];
  // The format drops trailing zeros and keeps a fraction where there is one: 45.0 reads "45 sec"
  // and 37.5 reads "37.5 sec". The mission panel and the complete panel must show the same string.
  std::snprintf(two, sizeof two, "%.7g sec", static_cast<double>(record.TwoStarTime));
  EXPECT_EQ(textOf(ctl.TwoStarTime), two);
  EXPECT_EQ(textOf(ctl.LC_TwoStarTime), two);
  EXPECT_EQ(textOf(ctl.ObjectiveText), record.objective);
  EXPECT_EQ(textOf(ctl.dialogueTxt), record.gameDialogues[0]);

  // Only the placed tractor is out, standing on the level's anchor; only its level's props.
  for (size_t i = 0; i < ctl.Tractors.size(); ++i)
    EXPECT_EQ(ctl.Tractors[i]->activeSelf(), static_cast<int>(i) == c.placedTractor) << i;
  EXPECT_LT(
      (tractor().transform().position() - record.TractorPosition->transform().position()).length(),
      1e-4f);
  for (size_t i = 0; i < levelsData().Level.size(); ++i) {
    EXPECT_EQ(levelsData().Level[i].LevelProbs->activeSelf(),
              static_cast<int>(i) == ctl.getLevelNo() - 1);
  }

  // The two waits bracket the half second: still closed at 0.45 s, open at 0.55 s. The time scale
  // is 0 throughout, so the delay has to run on unscaled time; on scaled time the panel would not
  // open at all.
  driver.advance(0.45);
  EXPECT_FALSE(shown("MissionPanel"));
  driver.advance(0.1);
  EXPECT_TRUE(shown("MissionPanel"));
  EXPECT_TRUE(game::GameConstants::isFromGamePlay);
  EXPECT_EQ(textOf(levelsData().TimeText), "00:00");
  EXPECT_FALSE(shown("DriveCanvas"));

  tap("PlayButton");
  EXPECT_EQ(rt.time().timeScale(), 1.0f);
  EXPECT_FALSE(shown("MissionPanel"));
  EXPECT_TRUE(shown("DriveCanvas"));
  EXPECT_TRUE(shown("GamePlay"));
  // The level clock starts at PLAY and shows whole seconds, so 1.5 s reads "00:01". Had the 0.55 s
  // spent before PLAY been counted too, the total of 2.05 s would read "00:02".
  driver.advance(1.5);
  EXPECT_EQ(textOf(levelsData().TimeText), "00:01");
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LevelStart,
    ::testing::Values(StartCase{"FirstLevel", 1, 0, 0, "LEVEL 1 - 1", 0},
                      StartCase{"TowingLevelWithTheOx", 4, 2, 0, "LEVEL 1 - 4", 2},
                      StartCase{"StoredTractorOutOfTheShop", 2, 9, 0, "LEVEL 1 - 2", 0},
                      StartCase{"StoredModeOutOfRange", 3, 1, 7, "LEVEL 1 - 3", 1}),
    [](const auto& param) { return param.param.name; });

// Loads the scene by hand instead of through startLevel, because that helper ends by emptying the
// recorded ad and analytics calls, and the start event would be gone before it could be looked at.
TEST_F(LevelSceneTest, StartReportsTheLevelToAnalytics) {
  store.setInt("SelectedMode", 0);
  game::GameConstants::currentLevel = 4;
  const auto index = rt.buildList().indexOf(kScene);
  ASSERT_TRUE(index && rt.loadSceneNow(*index));
  driver.step();
  const Lines sent = ads.take();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "start Level_4"), sent.end());
}

// The keys of one mode count differently: the stars use the mode from 0 ("Stars_Mode1Level3")
// while the unlock uses it from 1 ("unlockedLevelsMode2"). The analytics number runs on through
// the modes at five levels each, so level 3 of mode 1 is 1 * 5 + 3 = 8.
TEST_F(LevelSceneTest, AnimalTransportKeepsItsOwnKeysAndLevelNumbers) {
  store.setInt("isRateUsDone", 1);
  store.setInt("unlockedLevelsMode2", 3);
  startModeLevel(1, 3);
  EXPECT_EQ(textOf(controller()->objectiveLeveText), "LEVEL 2 - 3");
  EXPECT_EQ(controller()->AnalyticsLevelNumber, 8);
  play();
  // The stars are judged before the completed flag goes up, because the frame that sees the flag
  // is the one that finishes the level. Hardly any time has been played, hence the three stars
  // expected below.
  controller()->CheckForStars();  // as its bay does once the trolley is in
  game::GameConstants::islevelCompleted = true;
  driver.step();
  const Lines sent = ads.take();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "complete Level_8"), sent.end());
  EXPECT_EQ(store.getInt("Stars_Mode1Level3", 0), 3);
  EXPECT_EQ(store.getInt("unlockedLevelsMode2"), 4);
  // Goes through the whole store so that a stray write to the first mode is caught whatever its
  // key. That mode's unlock key ends in "Mode1", which the search for "Mode0" would miss, so it is
  // checked by name.
  for (const auto& [key, value] : store.entries()) {
    EXPECT_EQ(key.find("Mode0"), std::string::npos) << key;
    EXPECT_NE(key, "unlockedLevelsMode1");
  }
}

// ---- Parking and the reward ---------------------------------------------------------------------

struct ParkCase {
  const char* name;
  /// Seconds driven before parking, relative to the level's three-star time.
  float drivenPastThreeStars;
  int hits;
  int previousBest;
  int stars;
  // The better of the earlier best and this attempt: one star after a stored three leaves three.
  int storedBest;
};

class Parking : public LevelSceneTest, public ::testing::WithParamInterface<ParkCase> {};

TEST_P(Parking, JudgesTheStarsPaysTheRewardAndUnlocksTheNextLevel) {
  const ParkCase& c = GetParam();
  store.setInt("Stars_Mode0Level1", c.previousBest);
  store.setInt("PlayerTotalCash", 1000);
  startLevel(1);
  play();
  const game::Levels& record = levelsData().Level[0];
  // The offset is added to the level's own three-star time, so the cases hold if that time is
  // retuned: -1 parks a second inside the limit and 30 parks half a minute past it.
  driver.advance(record.ThreeStarTime + c.drivenPastThreeStars);
  for (int i = 0; i < c.hits; ++i)
    controller()->hitToProb();
  // Read before parking, to be compared with the score text afterwards. In FastButAHit the drive
  // is a second inside the three-star time and the hit still costs a star, but the text must show
  // the time as driven.
  const std::string drivingTime = textOf(levelsData().TimeText);
  // Drops what the start and the drive asked for, so that the exact list compared further down
  // holds the calls of the completion alone.
  ads.take();

  parkTractor();
  ASSERT_TRUE(spot().hasFired());
  EXPECT_EQ(controller()->EarnedStars, c.stars);
  EXPECT_EQ(store.getInt("Stars_Mode0Level1"), c.storedBest);
  EXPECT_EQ(textOf(controller()->completedScoreText), drivingTime);  // without the penalty
  // The star objects are numbered from 1 and fill from the left: with two stars Star1 and Star2
  // are active and Star3 is not.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(named("Star" + std::to_string(i + 1)).activeSelf(), i < c.stars);
  EXPECT_FALSE(shown("DriveCanvas"));
  EXPECT_EQ(vehicle().gameObject().getComponent<hy::Rigidbody>()->type(), hy::BodyType::Kinematic);
  EXPECT_FALSE(vehicle().engineRunning());

  // Brackets the wait between parking and the panel, which falls between 3.9 and 4.1 s. Other
  // tests here advance 4.1 s after parking for the same reason, so a longer delay in the game
  // breaks them too.
  driver.advance(3.9);
  EXPECT_FALSE(shown("CompletePanel"));
  driver.advance(0.2);
  ASSERT_TRUE(shown("CompletePanel"));
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  // A fixed 100 for finishing plus 50 a star: three stars pay 250, two pay 200 and one pays 150.
  // The purse starts at 1000, which shows that the reward is added and does not replace the
  // balance.
  const int reward = 50 * c.stars + 100;
  EXPECT_EQ(store.getInt("PlayerTotalCash"), 1000 + reward);
  EXPECT_EQ(store.getInt("unlockedLevelsMode1"), 2);
  EXPECT_FALSE(store.dirty());  // the unlock was saved, the cash with it
  EXPECT_EQ(ads.take(), (Lines{"hideBanner 1", "showBanner 3 OnSuccess",
                               "showInterstitial OnSuccess", "complete Level_1"}));

  // The popup pops in (0.3 s), then counts up; NEXT and MENU appear 2.6 s into the count.
  EXPECT_FALSE(shown("NextButton"));
  // Time is held at scale 0 while the panel is up, so the pop and the count-up must run on
  // unscaled time. The check before this wait's end and the one 0.2 s later pin down when the
  // buttons appear.
  driver.advance(0.3 + 2.5);
  EXPECT_FALSE(shown("NextButton"));
  driver.advance(0.2);
  EXPECT_TRUE(shown("NextButton"));
  EXPECT_TRUE(shown("HomeButton"));
  EXPECT_EQ(textOf(hy::Ref<hy::Text>(named("CountCoins").getComponent<hy::Text>())),
            std::to_string(reward));
}

TEST_F(LevelSceneTest, TheRewardStopsAtTheCashCeilingAndCountsNeverWrap) {
  struct Case {
    const char* name;
    int cash;
    int completions;
    int wantCash;
    int wantCompletions;
  };
  // A quick three-star run pays 250. So 1,999,999,900 would become 2,000,000,150 and is cut to
  // 2,000,000,000; a purse at the 32-bit maximum is brought down to the ceiling instead of
  // overflowing; and 1000 becomes 1250. The completion count has no such ceiling and simply stays
  // at the maximum. The last case starts from 2 to stay below the fifth completion, which sets the
  // count back to 0.
  const Case cases[] = {
      {"just under the ceiling", 1'999'999'900, 0, 2'000'000'000, 1},
      {"at the 32-bit maximum", INT32_MAX, INT32_MAX, 2'000'000'000, INT32_MAX},
      {"an ordinary purse", 1000, 2, 1250, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.setInt("PlayerTotalCash", c.cash);
    store.setInt("CompleteCount", c.completions);
    startLevel(1);
    play();
    parkTractor();
    driver.advance(4.1);
    ASSERT_TRUE(shown("CompletePanel"));
    EXPECT_EQ(controller()->EarnedStars, 3);
    EXPECT_EQ(store.getInt("PlayerTotalCash"), c.wantCash);
    EXPECT_EQ(store.getInt("CompleteCount"), c.wantCompletions);
    // The completed flag is static and outlives the scene, and the complete panel leaves the time
    // scale at 0. Both are put back here, or the next case would begin with a finished level and
    // frozen time.
    game::GameConstants::ResetToInitialValues();
    rt.time().setTimeScale(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Attempts, Parking,
                         ::testing::Values(ParkCase{"Fast", -1.0f, 0, 0, 3, 3},
                                           ParkCase{"FastButAHit", -1.0f, 1, 0, 2, 2},
                                           ParkCase{"SlowKeepsABetterBest", 30.0f, 0, 3, 1, 3}),
                         [](const auto& param) { return param.param.name; });

TEST_F(LevelSceneTest, TheConfettiBurstsOnTheBayOfEveryLevel) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    startLevel(level);
    ASSERT_EQ(spot().Particles.size(), 1u);
    const hy::GameObject& confetti = *spot().Particles[0];
    EXPECT_LT((confetti.transform().position() - spot().transform().position()).length(), 1e-3f);
  }
}

// ---- Failures -----------------------------------------------------------------------------------

struct FailCase {
  const char* name;
  bool rewardedReady;
};

class Failing : public LevelSceneTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(Failing, SixHitsOpenTheFailedPanelWithSkipOnlyWhenAVideoIsReady) {
  ads.rewardedReady = GetParam().rewardedReady;
  // Starts above 0 so that the reset is visible: failing a level must set the run of completions
  // back to 0, and from the default of 0 that check would prove nothing.
  store.setInt("CompleteCount", 3);
  startLevel(1);
  play();
  // Five hits are the last count that keeps the level going. The step after them gives the game a
  // frame in which to fail too early, and emptying the calls then leaves those of the sixth hit.
  for (int i = 0; i < 5; ++i)
    controller()->hitToProb();
  driver.step();
  EXPECT_FALSE(shown("FailedPanel"));
  ads.take();
  controller()->hitToProb();
  driver.step();
  ASSERT_TRUE(shown("FailedPanel"));
  EXPECT_EQ(shown("SkipLevelButton"), GetParam().rewardedReady);
  EXPECT_FALSE(shown("DriveCanvas"));
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  EXPECT_EQ(store.getInt("CompleteCount"), 0);
  // The same list holds for both cases: the game asks whether a video is ready whatever the answer
  // turns out to be, and the answer shows only in the skip button. The order is part of the check.
  EXPECT_EQ(ads.take(),
            (Lines{"isRewardedVideoAvailable onReward", "hideBanner 1", "showBanner 4 OnFailure",
                   "showInterstitial OnFailure", "fail Level_1"}));
}

INSTANTIATE_TEST_SUITE_P(Videos, Failing,
                         ::testing::Values(FailCase{"VideoReady", true},
                                           FailCase{"NoVideo", false}),
                         [](const auto& param) { return param.param.name; });

TEST_F(LevelSceneTest, TheTractorInThePondFailsTheLevel) {
  startLevel(1);
  play();
  const std::vector<game::Dead_InWater*> ponds = rt.findAll<game::Dead_InWater>();
  ASSERT_FALSE(ponds.empty());
  teleport(tractor(), ponds[0]->transform().position(), 0);
  driver.step();
  EXPECT_TRUE(shown("FailedPanel"));
}

TEST_F(LevelSceneTest, BackingIntoAFenceJointIsOneHitAndALaterBumpElsewhereIsAnother) {
  startLevel(1, 4);
  play();
  // The outer fence's runs along the north side, west to east.
  std::vector<game::PropHit*> north;
  float top = -1e9f;
  // First finds the northernmost line of the fence, then the second loop gathers the runs on it.
  // The rotation test leaves out the runs along the sides, and the 0.01 tolerance absorbs rounding
  // between runs on the same line.
  for (game::PropHit* p : rt.findAll<game::PropHit>()) {
    if (p->gameObject().name() != "Fence" || std::abs(p->transform().rotation()) > 1) continue;
    top = std::max(top, p->transform().position().y);
  }
  for (game::PropHit* p : rt.findAll<game::PropHit>()) {
    if (p->gameObject().name() == "Fence" && std::abs(p->transform().rotation()) < 1 &&
        std::abs(p->transform().position().y - top) < 0.01f)
      north.push_back(p);
  }
  ASSERT_GE(north.size(), 4u);
  // The joint is computed from neighbours in the list, so the runs must stand in west to east
  // order; the order in which the search finds objects is not relied upon.
  std::sort(north.begin(), north.end(), [](const game::PropHit* a, const game::PropHit* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  const size_t i = north.size() / 2;
  // Midway between the centres of two neighbouring runs, which is where they meet when both are
  // equally long: centres at x 4 and 8 give a joint at 6.
  const float joint =
      (north[i - 1]->transform().position().x + north[i]->transform().position().x) / 2;

  // Reversing north, square onto the post where two runs meet: both runs are touched at once.
  const float rear = -vehicle().hitchPoint.y;
  teleport(tractor(), {joint, top - rear - 1.5f}, 180);
  auto* body = tractor().getComponent<hy::Rigidbody>();
  body->setVelocity({0, 4});
  ASSERT_GT(driver.runUntil([&] { return controller()->getHits() > 0; }, 2) ? 1 : 0, 0);
  // Both runs of the joint are touched in this one bump, and the contact goes on for a while.
  // Waiting 0.45 s gives a second hit time to appear, so a count still at 1 shows that the bump
  // was taken as one.
  driver.advance(0.45);
  EXPECT_EQ(controller()->getHits(), 1);

  // Half a second after that bump, another run of the fence further along: a hit of its own.
  const game::PropHit& other = *north[i + 2];
  teleport(tractor(), {other.transform().position().x, top - rear - 0.4f}, 180);
  body->setVelocity({0, 4});
  driver.advance(1.0);
  EXPECT_EQ(controller()->getHits(), 2);
}

TEST_F(LevelSceneTest, RammingASheepFailsTheLevelAndBumpingAPropCountsAHit) {
  startLevel(1, 2);
  play();
  // A prop first: the tractor runs into the tree in the south at 6 m/s and loses a fifth of
  // its health.
  game::PropHit* tree = nullptr;
  for (game::PropHit* p : rt.findAll<game::PropHit>()) {
    if ((p->transform().position() - Vec2{12, -17}).length() < 0.5f) tree = p;
  }
  ASSERT_NE(tree, nullptr);
  // Starts 6 m to the west and is given its speed directly, so the force of the impact does not
  // depend on how the engine pulls away. The sheep below is approached the same way from 4 m to
  // the east.
  teleport(tractor(), tree->transform().position() + Vec2{-6, 0}, -90);
  tractor().getComponent<hy::Rigidbody>()->setVelocity({6, 0});
  driver.advance(1.5);
  EXPECT_EQ(controller()->getHits(), 1);
  // One hit takes the full bar from 1.0 to 0.8, so a limit of 0.85 separates a bar that has
  // dropped from one that has not, without asking for an exact fill.
  EXPECT_LT(controller()->HealthBar->fillAmount(), 0.85f);
  EXPECT_FALSE(shown("FailedPanel"));

  hy::GameObject* sheep = nullptr;
  // Searches the direct children of the level being played, so an animal of another level cannot
  // be picked by mistake. With several animals the last one is taken.
  for (hy::GameObject* root : levelRoot().children()) {
    if (root->tag() == "Animal") sheep = root;
  }
  ASSERT_NE(sheep, nullptr);
  teleport(tractor(), sheep->transform().position() + Vec2{4, 0}, 90);
  tractor().getComponent<hy::Rigidbody>()->setVelocity({-6, 0});
  driver.advance(1.0);
  EXPECT_TRUE(shown("FailedPanel"));
}

// ---- Pause and the ways out ---------------------------------------------------------------------

struct PauseCase {
  const char* name;
  int pauses;
  const char* leaveBy;  // "PauseRestartButton" or "PauseMenuButton"
  Lines leaving;        // the ad and analytics calls of the press that leaves
  bool restarts;        // else it asks for the tractor screen (still to be made)
};

class Pausing : public LevelSceneTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pausing, OnlyTheFirstPauseAndALeaveAfterTwoPausesShowAnInterstitial) {
  const PauseCase& c = GetParam();
  startLevel(2);
  play();
  for (int i = 0; i < c.pauses; ++i) {
    ads.take();
    tap("PauseButton");
    ASSERT_TRUE(shown("PausePanel"));
    EXPECT_EQ(rt.time().timeScale(), 0.0f);
    // The interstitial belongs to the first pause of a level and comes before the banners are
    // swapped; later pauses swap the banners and nothing more. The calls are emptied at the top of
    // the loop so that each pause is compared by itself.
    const Lines expected =
        i == 0 ? Lines{"showInterstitial OnPause", "hideBanner 1", "showBanner 5 OnPause"}
               : Lines{"hideBanner 1", "showBanner 5 OnPause"};
    EXPECT_EQ(ads.take(), expected) << "pause " << i + 1;
    // The last pause is left open, because the buttons that leave the level are on the pause
    // panel.
    if (i + 1 < c.pauses) {
      tap("ResumeButton");
      EXPECT_EQ(ads.take(), (Lines{"hideBanner 5", "showBanner 1 MainMenu"}));
      EXPECT_TRUE(shown("DriveCanvas"));
      EXPECT_EQ(rt.time().timeScale(), 1.0f);
    }
  }
  hy::GameObject& button = named(c.leaveBy);
  const auto rect = ui.screenRectOf(button);
  ASSERT_TRUE(rect);
  // Down and up are fed into the same frame, so the single step below handles the whole click and
  // the load that ends the frame. The calls compared afterwards are then those of this press.
  input.feedPointer({hy::kMousePointer, hy::PointerPhase::Down, rect->center()});
  input.feedPointer({hy::kMousePointer, hy::PointerPhase::Up, rect->center()});
  // A Ref becomes empty when its object is destroyed, so it can tell after the step whether the
  // scene was replaced. A plain pointer would be left dangling by the reload.
  const hy::Ref<game::UINController> before = controller();
  driver.step();  // the press; a load happens at the end of this frame
  EXPECT_EQ(ads.take(), c.leaving);
  EXPECT_FALSE(game::GameConstants::isGamePaused);
  EXPECT_EQ(rt.time().timeScale(), 1.0f);
  if (c.restarts) {
    EXPECT_FALSE(before);  // the scene was loaded again
  } else {
    EXPECT_EQ(rt.activeSceneName(), "VehicleSelectionScene") << "the menu leads to the shop";
  }
}

// The two exits differ in order as well as in content. After two pauses, restart shows the
// interstitial before the banners are swapped, while the menu swaps them first. The menu also
// reports the level to analytics as "undefined", which restart does not.
INSTANTIATE_TEST_SUITE_P(
    Exits, Pausing,
    ::testing::Values(PauseCase{"RestartAfterOnePause",
                                1,
                                "PauseRestartButton",
                                {"hideBanner 5", "showBanner 1 MainMenu"},
                                true},
                      PauseCase{
                          "RestartAfterTwoPauses",
                          2,
                          "PauseRestartButton",
                          {"showInterstitial OnPause", "hideBanner 5", "showBanner 1 MainMenu"},
                          true},
                      PauseCase{"MenuAfterOnePause",
                                1,
                                "PauseMenuButton",
                                {"hideBanner 5", "showBanner 1 MainMenu", "undefined Level_2"},
                                false},
                      PauseCase{"MenuAfterTwoPauses",
                                2,
                                "PauseMenuButton",
                                {"hideBanner 5", "showBanner 1 MainMenu",
                                 "showInterstitial OnPause", "undefined Level_2"},
                                false}),
    [](const auto& param) { return param.param.name; });

TEST_F(LevelSceneTest, TheBackKeyPausesPlayAndResumesIt) {
  startLevel(1);
  play();
  input.feedBack();
  driver.step(2);  // the press, then the pause screen
  EXPECT_TRUE(shown("PausePanel"));
  EXPECT_EQ(controller()->getPauseCount(), 1);
  input.feedBack();
  driver.step();
  EXPECT_FALSE(shown("PausePanel"));
  EXPECT_TRUE(shown("DriveCanvas"));
  EXPECT_EQ(rt.time().timeScale(), 1.0f);
}

// This is the level's first pause, which by the button would bring an interstitial. Being sent to
// the background must open the same panel with the same banners but without it, and the panel must
// still be there on return.
TEST_F(LevelSceneTest, GoingToTheBackgroundInPlayPausesWithoutAnInterstitial) {
  startLevel(1);
  play();
  ads.take();
  rt.setApplicationPaused(true);
  driver.step();
  rt.setApplicationPaused(false);
  driver.step();
  EXPECT_TRUE(shown("PausePanel"));
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  EXPECT_EQ(ads.take(), (Lines{"hideBanner 1", "showBanner 5 OnPause"}));
  tap("ResumeButton");
  EXPECT_TRUE(shown("DriveCanvas"));
}

// ---- Next and skip ------------------------------------------------------------------------------

struct NextCase {
  const char* name;
  int mode;
  int level;
  int nextLevel;
  int selectedMode;
  // Written out instead of taken from the scene table, so that a changed table is noticed. The odd
  // spellings are the names the scenes are registered under and must match to the letter.
  const char* loads;
};

class Next : public LevelSceneTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(Next, MovesOnWithinTheModeAndFromLevelFiveIntoTheNextMode) {
  const NextCase& c = GetParam();
  store.setInt("isRateUsDone", 1);
  startModeLevel(c.mode, c.level);
  play();
  game::GameConstants::islevelCompleted = true;  // as the spot raises it
  // Raising the flag directly skips the four seconds that follow a real parking, so what remains
  // is the popup's 0.3 s and the time until NEXT appears.
  driver.advance(0.3 + 2.7);
  const hy::Ref<game::UINController> before = controller();
  tap("NextButton");
  EXPECT_EQ(game::GameConstants::currentLevel, c.nextLevel);
  EXPECT_EQ(store.getInt("SelectedMode"), c.selectedMode);
  EXPECT_FALSE(game::GameConstants::islevelCompleted);
  driver.step();
  EXPECT_FALSE(before);
  EXPECT_EQ(rt.activeSceneName(), c.loads);
  EXPECT_EQ(controller()->getLevelNo(), c.nextLevel);
  EXPECT_EQ(controller()->getMode(), c.selectedMode);
  EXPECT_EQ(rt.time().timeScale(), 0.0f);  // the next level's start
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Next,
    ::testing::Values(NextCase{"WithinTheMode", 0, 3, 4, 0, "1.TractorParking"},
                      NextCase{"IntoTheNextMode", 0, 5, 1, 1, "2.AnimalTranport"},
                      NextCase{"WithinAnimalTransport", 1, 2, 3, 1, "2.AnimalTranport"},
                      NextCase{"IntoHayTransport", 1, 5, 1, 2, "3.HaylageTransport"},
                      NextCase{"IntoMilkTransport", 2, 5, 1, 3, "4..MilkTransport"},
                      NextCase{"WithinMilkTransport", 3, 4, 5, 3, "4..MilkTransport"}),
    [](const auto& param) { return param.param.name; });

// After the last mode's last level there is no next mode: NEXT goes back to the modes.
TEST_F(LevelSceneTest, NextAfterTheLastModesLastLevelGoesBackToTheModes) {
  store.setInt("isRateUsDone", 1);
  startModeLevel(3, 5);
  play();
  game::GameConstants::islevelCompleted = true;
  driver.advance(0.3 + 2.7);
  tap("NextButton");
  driver.step();
  EXPECT_EQ(rt.activeSceneName(), "ModeSelection");
  EXPECT_EQ(store.getInt("SelectedMode"), 3);
  EXPECT_FALSE(game::GameConstants::islevelCompleted);
}

/// A build that ships no milk transport level file (as the game was before it had one): level 5
/// of hay transport, whose NEXT leads into a scene that is not made.
class WithoutMilkTransport : public LevelSceneTest {
 public:
  static hy::BuildList build() { return buildWithoutMode(3); }
  // The fixture builds its list of scenes through this hook, so it must be set before the first
  // test of the suite is constructed. It is static and shared with the other suites of the
  // program, which is why the teardown puts the full game's list back.
  static void SetUpTestSuite() { makeBuildList = build; }
  static void TearDownTestSuite() { makeBuildList = gameBuildList; }

 protected:
  void startLevelFive() {
    // Guards the premise: if the milk transport scene could be loaded after all, the tests below
    // would no longer be about a missing scene.
    ASSERT_FALSE(rt.buildList().problemWith(LevelScene::kSceneNames[3]).empty());
    store.setInt("isRateUsDone", 1);
    startModeLevel(2, 5);
    play();
  }
};

TEST_F(WithoutMilkTransport, NextIntoAModeThatCannotLoadChangesNothingAndSaysSo) {
  startLevelFive();
  game::GameConstants::islevelCompleted = true;
  driver.advance(0.3 + 2.7);
  ads.take();
  // A copy of the whole store, taken before the press. Comparing all entries afterwards also
  // catches a write to a key nobody thought of, such as a selected mode that moved on before the
  // load was refused.
  const auto stored = store.entries();
  const hy::Ref<game::UINController> before = controller();

  tap("NextButton");
  driver.step();
  EXPECT_TRUE(before) << "the scene stays";
  EXPECT_EQ(store.entries(), stored);
  EXPECT_EQ(game::GameConstants::currentLevel, 5);
  EXPECT_TRUE(game::GameConstants::islevelCompleted);
  EXPECT_TRUE(controller()->getIsMessageShown());
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  EXPECT_EQ(ads.take(), Lines{}) << "the completion banner stays";
  EXPECT_TRUE(shown("CompletePanel"));
  EXPECT_TRUE(shown("CompleteCardNextUnavailable"));
  EXPECT_EQ(text("CompleteCardNextUnavailable"), "The next levels are not ready yet.");
  EXPECT_TRUE(
      log.contains("Next stays on this level's panel: scene '4..MilkTransport' is not made yet"));
}

TEST_F(WithoutMilkTransport, SkippingLevelFiveKeepsTheUnlockAndSaysTheNextLevelsAreNotReady) {
  startLevelFive();
  ads.rewardedReady = true;
  game::GameConstants::isLevelFailed = true;
  driver.step();
  tap("SkipLevelButton");
  ads.rewardedVideoCompleted.invoke("onReward");
  driver.step();
  EXPECT_EQ(rt.activeSceneName(), LevelScene::kSceneNames[2]);
  // Skipping level 5 stores 6, one past the mode's last level, so the mode counts as finished even
  // though there is nowhere to go. The selected mode must stay at 2, since the next one cannot be
  // entered.
  EXPECT_EQ(store.getInt("unlockedLevelsMode3"), 6);
  EXPECT_FALSE(store.dirty()) << "the skipped level's unlock is saved";
  EXPECT_TRUE(shown("FailedPanel"));
  EXPECT_TRUE(shown("FailedCardNextUnavailable"));
  EXPECT_EQ(store.getInt("SelectedMode"), 2);
}

TEST_F(LevelSceneTest, ARewardedVideoSkipsAFailedLevel) {
  ads.rewardedReady = true;
  store.setInt("unlockedLevelsMode1", 2);
  startLevel(2);
  play();
  game::GameConstants::isLevelFailed = true;
  driver.step();
  ads.take();
  tap("SkipLevelButton");
  EXPECT_EQ(ads.take(), (Lines{"showRewardedVideo onReward", "ad show rewarded_video  SkipLevel"}));
  EXPECT_TRUE(shown("FailedPanel"));  // nothing happens until the video is watched

  ads.rewardedVideoCompleted.invoke("onReward");  // between frames, as the service calls back
  EXPECT_EQ(store.getInt("unlockedLevelsMode1"), 3);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(game::GameConstants::currentLevel, 3);
  EXPECT_EQ(store.getInt("Stars_Mode0Level2"), 0);
  driver.step(2);  // the reload at the end of the first, the new level's start in the second
  EXPECT_EQ(controller()->getLevelNo(), 3);
}

// ---- Rate us ------------------------------------------------------------------------------------

struct RateCase {
  const char* name;
  const char* answer;
  int rated;
  Lines opened;
};

class RateUs : public LevelSceneTest, public ::testing::WithParamInterface<RateCase> {};

// Starting from four completions, this one is the fifth. The question takes the place of the
// complete panel and holds the reward back, so the purse is still at 0 until an answer is given.
// Both answers then lead to the same panel and the same payment, and the count begins again at 0.
TEST_P(RateUs, TheFifthCompletionAsksFirstAndEitherAnswerPaysOnce) {
  store.setInt("CompleteCount", 4);
  startLevel(1);
  play();
  parkTractor();
  driver.advance(4.1);
  ASSERT_TRUE(shown("RateUsPanel"));
  EXPECT_FALSE(shown("CompletePanel"));
  EXPECT_EQ(store.getInt("CompleteCount"), 0);
  EXPECT_EQ(store.getInt("PlayerTotalCash"), 0);

  tap(GetParam().answer);
  EXPECT_FALSE(shown("RateUsPanel"));
  EXPECT_TRUE(shown("CompletePanel"));
  const int paid = store.getInt("PlayerTotalCash");
  EXPECT_EQ(paid, 50 * controller()->EarnedStars + 100);
  controller()->OnMayBeLater();  // a second answer (no longer on screen) pays nothing more
  EXPECT_EQ(store.getInt("PlayerTotalCash"), paid);
  EXPECT_EQ(store.getInt("isRateUsDone"), GetParam().rated);
  EXPECT_EQ(urls.opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RateUs,
    ::testing::Values(RateCase{"Later", "MayBeLaterButton", 0, {}},
                      RateCase{
                          "Rate",
                          "RateUsButton",
                          1,
                          {"https://hitchyard.example/store/details?id=org.hitchyard.game&hl=en"}}),
    [](const auto& param) { return param.param.name; });

// ---- Hook-up ------------------------------------------------------------------------------------

class HookUp : public LevelSceneTest {
 protected:
  /// Stands the tractor in line ahead of `trolley`, facing the way its drawbar points, with
  /// its hitch `gap` metres short of the ring; the move takes effect in the next step.
  void lineUp(vehicle::Trailer& trolley, float gap) {
    const hy::Transform& t = trolley.transform();
    const float heading = t.rotation();
    const Vec2 ring = t.transformPoint(trolley.hitchPoint);
    const Vec2 forward = t.up();
    const Vec2 hitchOffset = hy::rotated(vehicle().hitchPoint, heading);
    // Solves for the tractor's origin so that its hitch lands on the wanted point. With heading 0,
    // the ring at (0, 5), the hitch at (0, -2) from the origin and a gap of 0.1, the origin goes
    // to (0, 7.1) and the hitch to (0, 5.1).
    tractor().transform().setPositionAndRotation(ring + forward * gap - hitchOffset, heading);
  }
  void backUpTo(vehicle::Trailer& trolley) {
    lineUp(trolley, 0.1f);
    driver.step();
  }
  /// Moves the trolley and the tractor that tows it together, the trolley to `at`.
  void towTo(vehicle::Trailer& trolley, Vec2 at, float heading) {
    // The trolley goes first because lineUp reads its new position. Both are moved before the one
    // step that follows, so the physics sees the pair already together; a step in between would
    // stretch the joint across the whole distance.
    trolley.transform().setPositionAndRotation(at, heading);
    lineUp(trolley, 0);
    driver.step();
  }
};

TEST_F(HookUp, BackingUpShowsTheHookButtonAndPressingItHooksTheTrolley) {
  startLevel(4);
  play();
  ASSERT_EQ(trolleys().size(), 1u);
  vehicle::Trailer& trolley = *trolleys()[0];
  EXPECT_FALSE(shown("HookButton"));
  backUpTo(trolley);
  EXPECT_TRUE(shown("HookButton"));
  // Driving off again hides it; coming back shows it without a second listener.
  teleport(tractor(), tractor().transform().position() + Vec2{0, 8},
           tractor().transform().rotation());
  EXPECT_FALSE(shown("HookButton"));
  backUpTo(trolley);
  EXPECT_TRUE(shown("HookButton"));
  EXPECT_TRUE(log.contains("ADDED____"));

  tap("HookButton");
  EXPECT_TRUE(trolley.isAttached());
  EXPECT_EQ(trolley.tractor(), &vehicle());
  EXPECT_FALSE(shown("HookButton"));
  EXPECT_EQ(textOf(controller()->dialogueTxt), levelsData().Level[3].gameDialogues[1]);

  // Towed into the bay, the trolley's probes park it, and the tractor is held with it.
  const hy::Transform& bay = spot().transform();
  // Stops 12 m short of the bay first, to show that being hooked up is not enough to finish the
  // level; the trolley has to stand in the bay.
  towTo(trolley, bay.position() + Vec2{0, -12}, bay.rotation());
  EXPECT_FALSE(spot().hasFired());
  towTo(trolley, bay.position(), bay.rotation());
  driver.step();
  EXPECT_TRUE(spot().hasFired());
  EXPECT_EQ(tractor().getComponent<hy::Rigidbody>()->type(), hy::BodyType::Kinematic);
  EXPECT_FALSE(vehicle().engineRunning());
}

/// Backing onto the trolley of level 4 by the keys, `GetParam()` degrees off its line, and
/// pressing HOOK as soon as it shows.
class HookUpAtAnAngle : public HookUp, public ::testing::WithParamInterface<float> {};

TEST_P(HookUpAtAnAngle, HooksWithoutSpinningTheRig) {
  startLevel(4);
  play();
  ASSERT_EQ(trolleys().size(), 1u);
  vehicle::Trailer& trolley = *trolleys()[0];
  const float heading = trolley.transform().rotation() + GetParam();
  const Vec2 ring = trolley.transform().transformPoint(trolley.hitchPoint);
  // Places the hitch 1.5 m from the ring along the tractor's own heading, not the trolley's.
  // Reversing in a straight line therefore brings the hitch to the ring at every tested angle, and
  // the angle is all that differs between the cases.
  tractor().transform().setPositionAndRotation(
      ring + hy::rotated({0, 1.5f}, heading) - hy::rotated(vehicle().hitchPoint, heading), heading);
  driver.step();
  const auto* tractorBody = tractor().getComponent<hy::Rigidbody>();
  const auto* trolleyBody = trolley.gameObject().getComponent<hy::Rigidbody>();
  float fastestYaw = 0;
  const auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      driver.step();
      // Keeps the highest turning speed of either body over the whole manoeuvre, signs removed. A
      // short spin as the joint closes would be missed by looking at the end state alone.
      fastestYaw = std::max({fastestYaw, std::abs(tractorBody->angularVelocity()),
                             std::abs(trolleyBody->angularVelocity())});
    }
  };
  input.feedKey(hy::Key::Down, true);
  // Steps one frame at a time so that HOOK is pressed in the first frame it shows, with the
  // tractor still rolling backwards. The limit of 300 frames ends the loop if the button does not
  // come.
  for (int i = 0; i < 300 && !shown("HookButton"); ++i)
    watch(1);
  ASSERT_TRUE(shown("HookButton"));
  tap("HookButton");
  EXPECT_TRUE(trolley.isAttached());
  // The reverse key stays down for 20 frames after the hook-up, so the joint has to close under
  // load, and the rig is then watched for another 120 with Space held instead.
  watch(20);
  input.feedKey(hy::Key::Down, false);
  input.feedKey(hy::Key::Space, true);
  watch(120);
  std::printf("[ hook-up ] level 4 at %3.0f deg: fastest yaw %5.1f deg/s\n",
              static_cast<double>(GetParam()), static_cast<double>(fastestYaw));
  EXPECT_LT(fastestYaw, 90);
  EXPECT_TRUE(trolley.isPinned());
  // Attached is true right after the press, while pinned is checked at the end, once the joint has
  // had time to draw the two together. By then the anchors must lie within 2 cm of each other.
  EXPECT_LT(trolley.hitch()->anchorSeparation(), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Angles, HookUpAtAnAngle, ::testing::Values(0.0f, 40.0f, -40.0f, 60.0f));

TEST_F(HookUp, AnAttachPointThatHooksByItselfNeedsNoButton) {
  startLevel(4);
  play();
  vehicle::Trailer& trolley = *trolleys()[0];
  trolley.gameObject().getComponentInChildren<game::TrailerAttachPoint>()->isAutoAttach = true;
  backUpTo(trolley);
  EXPECT_TRUE(trolley.isAttached());
  EXPECT_FALSE(shown("HookButton"));  // shown and hidden again in the same step
  EXPECT_EQ(textOf(controller()->dialogueTxt), levelsData().Level[3].gameDialogues[1]);
}

TEST_F(HookUp, OnePressHooksEveryTrolleyWhoseAttachPointWasEntered) {
  startLevel(4);
  play();
  vehicle::Trailer& first = *trolleys()[0];
  const hy::Transform& at = first.transform();
  // Clones the level's trolley 9 m further on under the same parent. The step after it lets the
  // copy start up before it is used.
  hy::GameObject& copy = rt.instantiate(first.gameObject(), at.position() + Vec2{0, 9},
                                        at.rotation(), first.gameObject().parent());
  driver.step();
  vehicle::Trailer& second = *copy.getComponent<vehicle::Trailer>();
  backUpTo(first);
  EXPECT_TRUE(shown("HookButton"));
  // Pulls clear of the first attach point before entering the second. The press must still hook
  // the first trolley, so leaving its attach point hides the button without forgetting that it was
  // entered.
  teleport(tractor(), tractor().transform().position() + Vec2{0, 4}, at.rotation());
  backUpTo(second);
  tap("HookButton");
  EXPECT_TRUE(first.isAttached());
  EXPECT_TRUE(second.isAttached());
  EXPECT_EQ(first.tractor(), &vehicle());
  EXPECT_EQ(second.tractor(), &vehicle());
}

// ---- Settings -----------------------------------------------------------------------------------

TEST_F(LevelSceneTest, SettingsFreezeTheLevelChooseTheControlsAndMuteForTheRun) {
  startLevel(1);
  play();
  tap("SettingsButton");
  EXPECT_TRUE(shown("SettingsPanel"));
  EXPECT_FALSE(shown("DriveCanvas"));
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  // Picking a way to drive closes the panel and lets time run again by itself, which is why the
  // settings have to be opened a second time for the sound switches.
  tap("ButtonsChoice");
  EXPECT_EQ(vehicle::DrivingControls::mobileControls, vehicle::MobileControls::Buttons);
  EXPECT_FALSE(shown("SettingsPanel"));
  EXPECT_TRUE(shown("DriveCanvas"));
  EXPECT_EQ(rt.time().timeScale(), 1.0f);
  driver.step();
  EXPECT_TRUE(shown("SteerLeft"));  // the controls switched to buttons

  tap("SettingsButton");
  tap("MusicToggle");
  tap("SoundToggle");
  game::SoundManager& sound = *game::SoundManager::instance;
  // The switches work on the gain of the audio groups and leave the sound manager's own mute flags
  // alone, so code that reads those flags will not see that the player turned the sound off.
  EXPECT_EQ(audio.groupGain(hy::AudioGroup::Music), 0.0f);
  EXPECT_EQ(audio.groupGain(hy::AudioGroup::Effects), 0.0f);
  EXPECT_FALSE(sound.IsMuteBackgrounds || sound.IsMuteSFX) << "below the manager's mute flags";
  tap("Cross");
  EXPECT_FALSE(shown("SettingsPanel"));
  EXPECT_EQ(rt.time().timeScale(), 1.0f);

  // The switches last for the run: the next level's toggles show them.
  tap("PauseButton");
  // Restart loads the scene again, so the toggles read below are new objects. They can only show
  // "off" if they take their state from something that outlives the scene.
  tap("PauseRestartButton");
  driver.step(2);
  EXPECT_FALSE(named("MusicToggle").getComponent<hy::Toggle>()->isOn());
  EXPECT_FALSE(named("SoundToggle").getComponent<hy::Toggle>()->isOn());
}

}  // namespace
}  // namespace content::test
