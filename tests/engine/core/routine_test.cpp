// Timed routines: their waits, when they stop, and that their frames are freed.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

using RoutineTest = RuntimeTest;

/// Notes when the coroutine frame holding it is destroyed.
struct FreedNote {
  // The journal is held by reference and must outlive the coroutine frame. The label is a copy, so
  // the note can be written without reading the probe again.
  Journal& journal;
  std::string label;
  ~FreedNote() { journal.add(label + " freed"); }
};

std::string at(const Runtime& rt) {
  return "@" + std::to_string(rt.time().frameCount());
}

// The wait is taken by value and so lives in the coroutine frame, while the owner is only
// referenced and must exist whenever the body runs. Calling this runs nothing yet: the body begins
// inside startRoutine.
template <class Wait>
Routine waitOnce(Probe& owner, Wait wait) {
  owner.note("begins" + at(owner.runtime()));
  co_await wait;
  owner.note("resumed" + at(owner.runtime()));
}

Routine tickEveryFrame(Probe& owner, Journal& journal) {
  // The loop below never ends, so this local is destroyed only when the frame is destroyed while
  // suspended at the wait. That makes its note the proof that a stopped routine was freed.
  FreedNote freed{journal, owner.label};
  for (;;) {
    co_await nextFrame();
    owner.note("tick");
  }
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesWhenDue) {
  struct Case {
    const char* what;
    float timeScale;
    std::function<Routine(Probe&)> routine;
    const char* resumed;  // null: not within two seconds
  };
  // At 60 frames a second, 0.5 seconds is 30 frames. At half speed each frame adds only 1/120
  // second of scaled time, hence 60 frames; real time ignores the scale. A wait of zero still
  // resumes in the next frame, not at once.
  const Case cases[] = {
      {"scaled seconds", 1, [](Probe& p) { return waitOnce(p, waitSeconds(0.5f)); }, "resumed@30"},
      {"scaled seconds at half speed", 0.5f,
       [](Probe& p) { return waitOnce(p, waitSeconds(0.5f)); }, "resumed@60"},
      {"scaled seconds, frozen", 0, [](Probe& p) { return waitOnce(p, waitSeconds(0.5f)); },
       nullptr},
      {"real seconds, frozen", 0, [](Probe& p) { return waitOnce(p, waitRealtime(0.5f)); },
       "resumed@30"},
      {"real seconds at half speed", 0.5f, [](Probe& p) { return waitOnce(p, waitRealtime(0.5f)); },
       "resumed@30"},
      {"next frame", 1, [](Probe& p) { return waitOnce(p, nextFrame()); }, "resumed@1"},
      {"zero seconds is still a frame", 1, [](Probe& p) { return waitOnce(p, waitSeconds(0)); },
       "resumed@1"},
  };
  for (const Case& c : cases) {
    // A new runtime for each case starts the frame count at 0, which the expected "@" numbers rely
    // on.
    Runtime runtime;
    HeadlessDriver frames(runtime);
    runtime.time().setTimeScale(c.timeScale);
    Probe& p = runtime.createObject("O").addComponent<Probe>(journal, "R");
    journal.take();
    EXPECT_TRUE(p.startRoutine(c.routine(p))) << c.what;
    EXPECT_EQ(journal.take(), (Lines{"R.begins@0"})) << c.what;
    frames.step(120);
    Lines resumed;
    for (const std::string& line : journal.take()) {
      if (line.rfind("R.resumed", 0) == 0) resumed.push_back(line);
    }
    EXPECT_EQ(resumed, c.resumed ? Lines{std::string("R.") + c.resumed} : Lines{}) << c.what;
    // A finished routine leaves the count, while the frozen one is still waiting after 120 frames
    // and stays in it.
    EXPECT_EQ(runtime.routineCount(), c.resumed ? 0u : 1u) << c.what;
  }
}

