// Objects and components created or destroyed while the runtime walks the scene.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

using WalkTest = RuntimeTest;

// The coroutine keeps just a reference to the probe and never ends by itself, so it must not be
// resumed once its owner is gone.
Routine tickEveryFrame(Probe& owner) {
  for (;;) {
    co_await nextFrame();
    owner.note("tick");
  }
}

TEST_F(WalkTest, ObjectCreatedDuringUpdateWaitsForTheNextFrame) {
  rt.time().setTimeScale(0);  // no fixed steps: updates only
  Probe& maker = probe(object("Maker"), "M");
  maker.atUpdate = [&](Probe& self) {
    // The count already includes the running update, so this acts in the first one only.
    if (self.updates != 1) return;
    probe(object("Made"), "N").traceFrames = true;
    // Adds to the very object being updated, so the new component must not join the walk under
    // way. Awake and enable still run at once.
    probe(self.gameObject(), "Extra").traceFrames = true;
  };
  journal.take();
  driver.step();
  EXPECT_EQ(journal.take(),
            (Lines{"M.start", "N.awake", "N.enable", "Extra.awake", "Extra.enable"}));
  driver.step();
  EXPECT_EQ(journal.take(), (Lines{"N.start", "Extra.start", "N.update", "Extra.update"}));
}

TEST_F(WalkTest, WhatIsDestroyedDuringAWalkIsSkippedForTheRestOfIt) {
  rt.time().setTimeScale(0);  // no fixed steps: updates only
  Probe& killer = probe(object("Killer"), "K");
  GameObject& victim = object("Victim");
  probe(victim, "V").traceFrames = true;
  Probe& child = probe(object("Child", &victim), "Vc");
  child.traceFrames = true;
  GameObject& other = object("Other");
  probe(other, "Kept").traceFrames = true;
  Probe& removed = probe(other, "Removed");
  removed.traceFrames = true;
  child.startRoutine(tickEveryFrame(child));
  killer.atUpdate = [&](Probe& self) {
    // The first frame lets everything start and the routine reach its wait; the second has a tick
    // and a zero-delay call due, and neither may run on the destroyed child.
    if (self.updates != 2) return;
    child.invoke("late", 0, [&] { child.note("late call"); });
    rt.destroy(victim);
    rt.destroy(removed);
  };
  driver.step();
  journal.take();

  driver.step();
  // Kept still updates before the first teardown line, so destroying takes effect after the update
  // walk, in the order asked, with children ahead of their parent.
  EXPECT_EQ(journal.take(), (Lines{"Kept.update", "Vc.disable", "Vc.destroy", "V.disable",
                                   "V.destroy", "Removed.disable", "Removed.destroy"}));
  EXPECT_EQ(other.getComponents<Probe>().size(), 1u);
  driver.step();
  EXPECT_EQ(journal.take(), (Lines{"Kept.update"}));
}

TEST_F(WalkTest, DestroyingTwiceOrWithAParentCallsBackOnceChildrenFirst) {
  using Destroys = std::function<void(GameObject & parent, GameObject & child)>;
  const std::vector<std::pair<const char*, Destroys>> cases = {
      {"parent then child",
       [&](GameObject& p, GameObject& c) {
         rt.destroy(p);
         rt.destroy(c);
       }},
      {"child then parent",
       [&](GameObject& p, GameObject& c) {
         rt.destroy(c);
         rt.destroy(p);
       }},
      {"parent twice",
       [&](GameObject& p, GameObject&) {
         rt.destroy(p);
         rt.destroy(p);
       }},
  };
  for (const auto& [what, destroys] : cases) {
    GameObject& parent = object("P");
    probe(parent, "P");
    GameObject& child = object("C", &parent);
    probe(child, "C");
    journal.take();
    destroys(parent, child);
    // The callbacks come during this step, after both destroy calls, which is why the order of
    // those calls does not show in the journal.
    driver.step();
    EXPECT_EQ(journal.take(), (Lines{"C.disable", "C.destroy", "P.disable", "P.destroy"})) << what;
    EXPECT_TRUE(rt.sceneRoots().empty()) << what;
  }
}

TEST_F(WalkTest, ObjectsCreatedInOnDestroy) {
  rt.time().setTimeScale(0);
  Probe& dying = probe(object("Dying"), "D");
  dying.atDestroy = [&](Probe& self) {
    probe(object("Spawned"), "S").traceFrames = true;
    probe(object("Orphan", &self.gameObject()), "O");  // goes down with its parent
  };
  rt.destroy(dying.gameObject());
  // Drops the setup lines. D.disable still shows up after the next step, so destroy() itself
  // called nothing back.
  journal.take();
  driver.step();
  // There is no line from O at all: a child made under a dying parent is never awakened, so it has
  // nothing to disable either.
  EXPECT_EQ(journal.take(), (Lines{"D.disable", "D.destroy", "S.awake", "S.enable"}));
  driver.step();
  EXPECT_EQ(journal.take(), (Lines{"S.start", "S.update"}));
  EXPECT_NE(rt.findObject("Spawned"), nullptr);
  EXPECT_EQ(rt.findObject("Orphan", true), nullptr);
  EXPECT_EQ(rt.sceneRoots().size(), 1u);
}

}  // namespace
}  // namespace hy::test
