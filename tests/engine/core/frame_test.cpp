// The order of one frame with the systems' hooks, quitting, and pausing the application.
#include <vector>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

/// Notes the systems' hooks into the journal.
class FrameHooks : public RuntimeSystem {
 public:
  explicit FrameHooks(Journal& journal) : journal_(journal) {}

  // The seconds handed to each onAudio call, kept as numbers because the journal line holds only
  // the name.
  std::vector<float> audioSeconds;

  void onInput(Runtime&) override { journal_.add("input"); }
  // While a fixed step runs, deltaTime reads as the fixed step and not as the length of the frame.
  void onFixedStep(Runtime& rt, float seconds) override {
    EXPECT_EQ(seconds, Time::kFixedDeltaTime);
    EXPECT_EQ(rt.time().deltaTime(), Time::kFixedDeltaTime);
    journal_.add("physics step");
  }
  void onFrameEnd(Runtime&) override { journal_.add("frame end"); }
  void onRender(Runtime&) override { journal_.add("render"); }
  void onAudio(Runtime&, float realSeconds) override {
    audioSeconds.push_back(realSeconds);
    journal_.add("audio");
  }
  void onApplicationPause(Runtime&, bool paused) override {
    journal_.add(paused ? "system pause" : "system resume");
  }
  void onQuit(Runtime&) override { journal_.add("system quit"); }

 private:
  Journal& journal_;
};

// The note comes after a wait, so it cannot come from the startRoutine call itself and marks where
// the frame resumes routines.
Routine resumeOnce(Probe& owner) {
  co_await nextFrame();
  owner.note("routine");
}

class FrameTest : public RuntimeTest {
 protected:
  FrameTest() { rt.addSystem(hooks); }
  // The hooks member is destroyed before the base class that provides rt, so it has to be
  // unregistered here, while both still exist.
  ~FrameTest() override { rt.removeSystem(hooks); }

  FrameHooks hooks{journal};
};

TEST_F(FrameTest, OneFrameRunsItsPhasesInOrder) {
  HeadlessDriver slow(rt, 0.05f);  // two fixed steps
  Probe& p = probe(object("P"), "P");
  p.traceFrames = true;
  // A delay of 0 is due in the very next frame, after update and before routines resume.
  p.invoke("call", 0, [&] { p.note("delayed call"); });
  p.startRoutine(resumeOnce(p));
  GameObject& doomed = object("D");
  probe(doomed, "D");
  // D never started, so it gets no start line, and its teardown waits until the routines have run.
  rt.destroy(doomed);
  journal.take();

  slow.step();
  EXPECT_EQ(journal.take(),
            (Lines{"input", "P.start", "P.fixedUpdate", "physics step", "P.fixedUpdate",
                   "physics step", "P.update", "P.delayed call", "P.routine", "D.disable",
                   "D.destroy", "frame end", "render", "audio"}));

  // At scale 0 the fixed steps drop out, but update, render and audio still run.
  rt.time().setTimeScale(0);
  slow.step();
  EXPECT_EQ(journal.take(), (Lines{"input", "P.update", "frame end", "render", "audio"}));
  EXPECT_EQ(hooks.audioSeconds, (std::vector<float>{0.05f, 0.05f})) << "sound runs in real time";
}

TEST_F(FrameTest, QuitCallsBackAtTheEndOfTheFrameAndRunsNoMoreFrames) {
  Probe& asker = probe(object("Asker"), "A");
  // B is disabled and C's object is inactive, so neither gets a quit line below.
  probe(object("Disabled"), "B").setEnabled(false);
  GameObject& shelf = object("Shelf");
  probe(shelf, "C");
  shelf.setActive(false);
  Probe& later = probe(object("Later"), "L");
  GameObject& keeper = object("Keeper");
  probe(keeper, "K");
  rt.dontDestroyOnLoad(keeper);
  driver.step();
  // Quitting from inside update doesn't cut the frame short: L still updates, then the quit
  // callbacks run, the keeper's after the scene's, and the frame is rendered.
  asker.atUpdate = [&](Probe&) { rt.quit(); };
  later.traceFrames = true;
  journal.take();

  driver.step();
  EXPECT_TRUE(rt.hasQuit());
  EXPECT_EQ(journal.take(),
            (Lines{"input", "L.fixedUpdate", "physics step", "L.update", "A.quit", "L.quit",
                   "K.quit", "system quit", "frame end", "render", "audio"}));
  EXPECT_EQ(driver.step(5), 0);
  // Calling the frame directly, without the driver, does nothing after the quit either.
  rt.frame(0.1f);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(FrameTest, PauseAndResumeReachLiveComponentsThenSystemsOncePerChange) {
  probe(object("A"), "A");
  probe(object("B"), "B").setEnabled(false);
  journal.take();
  rt.setApplicationPaused(true);
  // Repeating the same state adds no second pause line.
  rt.setApplicationPaused(true);
  EXPECT_TRUE(rt.applicationPaused());
  rt.setApplicationPaused(false);
  EXPECT_EQ(journal.take(), (Lines{"A.pause", "system pause", "A.resume", "system resume"}));
}

using DriverTest = RuntimeTest;

TEST_F(DriverTest, RunsWholeFramesUntilDoneOrQuit) {
  // The driver runs 60 frames a second here: 0.5 s makes 30 frames, and the 0.1 s limit below
  // makes 6, from 40 to 46.
  EXPECT_EQ(driver.advance(0.5), 30);
  EXPECT_EQ(rt.time().frameCount(), 30);
  EXPECT_TRUE(driver.runUntil([&] { return rt.time().frameCount() == 40; }, 1));
  EXPECT_EQ(rt.time().frameCount(), 40);
  EXPECT_FALSE(driver.runUntil([] { return false; }, 0.1));
  EXPECT_EQ(rt.time().frameCount(), 46);
  rt.quit();
  // A quit asked for between frames still lets one frame run, so 1 of the 10 is counted and the
  // total is 47.
  EXPECT_EQ(driver.step(10), 1);
  EXPECT_EQ(driver.framesRun(), 47);
}

}  // namespace
}  // namespace hy::test
