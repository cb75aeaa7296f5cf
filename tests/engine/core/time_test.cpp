// The clock: scaled and real time, and the fixed steps with their cap.
#include <vector>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

using TimeTest = RuntimeTest;

TEST_F(TimeTest, FixedStepsFollowScaledTimeUpToTheCap) {
  struct Case {
    float timeScale;
    float frameTime;
    int frames;
    int steps;
  };
  // Steps are scaled time divided by 0.02 s: at scale 0.5, 60 frames of 1/60 s give 0.5 s, so 25
  // steps. Two stalled frames of 0.5 s count as 0.2 s, so 10 steps and not 50.
  const Case cases[] = {
      {1, 1 / 60.0f, 60, 50},  // 0.02 s of scaled time each
      {0.5f, 1 / 60.0f, 60, 25}, {0, 1 / 60.0f, 60, 0},
      {1, 0.1f, 10, 50},         {1, 0.5f, 2, 10},  // a stalled frame counts as 0.1 s
      {3, 0.1f, 4, 40},                             // 15 due each frame, 10 run
  };
  for (const Case& c : cases) {
    // A new runtime per row keeps one row's leftover time out of the next.
    Runtime runtime;
    HeadlessDriver frames(runtime, c.frameTime);
    runtime.time().setTimeScale(c.timeScale);
    Probe& p = runtime.createObject("O").addComponent<Probe>(journal, "P");
    frames.step(c.frames);
    EXPECT_EQ(p.fixedUpdates, c.steps) << "scale " << c.timeScale << ", frame " << c.frameTime;
  }
}

TEST_F(TimeTest, ACappedFrameDropsItsBacklog) {
  HeadlessDriver frames(rt, 0.1f);
  Probe& p = probe(object("O"), "P");
  rt.time().setTimeScale(3);
  frames.step();
  EXPECT_EQ(p.fixedUpdates, Time::kMaxFixedStepsPerFrame);
  // With time frozen, further steps could only come from the 5 left over above, so an unchanged
  // count proves they were dropped.
  rt.time().setTimeScale(0);
  frames.step(3);
  EXPECT_EQ(p.fixedUpdates, Time::kMaxFixedStepsPerFrame);
}

TEST_F(TimeTest, DeltaTimesInUpdateAndInsideFixedSteps) {
  rt.time().setTimeScale(0.5f);
  Probe& p = probe(object("O"), "P");
  std::vector<float> fixedDeltas;
  p.atFixedUpdate = [&](Probe&) {
    EXPECT_TRUE(rt.time().inFixedStep());
    fixedDeltas.push_back(rt.time().deltaTime());
  };
  p.atUpdate = [&](Probe&) {
    EXPECT_FALSE(rt.time().inFixedStep());
    EXPECT_FLOAT_EQ(rt.time().deltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime(), 1.0f / 60);
  };
  driver.step(60);
  // Exact equality: inside a fixed step deltaTime() is the constant itself, untouched by the scale
  // of 0.5.
  EXPECT_EQ(fixedDeltas, std::vector<float>(25, Time::kFixedDeltaTime));
  EXPECT_EQ(p.updates, 60);
  EXPECT_NEAR(rt.time().time(), 0.5, 1e-6);
  EXPECT_NEAR(rt.time().unscaledTime(), 1.0, 1e-6);
  EXPECT_EQ(rt.time().frameCount(), 60);
}

TEST_F(TimeTest, ScaleZeroFreezesScaledTimeOnly) {
  rt.time().setTimeScale(-2);
  EXPECT_EQ(rt.time().timeScale(), 0) << "never negative";
  driver.step(30);
  // Compared exactly, since nothing may add up at scale 0, while 30 real frames still make 0.5 s.
  EXPECT_EQ(rt.time().time(), 0);
  EXPECT_EQ(rt.time().deltaTime(), 0);
  EXPECT_NEAR(rt.time().unscaledTime(), 0.5, 1e-6);
}

}  // namespace
}  // namespace hy::test