TEST_F(RoutineTest, StopsForGoodWithItsObjectOrWhenAskedAndFreesItsFrame) {
  struct Case {
    const char* what;
    std::function<void(Probe& target, RoutineId id)> stop;
    std::function<void(Probe& target)> restore;
    bool freedAtOnce;  // otherwise at the end of the frame
  };
  const Case cases[] = {
      {"object deactivated", [](Probe& t, RoutineId) { t.gameObject().setActive(false); },
       [](Probe& t) { t.gameObject().setActive(true); }, true},
      {"parent deactivated", [](Probe& t, RoutineId) { t.gameObject().parent()->setActive(false); },
       [](Probe& t) { t.gameObject().parent()->setActive(true); }, true},
      {"object destroyed", [](Probe& t, RoutineId) { t.runtime().destroy(t.gameObject()); },
       nullptr, false},
      {"component destroyed", [](Probe& t, RoutineId) { t.runtime().destroy(t); }, nullptr, false},
      {"stopped by name", [](Probe& t, RoutineId) { t.stopRoutine("tick"); }, nullptr, true},
      {"stopped by id", [](Probe& t, RoutineId id) { t.stopRoutine(id); }, nullptr, true},
      {"all stopped", [](Probe& t, RoutineId) { t.stopAllRoutines(); }, nullptr, true},
  };
  for (const Case& c : cases) {
    Runtime runtime;
    HeadlessDriver frames(runtime);
    GameObject& parent = runtime.createObject("Parent");
    Probe& target = runtime.createObject("Target", &parent).addComponent<Probe>(journal, "T");
    Probe& other = runtime.createObject("Other").addComponent<Probe>(journal, "O");
    const RoutineId id = target.startRoutine("tick", tickEveryFrame(target, journal));
    // The second routine has the same name on another component, so it shows that stopping by name
    // reaches only the component asked.
    other.startRoutine("tick", tickEveryFrame(other, journal));
    frames.step();
    // Drops the set-up lines and whatever the previous case's runtime wrote as it was torn down.
    journal.take();

    c.stop(target, id);
    Lines freed;
    for (const std::string& line : journal.take()) {
      if (line.find("freed") != std::string::npos) freed.push_back(line);
    }
    EXPECT_EQ(freed, c.freedAtOnce ? Lines{"T freed"} : Lines{}) << c.what;
    frames.step();
    // Activating the object again must not revive the routine; a T.tick in the next frame would
    // show that it did.
    if (c.restore) c.restore(target);
    frames.step();
    Lines seen;
    for (const std::string& line : journal.take()) {
      // Drops the target's own callbacks but keeps T.tick, which must not appear. "T freed" has no
      // dot after the T, so it passes the filter too.
      if (line.rfind("T.", 0) != 0 || line == "T.tick") seen.push_back(line);
    }
    // Destroying waits for the end of the frame, so the other routine ticks before the target's is
    // freed. The target does not tick in that last frame either.
    const Lines expectedSeen =
        c.freedAtOnce ? Lines{"O.tick", "O.tick"} : Lines{"O.tick", "T freed", "O.tick"};
    EXPECT_EQ(seen, expectedSeen) << c.what;
    EXPECT_EQ(runtime.routineCount(), 1u) << c.what;
  }
}

Routine stopsItself(Probe& owner, bool byDeactivating) {
  co_await nextFrame();
  // Both ways of stopping are asked for while the body is running, so it cannot be cut off here:
  // it goes on to the next co_await and is never resumed from there.
  if (byDeactivating) {
    owner.gameObject().setActive(false);
  } else {
    owner.stopRoutine("self");
  }
  owner.note("runs on to its next wait");
  co_await nextFrame();
  owner.note("never");
}

TEST_F(RoutineTest, ARoutineCanStopItselfOrDeactivateItsObject) {
  for (const bool byDeactivating : {false, true}) {
    Runtime runtime;
    HeadlessDriver frames(runtime);
    Probe& p = runtime.createObject("O").addComponent<Probe>(journal, "R");
    p.startRoutine("self", stopsItself(p, byDeactivating));
    journal.take();
    frames.step();
    // For the deactivating case this brings the object back, to show that the routine stays
    // stopped; in the other case the object is already active.
    p.gameObject().setActive(true);
    frames.step(3);
    const Lines lines = journal.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "R.runs on to its next wait"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "R.never"), 0);
    EXPECT_EQ(runtime.routineCount(), 0u);
  }
}

Routine inner(Probe& owner) {
  owner.note("inner begins" + at(owner.runtime()));
  co_await nextFrame();
  owner.note("inner resumed" + at(owner.runtime()));
}

Routine outer(Probe& owner) {
  owner.note("outer begins");
  // The inner body runs up to its first wait inside this call, and only then does the outer one go
  // on.
  owner.startRoutine(inner(owner));
  owner.note("outer goes on");
  co_await nextFrame();
  owner.startRoutine(inner(owner));
  owner.note("outer resumed" + at(owner.runtime()));
}

TEST_F(RoutineTest, ARoutineStartsAnother) {
  Probe& p = probe(object("O"), "R");
  // One frame passes first, so the probe's start line is out of the journal and the routines begin
  // at frame 1.
  driver.step();
  journal.take();
  p.startRoutine(outer(p));
  EXPECT_EQ(journal.take(), (Lines{"R.outer begins", "R.inner begins@1", "R.outer goes on"}));
  driver.step();
  // The outer routine was started first and resumes first. The inner one it starts in this frame
  // begins at 2 and is not resumed in the same pass, so its line appears at frame 3.
  EXPECT_EQ(journal.take(), (Lines{"R.inner begins@2", "R.outer resumed@2", "R.inner resumed@2"}));
  driver.step();
  EXPECT_EQ(journal.take(), (Lines{"R.inner resumed@3"}));
  EXPECT_EQ(rt.routineCount(), 0u);
}

TEST_F(RoutineTest, StartingWhereItCannotRunWarnsAndDoesNothing) {
  GameObject& shelf = object("Shelf");
  Probe& p = probe(shelf, "R");
  shelf.setActive(false);
  journal.take();
  // The refused start returns an empty id, and the body never begins, so not even its first note
  // is written.
  EXPECT_FALSE(p.startRoutine("panel", waitOnce(p, nextFrame())));
  EXPECT_TRUE(journal.lines.empty());
  ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.contains("'panel'"));
  EXPECT_TRUE(log.contains("'Shelf'"));

  log.clear();
  Probe& dying = probe(object("Dying"), "D");
  dying.atDestroy = [](Probe& self) { self.startRoutine(waitOnce(self, nextFrame())); };
  rt.destroy(dying.gameObject());
  // The destroy, and with it the attempt to start a routine, happens at the end of the first of
  // these frames.
  driver.step(2);
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
  EXPECT_EQ(rt.routineCount(), 0u);
}

}  // namespace
}  // namespace hy::test
