// The level's rules on small fixtures: the parking spot's count and its single firing, the
// water, the health bar's float arithmetic, the animal rule of the tractor, and the complete
// popup's timeline in frozen time.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelsData.h"
#include "game/level/CompletePopup.h"
#include "game/level/Dead_InWater.h"
#include "game/level/ParkingSpot.h"
#include "game/level/TractorController.h"
#include "game/level/UINController.h"

namespace game::test {
namespace {

using hy::Vec2;

/// A runtime with physics, an in-memory store and a level controller that knows one level and
/// one tractor, started at time scale 0 as a level scene starts.
class LevelRulesTest : public ::testing::Test {
 protected:
  // The statics go back to their starting values before a component exists, and the controller's
  // references are set before driver.step() runs the first frame. The clock is set to 1 after that
  // frame, so the seconds a test then advances count as play time.
  LevelRulesTest() {
    GameConstants::ResetToInitialValues();
    UINController::ResetStatics();
    hy::GameObject& table = rt.createObject("LevelsData");
    data = &table.addComponent<LevelsData>();
    Levels record;
    record.ThreeStarTime = 40;
    record.TwoStarTime = 60;
    record.TractorPosition = &rt.createObject("Start");
    record.gameDialogues = {"Park it.", "Now tow it."};
    data->Level.push_back(record);
    hy::GameObject& ui = rt.createObject("UI");
    bar = &rt.createObject("Health", &ui).addComponent<hy::Image>();
    playScreen = &rt.createObject("GamePlay", &ui);
    controls = &rt.createObject("DriveCanvas", &ui);
    hy::GameObject& o = rt.createObject("LevelController");
    controller = &o.addComponent<UINController>();
    controller->levelsData = data;
    controller->HealthBar = bar;
    controller->gamePlay = playScreen;
    controller->DriveCanvas = controls;
    driver.step();
    rt.time().setTimeScale(1);
  }
  ~LevelRulesTest() override {
    GameConstants::ResetToInitialValues();
    UINController::ResetStatics();
  }

  hy::GameObject& probe(const std::string& name, Vec2 at, const std::string& tag) {
    hy::GameObject& o = rt.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<hy::Rigidbody>();
    o.addComponent<hy::CircleCollider>(0.2f).isTrigger = true;
    return o;
  }
  // Teleports the object and runs one frame, so physics sees this overlap before the next move.
  // Two moves without a step between them would hide an entry or exit that happened in the middle.
  void moveTo(hy::GameObject& o, Vec2 at) {
    o.transform().setPosition(at);
    driver.step();
  }

