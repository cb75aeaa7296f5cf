// The whole life of objects in one journal: a scene built and started, deactivated, reactivated,
// destroyed, replaced by a load, and a keeper that survives loads, with changes made from inside
// the callbacks. Any change to the order of callbacks shows here first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

/// Notes the callback and the state the component is in while it runs: "R.awake@awake".
void noteStates(Probe& p) {
  auto withState = [](const char* what) {
    return [what](Probe& self) {
      self.note(std::string(what) + "@" + lifeStateName(self.lifeState()));
    };
  };
  p.atAwake = withState("in awake");
  p.atEnable = withState("in enable");
  p.atDisable = withState("in disable");
  p.atDestroy = withState("in destroy");
}

class JournalTest : public ::testing::Test {
 protected:
  BuildList scenes() {
    BuildList list;
    list.add("Yard", [this](Runtime& r) {
      GameObject& root = r.createObject("Root");
      Probe& rootProbe = root.addComponent<Probe>(journal, "R");
      // Made inside awake and wired after it is added: awoken after this round, wired.
      rootProbe.atAwake = [this](Probe& self) {
        Probe& made = self.runtime().createObject("Made").addComponent<Probe>(journal, "M");
        made.atAwake = [](Probe& m) { m.note("wired"); };
        self.note("made M");
      };
      r.createObject("Kid", &root).addComponent<Probe>(journal, "K");
      // The keeper moves itself into the area that survives loads from its own awake.
      Probe& keeper = r.createObject("Keeper").addComponent<Probe>(journal, "P");
      keeper.atAwake = [](Probe& self) { self.runtime().dontDestroyOnLoad(self.gameObject()); };
    });
    list.add("Shed", [this](Runtime& r) {
      Probe& shed = r.createObject("Shed").addComponent<Probe>(journal, "S");
      // Made while the scene is torn down: it belongs to the old scene and goes with it.
      shed.atDestroy = [this](Probe& self) {
        self.runtime().createObject("Late").addComponent<Probe>(journal, "L");
      };
    });
    list.add("Empty", [](Runtime&) {});
    return list;
  }

  // The journal and the capture outlive the runtime, whose teardown still writes to both.
  Journal journal;
  LogCapture log;
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(scenes());
  Runtime& rt = *runtime;
  HeadlessDriver driver{rt};
};

