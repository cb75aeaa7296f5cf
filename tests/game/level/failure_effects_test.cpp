// The small pieces behind a failure's effects, on bare fixtures: the first cause of an attempt is
// the one kept, the startled animal's jump, turn and trot, and the health bar's blinks, all on
// real time and the same every run.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/core/GameConstants.h"
#include "game/level/AnimalStartle.h"
#include "game/level/FailureCause.h"
#include "game/level/HealthFlash.h"
#include "game/level/UINController.h"

namespace game::test {
namespace {

using hy::Vec2;

class FailureEffectsTest : public ::testing::Test {
 protected:
  FailureEffectsTest() {
    GameConstants::ResetToInitialValues();
    UINController::ResetStatics();
  }
  ~FailureEffectsTest() override {
    GameConstants::ResetToInitialValues();
    UINController::ResetStatics();
  }

  hy::Runtime rt;
  hy::HeadlessDriver driver{rt};
};

TEST_F(FailureEffectsTest, TheFirstCauseOfAnAttemptIsTheOneKept) {
  // Without a controller (a bare hazard) the flag is raised all the same.
  UINController::failLevel(FailureCause::Animal);
  EXPECT_TRUE(GameConstants::isLevelFailed);
  GameConstants::isLevelFailed = false;

  auto& c = rt.createObject("LevelController").addComponent<UINController>();
  driver.step();
  ASSERT_EQ(UINController::instance.get(), &c);
  EXPECT_EQ(c.getFailureCause(), FailureCause::None);
  // The tractor slides into the pond, and bumps the bank's last fence post in the same step.
  UINController::failLevel(FailureCause::Water);
  UINController::failLevel(FailureCause::Hits);
  EXPECT_TRUE(GameConstants::isLevelFailed);
  EXPECT_EQ(c.getFailureCause(), FailureCause::Water);
  for (FailureCause cause : {FailureCause::Water, FailureCause::Animal, FailureCause::Hits})
    EXPECT_FALSE(failureCauseText(cause).empty());
  EXPECT_TRUE(failureCauseText(FailureCause::None).empty());
}

struct StartleCase {
  const char* name;
  float facing;  ///< the animal's rotation, degrees (its nose is its up axis)
  Vec2 from;     ///< where the tractor came from, relative to the animal
  Vec2 runsTo;   ///< the way it trots off
  float turnsBy;
};

class Startle : public FailureEffectsTest, public ::testing::WithParamInterface<StartleCase> {};

TEST_P(Startle, JumpsTurnsAwayTrotsOffAndStandsOnFrozenTime) {
  const StartleCase& c = GetParam();
  hy::GameObject& cow = rt.createObject("Cow");
  cow.transform().setPositionAndRotation({10, 5}, c.facing);
  auto& startle = cow.addComponent<AnimalStartle>();
  driver.step();
  rt.time().setTimeScale(0);  // the failed screen freezes the yard at once

  startle.startle(Vec2{10, 5} + c.from);
  EXPECT_TRUE(startle.moving());
  float biggest = 1;
  for (int frame = 0; frame < 30; ++frame) {
    driver.step();
    biggest = std::max(biggest, cow.transform().localScale().x);
  }
  EXPECT_NEAR(biggest, 1 + startle.pop, 0.03f) << "it jumps";
  driver.advance(1);
  EXPECT_FALSE(startle.moving());
  const Vec2 moved = cow.transform().position() - Vec2{10, 5};
  EXPECT_NEAR(moved.x, c.runsTo.x * startle.run, 1e-3f);
  EXPECT_NEAR(moved.y, c.runsTo.y * startle.run, 1e-3f);
  EXPECT_NEAR(std::remainder(cow.transform().rotation() - c.facing, 360.0f), c.turnsBy, 1e-3f);
  EXPECT_FLOAT_EQ(cow.transform().localScale().x, 1) << "back to its size, standing";

  // Startled again (a second bump before the screen froze): it does not start over.
  startle.startle(cow.transform().position() + Vec2{0, 1});
  driver.step();
  EXPECT_FALSE(startle.moving());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Startle,
    ::testing::Values(
        // Facing north, hit from the east: it trots west and turns its nose left, all the way.
        StartleCase{"FromItsSide", 0, {3, 0}, {-1, 0}, 40},
        // Facing east, hit from the west: it runs on ahead without turning.
        StartleCase{"FromBehind", -90, {-3, 0}, {1, 0}, 0},
        // Facing north, hit from the north-west: it turns right, only a little.
        StartleCase{"HalfFromTheFront", 0, {-2, 2}, {0.70710678f, -0.70710678f}, -40}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FailureEffectsTest, TheHealthBarBlinksRedAndRestsOnItsOwnColourOnFrozenTime) {
  hy::GameObject& o = rt.createObject("HealthBar");
  auto& bar = o.addComponent<hy::Image>(hy::Color::hex(0x76D65A));
  auto& flash = o.addComponent<HealthFlash>();
  driver.step();
  rt.time().setTimeScale(0);
  flash.flash();
  int reddened = 0;
  for (int frame = 0; frame < 36; ++frame) {  // 0.6 s
    driver.step();
    reddened += bar.color.r > 0xC0 ? 1 : 0;
  }
  EXPECT_GE(reddened, 6) << "three blinks reach well into the red";
  EXPECT_LE(reddened, 30) << "and back between them";
  driver.step();
  EXPECT_FALSE(flash.flashing());
  EXPECT_EQ(bar.color, hy::Color::hex(0x76D65A));
}

}  // namespace
}  // namespace game::test
