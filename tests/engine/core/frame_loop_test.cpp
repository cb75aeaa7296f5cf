// The windowed loop on a scripted clock: a still screen sleeps until an event, a deadline or the
// safety net; drawn frames and frames that wait for the next one run at the frame period; and
// scaled time keeps the time slept, so delayed calls come when they are due.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/routine.h"
#include "engine/core/runtime_system.h"
#include "tests/engine/core/loop_platform_script.h"
#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

/// Stands in for the render system: reports a drawn frame while `moving`, and on the first.
class StubScreen final : public RuntimeSystem {
 public:
  bool moving = false;
  bool inPart = false;  ///< what moves is drawn again only in part
  std::optional<double> deadline;
  void onRender(Runtime& runtime) override {
    if (moving || first_) runtime.reportDrawn(inPart && !first_);
    first_ = false;
  }
  std::optional<double> nextDeadline(const Runtime&) const override { return deadline; }

 private:
  bool first_ = true;
};

Routine everyFrame() {
  for (;;)
    co_await nextFrame();
}

Routine realSeconds(float seconds, bool& done) {
  co_await waitRealtime(seconds);
  done = true;
}

Routine scaledSeconds(float seconds, bool& done) {
  co_await waitSeconds(seconds);
  done = true;
}

/// A runtime with a stand-in screen, run by the loop on a scripted clock.
struct LoopRig {
  LoopRig() { rt.addSystem(screen); }
  ~LoopRig() { rt.removeSystem(screen); }

  Probe& probe(const std::string& name) {
    return rt.createObject(name).addComponent<Probe>(journal, name);
  }
  /// Runs frames (each with its wait) until the clock reaches `seconds`.
  void runUntil(double seconds) {
    while (platform.now() < seconds - 1e-9 && !rt.hasQuit())
      loop.step();
  }
  /// Runs frames until `fired` holds after one; the real time of that frame, or nullopt.
  std::optional<double> timeWhen(const std::function<bool()>& fired, double limit) {
    while (platform.now() < limit) {
      loop.step();
      if (fired()) return rt.time().unscaledTime();
    }
    return std::nullopt;
  }

  Journal journal;
  LogCapture log;
  StubScreen screen;
  Runtime rt;
  ScriptedPlatform platform;
  FrameLoop loop{rt, platform};
};

TEST(FrameLoopTest, AStillScreenSleepsUntilTheSafetyNetAndAnEventWakesItAtOnce) {
  LoopRig rig;
  std::vector<double> updatesAt;
  rig.probe("P").atUpdate = [&](Probe&) { updatesAt.push_back(rig.platform.now()); };
  rig.platform.eventAt(1.3, [] {});
  rig.runUntil(2.0);
  ASSERT_GE(rig.platform.waited.size(), 3u);
  EXPECT_EQ(rig.platform.slept.size(), 1u) << "only the first, drawn frame is paced";
  EXPECT_DOUBLE_EQ(rig.platform.waited[0], FrameLoop::kMaxWait);
  // The frame after the event runs at once, not when the sleep would have run out (1.53 s).
  const auto afterEvent =
      std::find_if(updatesAt.begin(), updatesAt.end(), [](double t) { return t > 1.3 - 1e-6; });
  ASSERT_NE(afterEvent, updatesAt.end());
  EXPECT_NEAR(*afterEvent, 1.3, 1e-9);
  EXPECT_LE(rig.loop.framesRun(), 8) << "two seconds of a still screen take a handful of frames";
  EXPECT_GT(rig.loop.idleSeconds(), 1.9);
}