TEST_F(JournalTest, TheOrderOfEveryCallbackThroughCreateActivateDestroyAndLoads) {
  struct Step {
    const char* what;
    std::function<void()> act;
    Lines expected;
  };
  auto find = [&](const char* name) { return rt.findObject(name, true); };
  const Step steps[] = {
      {"the scene's build wakes in hierarchy order; what awake made, in the next round",
       [&] { rt.loadSceneNow(0); },
       {"R.awake", "R.made M", "R.enable", "K.awake", "K.enable", "P.awake", "P.enable", "M.awake",
        "M.wired", "M.enable"}},
      {"start in the next frame, in the order enabled",
       [&] { driver.step(); },
       {"R.start", "K.start", "P.start", "M.start"}},
      {"deactivation disables parent first",
       [&] { find("Root")->setActive(false); },
       {"R.disable", "K.disable"}},
      {"reactivation enables again, without awake or start",
       [&] {
         find("Root")->setActive(true);
         driver.step();
       },
       {"R.enable", "K.enable"}},
      {"a component disabled from another's onDisable is disabled once",
       [&] {
         Probe* kid = find("Kid")->getComponent<Probe>();
         find("Root")->getComponent<Probe>()->atDisable = [kid](Probe&) { kid->setEnabled(false); };
         find("Root")->setActive(false);
         find("Root")->setActive(true);
       },
       {"R.disable", "K.disable", "R.enable"}},
      {"destroy waits for the end of the frame, then children first",
       [&] {
         find("Kid")->getComponent<Probe>()->setEnabled(true);
         journal.take();
         rt.destroy(*find("Root"));
         journal.add("asked");
         driver.step();
       },
       {"asked", "K.disable", "K.destroy", "R.disable", "R.destroy"}},
      {"a load tears the old scene down, the keeper lives on untouched",
       [&] {
         rt.loadScene("Shed");
         driver.step();
       },
       {"M.disable", "M.destroy", "S.awake", "S.enable"}},
      {"what a destroy callback makes during a load goes with the old scene",
       [&] {
         driver.step();
         rt.loadScene("Empty");
         driver.step();
       },
       {"S.start", "S.disable", "S.destroy", "L.awake", "L.enable", "L.disable", "L.destroy"}},
      {"the keeper is torn down last, with the runtime's end",
       [&] {
         ASSERT_TRUE(find("Keeper")->getComponent<Probe>()->isActiveAndEnabled());
         runtime.reset();
       },
       {"P.disable", "P.destroy"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(journal.take(), step.expected) << step.what;
  }
}

TEST_F(JournalTest, AwakeRunsWhenTheOutermostBuildEndsOrOutsideAnyBuildAtOnce) {
  GameObject& shed = rt.createObject("Shed");
  shed.setActive(false);
  shed.addComponent<Probe>(journal, "S");
  Probe& free = rt.createObject("Free").addComponent<Probe>(journal, "F");
  free.atAwake = [](Probe& self) { self.note("wired"); };  // set too late: it has woken
  journal.add("F added");
  {
    Runtime::Build build(rt);
    Probe& built = rt.createObject("Built").addComponent<Probe>(journal, "B");
    built.atAwake = [](Probe& self) { self.note("wired"); };
    shed.setActive(true);  // activated inside the build: woken with it
    {
      Runtime::Build inner(rt);
      rt.createObject("Inner").addComponent<Probe>(journal, "I");
    }
    journal.add("inner build ended");
    // A copy is a build of its own; inside this one it waits for this one's end too.
    rt.instantiate(built.gameObject()).getComponent<Probe>()->label = "C";
    journal.add("copied");
  }
  journal.add("build ended");
  shed.setActive(false);
  shed.setActive(true);  // outside any build again: at once
  EXPECT_EQ(journal.take(),
            (Lines{"F.awake", "F.enable", "F added", "inner build ended", "copied", "S.awake",
                   "S.enable", "B.awake", "B.wired", "B.enable", "I.awake", "I.enable", "C.awake",
                   "C.wired", "C.enable", "build ended", "S.disable", "S.enable"}));
}

TEST_F(JournalTest, EachCallbackRunsInTheStateItsStepEntered) {
  GameObject& o = rt.createObject("O");
  o.setActive(false);
  Probe& p = o.addComponent<Probe>(journal, "Q");
  noteStates(p);
  EXPECT_EQ(p.lifeState(), LifeState::Created);
  o.setActive(true);
  driver.step();
  EXPECT_TRUE(p.started());
  p.setEnabled(false);
  EXPECT_EQ(p.lifeState(), LifeState::Disabled);
  p.setEnabled(true);
  rt.destroy(o);
  EXPECT_EQ(p.lifeState(), LifeState::Enabled) << "until the end of the frame";
  EXPECT_EQ(o.life(), ObjectLife::Destroying);
  rt.destroy(o);  // asked again in the same frame: still one teardown
  driver.step();
  EXPECT_EQ(journal.take(),
            (Lines{"Q.awake", "Q.in awake@awake", "Q.enable", "Q.in enable@enabled", "Q.start",
                   "Q.disable", "Q.in disable@disabled", "Q.enable", "Q.in enable@enabled",
                   "Q.disable", "Q.in disable@disabled", "Q.destroy", "Q.in destroy@destroying"}));
}

TEST_F(JournalTest, TheStepsAComponentCanTakeAreTheTableInTheHeader) {
  using S = LifeState;
  struct Expected {
    S from, to;
    const char* callback;
  };
  const Expected expected[] = {
      {S::Created, S::Awake, "awake"},          {S::Awake, S::Enabled, "onEnable"},
      {S::Disabled, S::Enabled, "onEnable"},    {S::Enabled, S::Disabled, "onDisable"},
      {S::Created, S::Destroyed, nullptr},      {S::Awake, S::Destroyed, "onDestroy"},
      {S::Disabled, S::Destroyed, "onDestroy"},
  };
  ASSERT_EQ(std::size(kLifeTransitions), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const LifeTransition& t = kLifeTransitions[i];
    EXPECT_EQ(t.from, expected[i].from) << i;
    EXPECT_EQ(t.to, expected[i].to) << i;
    EXPECT_EQ(std::string(t.callback ? t.callback : "-"),
              std::string(expected[i].callback ? expected[i].callback : "-"))
        << i;
  }
}

}  // namespace
}  // namespace hy::test
