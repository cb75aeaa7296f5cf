// The level timer: what it shows, and when it runs.
#include "game/core/LevelsData.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"

namespace game {
namespace {

// Tests a timer component that adds up scaled frame time and writes it to a text as minutes and
// seconds. SetUp adds the component, gives it its text and steps one frame so that its start has
// run. The tests then set StartCounter, TimeCount and the time scale, step frames, and compare the
// count with the text.
class LevelsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelsData::ResetStatics();
    hy::GameObject& object = runtime.createObject("Levels");
    data = &object.addComponent<LevelsData>();
    text = &runtime.createObject("Time").addComponent<hy::Text>("--:--");
    data->TimeText = text;
    // Start sets TimeCount to 0, so a test can only set its own time after this step.
    driver.step();  // start
  }
  void TearDown() override { LevelsData::ResetStatics(); }

  hy::Runtime runtime;
  // Declared after runtime because it is built from it.
  hy::HeadlessDriver driver{runtime};
  LevelsData* data = nullptr;
  hy::Text* text = nullptr;
};

TEST_F(LevelsDataTest, ShowsMinutesAndSecondsOfTheRunningTime) {
  // The time scale is 0, so a frame only redraws the text of the time set here.
  runtime.time().setTimeScale(0);
  // Needed even with time frozen, since the text is redrawn only while the counter is started.
  data->StartCounter = true;
  const struct {
    float seconds;
    const char* shown;
    int min;
    int sec;
  } cases[] = {{0, "00:00", 0, 0},      {59.99f, "00:59", 0, 59},   {60, "01:00", 1, 0},
               {75.4f, "01:15", 1, 15}, {3599.5f, "59:59", 59, 59}, {6000, "100:00", 100, 0}};
  // Seconds are cut, not rounded: 59.99 shows "00:59". Minutes do not roll over into hours: 6000 /
  // 60 gives "100:00".
  for (const auto& c : cases) {
    data->TimeCount = c.seconds;
    driver.step();
    EXPECT_EQ(text->text, c.shown) << c.seconds;
    EXPECT_EQ(data->min, c.min) << c.seconds;
    EXPECT_EQ(data->sec, c.sec) << c.seconds;
    EXPECT_FLOAT_EQ(data->TimeCount, c.seconds) << "a frozen game adds no time";
  }
  data->TimeCount = 75.25f;
  driver.step();
  // Despite its name, milisec holds the fraction of a second: 75.25 leaves 0.25, not 250.
  EXPECT_NEAR(data->milisec, 0.25f, 1e-4);
}

TEST_F(LevelsDataTest, CountsScaledTimeOnlyWhileStarted) {
  driver.step(30);
  EXPECT_EQ(data->TimeCount, 0) << "idle before play";
  EXPECT_EQ(text->text, "--:--");

  data->StartCounter = true;
  driver.advance(2.5);
  EXPECT_NEAR(data->TimeCount, 2.5f, 1e-3);
  EXPECT_EQ(text->text, "00:02");

  runtime.time().setTimeScale(0);  // paused: StartCounter stays set
  driver.advance(5.0);
  EXPECT_NEAR(data->TimeCount, 2.5f, 1e-3);

  runtime.time().setTimeScale(1);
  data->StartCounter = false;  // the star check stopped it and added a penalty
  // 2.5 + 10 gives 12.5, and the second that follows adds nothing because the counter is stopped.
  data->TimeCount += 10;
  driver.advance(1.0);
  EXPECT_NEAR(data->TimeCount, 12.5f, 1e-3);
  EXPECT_EQ(text->text, "00:02") << "the penalty is not redrawn";
}

TEST_F(LevelsDataTest, StartsAtZeroAndTablesTheLevels) {
  hy::GameObject& object = runtime.createObject("Other");
  LevelsData& fresh = object.addComponent<LevelsData>();
  // Set before the component's first frame, so its start overwrites the 42.
  fresh.TimeCount = 42;
  driver.step();
  EXPECT_EQ(fresh.TimeCount, 0);

  const Levels record;
  EXPECT_EQ(record.OneStarTime, 10);
  EXPECT_EQ(record.TwoStarTime, 10);
  EXPECT_EQ(record.ThreeStarTime, 10);
  EXPECT_FALSE(record.TractorPosition);
}

}  // namespace
}  // namespace game