TEST(FrameLoopTest, ADeadlineWakesTheWaitingLoopWhenItIsDue) {
  struct Case {
    const char* what;
    std::function<void(LoopRig&, bool& done)> arrange;
  };
  const std::vector<Case> cases = {
      {"a delayed call",
       [](LoopRig& r, bool& done) { r.probe("P").invoke("Call", 1.2f, [&done] { done = true; }); }},
      {"a delayed call at half speed",
       [](LoopRig& r, bool& done) {
         r.rt.time().setTimeScale(0.5f);
         r.probe("P").invoke("Call", 0.6f, [&done] { done = true; });
       }},
      {"a routine's real-time wait",
       [](LoopRig& r, bool& done) { r.probe("P").startRoutine(realSeconds(1.2f, done)); }},
      {"a routine's scaled wait",
       [](LoopRig& r, bool& done) { r.probe("P").startRoutine(scaledSeconds(1.2f, done)); }},
      {"a system's timer",
       [](LoopRig& r, bool& done) {
         r.screen.deadline = 1.2;
         r.probe("P").atUpdate = [&r, &done](Probe&) {
           if (r.rt.time().unscaledTime() >= 1.2 - 1e-9) done = true;
           if (!done) r.screen.deadline = 1.2 - r.rt.time().unscaledTime();
         };
       }},
      {"a wake asked for in update",
       [](LoopRig& r, bool& done) {
         r.probe("P").atUpdate = [&r, &done](Probe&) {
           const double left = 1.2 - r.rt.time().unscaledTime();
           if (left <= 1e-9) done = true;
           if (!done) r.rt.wakeWithin(left);
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopRig rig;
    bool done = false;
    c.arrange(rig, done);
    const std::optional<double> at = rig.timeWhen([&] { return done; }, 3.0);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(*at, 1.2, FrameLoop::kFramePeriod + 1e-6);
    EXPECT_LE(rig.loop.framesRun(), 8) << "the loop slept until it was due";
  }
}

TEST(FrameLoopTest, AFrozenClockBringsNothingDueAndTheLoopSleepsOnTheSafetyNet) {
  LoopRig rig;
  bool done = false;
  rig.probe("P").invoke("Held", 0.2f, [&done] { done = true; });
  rig.rt.time().setTimeScale(0);
  rig.runUntil(3.0);
  EXPECT_FALSE(done);
  EXPECT_LE(rig.loop.framesRun(), 8);
  for (size_t i = 1; i < rig.platform.waited.size(); ++i)
    EXPECT_DOUBLE_EQ(rig.platform.waited[i], FrameLoop::kMaxWait);
}

TEST(FrameLoopTest, MovingFramesAndFramesThatWaitForTheNextRunAtTheFramePeriod) {
  struct Case {
    const char* what;
    std::function<void(LoopRig&)> arrange;
  };
  const std::vector<Case> cases = {
      {"a screen that draws each frame", [](LoopRig& r) { r.screen.moving = true; }},
      {"a routine waiting for the next frame",
       [](LoopRig& r) { r.probe("R").startRoutine(everyFrame()); }},
      {"a system due at once", [](LoopRig& r) { r.screen.deadline = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopRig rig;
    c.arrange(rig);
    rig.runUntil(1.0);
    EXPECT_NEAR(static_cast<double>(rig.loop.framesRun()), 60, 1);
    EXPECT_NEAR(rig.rt.time().time(), 1.0, 1e-6);
  }
}

TEST(FrameLoopTest, SmallMotionOverAStillScreenIsDrawnAtHalfTheRateAndAnEventComesAtOnce) {
  LoopRig rig;
  rig.screen.moving = true;
  rig.screen.inPart = true;
  std::vector<double> updatesAt;
  rig.probe("P").atUpdate = [&](Probe&) { updatesAt.push_back(rig.platform.now()); };
  rig.platform.eventAt(0.51, [] {});
  rig.runUntil(1.0);
  EXPECT_NEAR(static_cast<double>(rig.loop.framesRun()), 31, 1);
  EXPECT_NE(std::find_if(updatesAt.begin(), updatesAt.end(),
                         [](double t) { return std::abs(t - 0.51) < 1e-9; }),
            updatesAt.end())
      << "a tap between two frames is read at once";
  EXPECT_NEAR(rig.rt.time().time(), rig.rt.time().unscaledTime(), 1e-6)
      << "scaled time runs on whole";
}

TEST(FrameLoopTest, ScaledTimeKeepsTheTimeSleptAndAFiredCallBringsTheNextFrameAtOnce) {
  LoopRig rig;
  std::vector<double> updatesAt;
  bool armed = false;
  Probe& p = rig.probe("P");
  p.invoke("Arm", 3.0f, [&armed] { armed = true; });
  p.atUpdate = [&](Probe&) { updatesAt.push_back(rig.rt.time().unscaledTime()); };
  rig.runUntil(2.9);
  EXPECT_FALSE(armed);
  EXPECT_NEAR(rig.rt.time().time(), rig.rt.time().unscaledTime(), 1e-6)
      << "half-second sleeps are not clamped like a stall";
  rig.runUntil(3.0 + 2 * FrameLoop::kFramePeriod);
  EXPECT_TRUE(armed);
  // What the call changed is read by an update one frame period after it.
  ASSERT_GE(updatesAt.size(), 2u);
  EXPECT_NEAR(updatesAt.back() - updatesAt[updatesAt.size() - 2], FrameLoop::kFramePeriod, 1e-6);
}

}  // namespace
}  // namespace hy::test