  hy::LogCapture log;
  hy::PrefStore store = hy::PrefStore::inMemory();
  // Declared after the log and the store but before the systems and the driver, which are built
  // from references to it. Members are destroyed in reverse, so those go first while rt is still
  // alive.
  hy::Runtime rt;
  hy::PhysicsSystem physics{rt};
  hy::PrefPersistence persistence{rt, store};
  hy::HeadlessDriver driver{rt};
  LevelsData* data = nullptr;
  hy::Image* bar = nullptr;
  hy::GameObject* playScreen = nullptr;
  hy::GameObject* controls = nullptr;
  UINController* controller = nullptr;
};

// ---- Parking spot ------------------------------------------------------------------------------

struct SpotCase {
  const char* name;
  /// Moves: "A+" puts probe A in the bay, "A-" takes it out (probes A, B, D tagged TractorProbe,
  /// C tagged MyTractor).
  std::vector<std::string> moves;
  bool fired;
};

class ParkingSpotCount : public LevelRulesTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(ParkingSpotCount, FiresWhenEnoughOfTheRightCollidersAreInsideAtOnce) {
  hy::GameObject& bay = rt.createObject("Bay");
  bay.addComponent<hy::BoxCollider>(Vec2{3.2f, 5.5f}).isTrigger = true;
  auto& spot = bay.addComponent<ParkingSpot>();
  spot.PointsToContact = 2;
  spot.detectTag = true;
  spot.tag = "TractorProbe";
  const Vec2 away{20, 0};
  std::map<char, hy::GameObject*> probes{{'A', &probe("A", away, "TractorProbe")},
                                         {'B', &probe("B", away + Vec2{0, 3}, "TractorProbe")},
                                         {'C', &probe("C", away + Vec2{0, 6}, "MyTractor")}};
  driver.step();
  for (const std::string& m : GetParam().moves) {
    hy::GameObject& p = *probes.at(m[0]);
    // The letter picks the place: A goes in at y = -1, B at -0.5 and C at 0. With a radius of 0.2
    // and a spacing of 0.5 the circles do not touch one another. Outside they stand 3 apart at x =
    // 20.
    moveTo(p, m[1] == '+' ? Vec2{0, (m[0] - 'A') * 0.5f - 1} : away + Vec2{0, (m[0] - 'A') * 3.0f});
  }
  EXPECT_EQ(spot.hasFired(), GetParam().fired);
  EXPECT_EQ(playScreen->activeSelf(), !GetParam().fired);
}

// The count after each move explains the results. A+ A- B+ gives 1, 0, 1 and stays under 2; a
// further A+ reaches 2 and fires. C+ A+ C- gives 0, 1, 1, and A+ C+ C- B+ gives 1, 1, 1, 2: if C's
// exit were subtracted, that last case would end at 1 and not fire.
INSTANTIATE_TEST_SUITE_P(
    Moves, ParkingSpotCount,
    ::testing::Values(SpotCase{"OneProbeIsNotEnough", {"A+"}, false},
                      SpotCase{"TwoProbesPark", {"A+", "B+"}, true},
                      SpotCase{"OneLeftBeforeTheOtherCame", {"A+", "A-", "B+"}, false},
                      SpotCase{"BackAgainAfterLeaving", {"A+", "A-", "B+", "A+"}, true},
                      SpotCase{"AnotherTagNeverCounts", {"C+", "A+", "C-"}, false},
                      SpotCase{"AnotherTagLeavingChangesNothing", {"A+", "C+", "C-", "B+"}, true}),
    [](const auto& param) { return param.param.name; });

TEST_F(LevelRulesTest, TheSpotFreezesTheVehicleJudgesOnceAndCompletesFourSecondsLater) {
  hy::GameObject& bay = rt.createObject("Bay");
  bay.addComponent<hy::BoxCollider>(Vec2{3.2f, 5.5f}).isTrigger = true;
  auto& spot = bay.addComponent<ParkingSpot>();
  spot.PointsToContact = 1;
  hy::GameObject& confetti = rt.createObject("Confetti");
  confetti.setActive(false);
  spot.Particles = {hy::Ref<hy::GameObject>(confetti)};
  hy::GameObject& first = probe("First", {20, 0}, "Untagged");
  hy::GameObject& second = probe("Second", {20, 4}, "Untagged");
  controller->OnPlayClick();
  driver.advance(2.0);
  controller->hitToProb();

  moveTo(first, {0, 0});
  ASSERT_TRUE(spot.hasFired());
  EXPECT_EQ(first.getComponent<hy::Rigidbody>()->type(), hy::BodyType::Kinematic);
  EXPECT_TRUE(confetti.activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_FALSE(data->StartCounter);
  const float judged = data->TimeCount;
  // Two seconds of play plus 5 for the single hit give about 7. The tolerance leaves room for the
  // frame that moveTo runs.
  EXPECT_NEAR(judged, 2.0f + 5.0f, 0.05f);

  // A second qualifying entry must not judge the attempt again (nor add the penalty twice).
  moveTo(second, {0, 1});
  EXPECT_EQ(data->TimeCount, judged);
  EXPECT_EQ(second.getComponent<hy::Rigidbody>()->type(), hy::BodyType::Dynamic);

  // Together with the frame of the second move this ends a little under 4 s after the firing; the
  // next 0.3 s crosses that mark, which pins the delay from both sides.
  driver.advance(3.8);
  EXPECT_FALSE(GameConstants::islevelCompleted);
  driver.advance(0.3);
  EXPECT_TRUE(GameConstants::islevelCompleted);
}

// ---- Water and health ---------------------------------------------------------------------------

TEST_F(LevelRulesTest, OnlyTheTractorDrownsInWater) {
  hy::GameObject& pond = rt.createObject("Pond");
  pond.addComponent<hy::BoxCollider>(Vec2{6, 4}).isTrigger = true;
  pond.addComponent<Dead_InWater>();
  hy::GameObject& trolley = rt.createObject("Trolley");
  trolley.setTag("Trolly");
  trolley.transform().setPosition({20, 0});
  trolley.addComponent<hy::Rigidbody>();
  trolley.addComponent<hy::BoxCollider>(Vec2{2, 3});
  hy::GameObject& tractor = rt.createObject("Tractor");
  tractor.setTag("MyTractor");
  tractor.transform().setPosition({-20, 0});
  tractor.addComponent<hy::Rigidbody>();
  tractor.addComponent<hy::BoxCollider>(Vec2{2, 3});
  driver.step();

  // The trolley must go first. The failed flag is a static that stays set, so after the tractor
  // has drowned it could no longer show whether the trolley did any harm.
  moveTo(trolley, {0, 0});
  EXPECT_FALSE(GameConstants::isLevelFailed);
  moveTo(tractor, {0, 0});
  EXPECT_TRUE(GameConstants::isLevelFailed);
  EXPECT_TRUE(log.contains("waterrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr Dead"));
}

// Five equal hits take a fifth each and would empty the bar in exact arithmetic. In floats the
// repeated subtraction leaves a remainder under a millionth, and since failing depends on the bar
// reaching zero, a sixth hit is needed. Rounding the fill or counting hits instead would change
// when the level is lost.
TEST_F(LevelRulesTest, FiveHitsLeaveAFloatSliverAndTheSixthFails) {
  for (int i = 0; i < 5; ++i)
    controller->hitToProb();
  EXPECT_GT(bar->fillAmount(), 0.0f);
  EXPECT_LT(bar->fillAmount(), 1e-6f);
  EXPECT_FALSE(GameConstants::isLevelFailed);
  controller->hitToProb();
  EXPECT_EQ(bar->fillAmount(), 0.0f);
  EXPECT_TRUE(GameConstants::isLevelFailed);
  EXPECT_EQ(controller->getHits(), 6);
}

// ---- The tractor and animals -----------------------------------------------------------------

struct AnimalCase {
  const char* name;
  int tractor;
  float speed;
  bool fails;
};

class AnimalBump : public LevelRulesTest, public ::testing::WithParamInterface<AnimalCase> {};

TEST_P(AnimalBump, ATractorShrugsOffBumpsBelowItsStrength) {
  // Stored before the controller is added, because the tractor's limit is worked out from this
  // value when it starts.
  store.setInt("VehicleId", GetParam().tractor);
  hy::GameObject& cow = rt.createObject("Cow");
  cow.setTag("Animal");
  // The cow's lower edge is at 2.05 - 0.5 = 1.55 and the tractor's front at 1.5, a gap of 0.05.
  // Even at 0.7 m/s that is crossed in about 0.07 s, well within the 0.2 s advanced below.
  cow.transform().setPosition({0, 2.05f});
  cow.addComponent<hy::BoxCollider>(Vec2{2, 1});
  hy::GameObject& t = rt.createObject("Tractor");
  t.setTag("MyTractor");
  auto& body = t.addComponent<hy::Rigidbody>();
  t.addComponent<hy::BoxCollider>(Vec2{2, 3});
  auto& v = t.addComponent<TractorController>();
  driver.step();
  // Tractor 2 gets a limit of 3, so 2.5 passes and 3.1 fails; tractor 0 gets 1, so 0.7 passes and
  // 1.2 fails.
  EXPECT_EQ(v.minimumCollisionForce, static_cast<float>(GetParam().tractor + 1));
  body.setVelocity({0, GetParam().speed});
  driver.advance(0.2);
  EXPECT_EQ(GameConstants::isLevelFailed, GetParam().fails);
}

// The spec's example is 2.5 and 3 m/s for tractor 2; the tractor coasts a little before the
// contact, so the hard bump is taken a touch above its limit.
INSTANTIATE_TEST_SUITE_P(Bumps, AnimalBump,
                         ::testing::Values(AnimalCase{"Tractor2Nudges", 2, 2.5f, false},
                                           AnimalCase{"Tractor2Rams", 2, 3.1f, true},
                                           AnimalCase{"Tractor0Rams", 0, 1.2f, true},
                                           AnimalCase{"Tractor0Creeps", 0, 0.7f, false}),
                         [](const auto& param) { return param.param.name; });

// ---- Complete popup -----------------------------------------------------------------------------

class CompletePopupTest : public LevelRulesTest {
 protected:
  // The panel is built inactive and switched on last, when the popup has its texts, its buttons,
  // the time and the stars; it would otherwise come alive with empty references. The buttons are
  // switched off on their own, since activeSelf reports an object's own flag and not its parent's.
  CompletePopupTest() {
    hy::GameObject& panel = rt.createObject("CompletePanel");
    panel.setActive(false);
    time = &rt.createObject("CountTime", &panel).addComponent<hy::Text>();
    coins = &rt.createObject("CountCoins", &panel).addComponent<hy::Text>();
    next = &rt.createObject("NextButton", &panel);
    home = &rt.createObject("HomeButton", &panel);
    next->setActive(false);
    home->setActive(false);
    popup = &panel.addComponent<CompletePopup>();
    popup->Time = time;
    popup->Coins = coins;
    popup->NextBtn = next;
    popup->HomBtn = home;
    data->TimeCount = 43.0f;
    controller->EarnedStars = 3;
    rt.time().setTimeScale(0);  // the complete screen freezes the game
    panel.setActive(true);
  }
  hy::Text* time = nullptr;
  hy::Text* coins = nullptr;
  hy::GameObject* next = nullptr;
  hy::GameObject* home = nullptr;
  CompletePopup* popup = nullptr;
};

// The count runs in twenty steps of 0.1 s. Of the 43 s each step adds 43 / 20 = 2.15, hence
// 00:02:150 after the first. The checks fall at 0.12, 2.0, 2.12, 2.52 and 2.62 s in total, so the
// last two enclose the 2.6 s.
TEST_F(CompletePopupTest, CountsUpInRealTimeThenShowsTheButtonsAt2_6Seconds) {
  EXPECT_EQ(time->text, "00:00:0000");
  EXPECT_EQ(coins->text, "0");
  popup->StartRoutine();
  driver.advance(0.12);
  EXPECT_EQ(time->text, "00:02:150");
  EXPECT_EQ(coins->text, "12");
  driver.advance(2.0 - 0.12);
  EXPECT_EQ(time->text, "00:43:0");
  EXPECT_EQ(coins->text, "240");  // twenty steps of 250 / 20 in whole numbers
  driver.advance(0.12);
  EXPECT_EQ(coins->text, "250");
  EXPECT_EQ(time->text, "00:43:0");
  driver.advance(0.4);
  EXPECT_FALSE(next->activeSelf());
  driver.advance(0.1);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_TRUE(home->activeSelf());
}

TEST_F(CompletePopupTest, WithoutStartRoutineNothingCounts) {
  driver.advance(3.0);
  EXPECT_EQ(time->text, "00:00:0000");
  EXPECT_EQ(coins->text, "0");
  EXPECT_FALSE(next->activeSelf());
}

// The third argument is a fraction of a second: 0.25 becomes 250. Minutes and seconds are padded
// to two digits but milliseconds are not, so 0.0051 gives 5 and not 005, and 100 minutes simply
// take three digits.
TEST(CompletePopupFormat, MinutesSecondsAndWholeMilliseconds) {
  EXPECT_EQ(CompletePopup::FormatTime(1, 23, 0.25f), "01:23:250");
  EXPECT_EQ(CompletePopup::FormatTime(0, 7, 0.0051f), "00:07:5");
  EXPECT_EQ(CompletePopup::FormatTime(100, 0, 0), "100:00:0");
}

}  // namespace
}  // namespace game::test
