// The order of component callbacks through builds, activation, enabling and destroys.
#include <algorithm>
#include <functional>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

using LifecycleTest = RuntimeTest;

// Runs a headless runtime through builds, activation, enabling, destroys and copies, and compares
// the exact order of the callbacks that probes write into one shared journal. Taking the journal
// also empties it, so an expectation covers only what happened since the last take, and a take
// whose result is dropped discards set-up lines. Awake and enable come straight from the change
// that causes them, or from the end of a build if one is open. Start, update and destroy need a
// driver step.
TEST_F(LifecycleTest, BuildWakesEverythingAfterItEndsInHierarchyOrder) {
  {
    Runtime::Build build(rt);
    GameObject& a = object("A");
    probe(a, "A1");
    probe(object("B"), "B");
    GameObject& child = object("child", &a);
    probe(child, "Ac");
    // A2 is added after the child yet wakes before it: an object's own components come first, then
    // its children, depth first. B was made before the child but wakes last, because the whole
    // subtree of A precedes the next root.
    probe(a, "A2");
    probe(object("grandchild", &child), "Ag");
    probe(object("second", &a), "As");
    EXPECT_TRUE(journal.lines.empty()) << "nothing is awoken while the build lives";
  }
  EXPECT_EQ(journal.take(),
            (Lines{"A1.awake", "A1.enable", "A2.awake", "A2.enable", "Ac.awake", "Ac.enable",
                   "Ag.awake", "Ag.enable", "As.awake", "As.enable", "B.awake", "B.enable"}));
  driver.step();
  EXPECT_EQ(journal.take(),
            (Lines{"A1.start", "A2.start", "Ac.start", "Ag.start", "As.start", "B.start"}));
  driver.step(3);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(LifecycleTest, StartComesOnceInTheNextFrameBeforeFixedStepsAndUpdate) {
  HeadlessDriver slow(rt, 0.05f);  // two fixed steps in the first frame
  Probe& p = probe(object("O"), "P");
  p.traceFrames = true;
  EXPECT_EQ(journal.take(), (Lines{"P.awake", "P.enable"}));
  slow.step();
  EXPECT_EQ(journal.take(), (Lines{"P.start", "P.fixedUpdate", "P.fixedUpdate", "P.update"}));
  slow.step();
  // Only the absence of start and the closing update are checked, so this frame may hold another
  // number of fixed steps than the first.
  const Lines second = journal.take();
  EXPECT_EQ(std::count(second.begin(), second.end(), "P.start"), 0);
  EXPECT_EQ(second.back(), "P.update");
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsAwokenAtOnceOnlyOnAnActiveObject) {
  probe(object("On"), "A");
  EXPECT_EQ(journal.take(), (Lines{"A.awake", "A.enable"}));

  GameObject& off = object("Off");
  off.setActive(false);
  probe(off, "B");
  EXPECT_TRUE(journal.lines.empty());
  off.setActive(true);
  EXPECT_EQ(journal.take(), (Lines{"B.awake", "B.enable"}));
}

TEST_F(LifecycleTest, ActivationAndEnablingFollowEachChange) {
  GameObject& o = object("O");
  o.setActive(false);
  Probe& off = probe(o, "Off");
  // Clearing the flag before the object was ever active holds back onEnable later, but not awake.
  off.setEnabled(false);
  probe(o, "On");
  GameObject& child = object("C", &o);
  probe(child, "C");
  GameObject& inactiveParent = object("Shelf");
  inactiveParent.setActive(false);
  EXPECT_TRUE(journal.lines.empty());

  struct Step {
    const char* what;
    std::function<void()> act;
    Lines expected;
  };
  // The steps share the same objects and run in order, each from the state the one before it left,
  // so moving or dropping one changes what the later ones should expect.
  const Step steps[] = {
      {"first activation wakes even the disabled component",
       [&] { o.setActive(true); },
       {"Off.awake", "On.awake", "On.enable", "C.awake", "C.enable"}},
      {"deactivation disables parent then child",
       [&] { o.setActive(false); },
       {"On.disable", "C.disable"}},
      {"reactivation enables without a second awake",
       [&] { o.setActive(true); },
       {"On.enable", "C.enable"}},
      {"enabling the disabled component", [&] { off.setEnabled(true); }, {"Off.enable"}},
      {"disabling it", [&] { off.setEnabled(false); }, {"Off.disable"}},
      {"disabling it again changes nothing", [&] { off.setEnabled(false); }, {}},
      {"enabling it again", [&] { off.setEnabled(true); }, {"Off.enable"}},
      {"child deactivated on its own", [&] { child.setActive(false); }, {"C.disable"}},
      {"parent deactivated over an inactive child",
       [&] { o.setActive(false); },
       {"Off.disable", "On.disable"}},
      {"parent reactivated: the child keeps its own flag",
       [&] { o.setActive(true); },
       {"Off.enable", "On.enable"}},
      {"child reactivated", [&] { child.setActive(true); }, {"C.enable"}},
      {"child moved under an inactive parent",
       [&] { child.setParent(&inactiveParent); },
       {"C.disable"}},
      {"child moved back", [&] { child.setParent(&o); }, {"C.enable"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(journal.take(), step.expected) << step.what;
  }
  // No frame has run until now, so the starts are still pending. On and C were first enabled by
  // the first step and Off only by the fourth, which puts Off last although it was awoken first.
  // Being disabled and enabled again in between costs no component its place.
  driver.step();
  EXPECT_EQ(journal.take(), (Lines{"On.start", "C.start", "Off.start"}))
      << "start once each, in the order first enabled";
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndGoesChildrenFirst) {
  GameObject& parent = object("P");
  probe(parent, "P1");
  Probe& disabled = probe(parent, "P2");
  probe(object("C", &parent), "C");
  GameObject& sleeper = object("S", &parent);
  sleeper.setActive(false);
  probe(sleeper, "S");  // never awoken: no callbacks at all
  Probe& killer = probe(object("K"), "K");
  Probe& witness = probe(object("W"), "W");
  driver.step();
  // P2 is disabled here and that line is dropped, so its destroy below comes without a disable
  // before it.
  disabled.setEnabled(false);
  journal.take();

  const Ref<GameObject> ref(parent);
  killer.atUpdate = [&](Probe& self) {
    // The step above was the first update of each probe, so a count of 2 means the next step. The
    // witness was created after the killer and updates after it in that same frame.
    if (self.updates != 2) return;
    rt.destroy(parent);
    self.note("destroys P");
  };
  witness.atUpdate = [&](Probe& self) {
    if (self.updates != 2) return;
    EXPECT_TRUE(ref) << "the object lives until the end of the frame";
    EXPECT_TRUE(parent.isDestroying());
    self.note("sees P");
  };
  driver.step();
  EXPECT_EQ(journal.take(), (Lines{"K.destroys P", "W.sees P", "C.disable", "C.destroy",
                                   "P1.disable", "P1.destroy", "P2.destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt.sceneRoots().size(), 2u);
}

TEST_F(LifecycleTest, CopyMadeInAwakeIsAwokenAtOnceWithoutWakingTheRestOfTheBuild) {
  GameObject& original = object("Original");
  probe(original, "T");
  journal.take();
  {
    Runtime::Build build(rt);
    Probe& maker = probe(object("A"), "A");
    // The copy wakes inside instantiate, so its lines come before the note, and A.enable follows
    // only when this action returns. B, still waiting from the build, is not pulled forward.
    maker.atAwake = [&](Probe& self) {
      rt.instantiate(original);
      self.note("made a copy");
    };
    probe(object("B"), "B");
  }
  EXPECT_EQ(journal.take(), (Lines{"A.awake", "T.awake", "T.enable", "A.made a copy", "A.enable",
                                   "B.awake", "B.enable"}));
}

TEST_F(LifecycleTest, ActivationInsideABuildWaitsForItsEnd) {
  GameObject& shelf = object("Shelf");
  shelf.setActive(false);
  Probe& stored = probe(shelf, "S");
  Probe& live = probe(object("Live"), "L");
  live.setEnabled(false);
  journal.take();
  {
    Runtime::Build build(rt);
    probe(object("New"), "N");
    // The changes are held until the build ends and then played in the order of the roots, not of
    // the requests: N was added first but comes last. L was awoken before the build, so it gets
    // only its enable.
    shelf.setActive(true);
    live.setEnabled(true);
    EXPECT_TRUE(journal.lines.empty());
  }
  EXPECT_EQ(journal.take(), (Lines{"S.awake", "S.enable", "L.enable", "N.awake", "N.enable"}));
  EXPECT_TRUE(stored.isActiveAndEnabled());
}

}  // namespace
}  // namespace hy::test
