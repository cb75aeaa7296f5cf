// Scene loads: the build list, when a load happens, what survives it, and the systems' hooks.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

/// Notes the scene hooks into the journal.
class SceneHooks : public RuntimeSystem {
 public:
  explicit SceneHooks(Journal& journal) : journal_(journal) {}
  void onSceneLoading(Runtime& rt) override {
    // The active name is still that of the scene going down here, and empty before the first load;
    // by the loaded hook it has changed to the new one.
    journal_.add("loading from '" + rt.activeSceneName() + "'");
  }
  void onSceneLoaded(Runtime& rt) override {
    journal_.add("loaded '" + rt.activeSceneName() + "'");
  }

 private:
  Journal& journal_;
};

// The counter is the caller's variable, held by reference, so it must outlive the last frame in
// which this routine is resumed.
Routine tick(int& ticks) {
  for (;;) {
    co_await nextFrame();
    ++ticks;
  }
}

class SceneTest : public ::testing::Test {
 protected:
  // The order of adding gives the indices: Menu 0, Level 1, Boot 2, Later 3. The builders capture
  // the fixture and run only when a scene is loaded, so listing them here creates no objects.
  BuildList scenes() {
    BuildList list;
    for (const char* name : {"Menu", "Level"}) {
      list.add(name, [this, name](Runtime& r) {
        GameObject& root = r.createObject(std::string(name) + "Root");
        root.addComponent<Probe>(journal, name);
        r.createObject("Child", &root).addComponent<Probe>(journal, std::string(name) + "Child");
      });
    }
    // A long-lived manager as the game has them: the first one registers and survives loads,
    // a later one removes itself.
    list.add("Boot", [this](Runtime& r) {
      Probe& manager = r.createObject("Manager").addComponent<Probe>(journal, "Manager");
      // Setting the action after addComponent works because awake waits until the scene has been
      // built. Outside a build the probe would already have been awoken without it.
      manager.atAwake = [this](Probe& self) {
        if (registered) {
          self.runtime().destroy(self.gameObject());
        } else {
          registered = Ref<Probe>(self);
          self.runtime().dontDestroyOnLoad(self.gameObject());
        }
      };
      r.createObject("Next").addComponent<Probe>(journal, "Next");
    });
    // A scene still to be made keeps its place in the order (index 3).
    list.add("Later", nullptr);
    return list;
  }

  // Declared before the runtime, so that this reference and the journal are ready when scenes() is
  // called and are still there while the runtime is torn down.
  Ref<Probe> registered;
  Journal journal;
  LogCapture log;
  Runtime rt{scenes()};
  HeadlessDriver driver{rt};
};

TEST_F(SceneTest, LoadsByNameOrIndexAtTheEndOfTheFrame) {
  EXPECT_EQ(rt.activeSceneName(), "");
  EXPECT_EQ(rt.activeSceneIndex(), -1);
  // loadSceneNow takes effect within the call, whereas loadScene below only records a request that
  // the end of the next step carries out.
  ASSERT_TRUE(rt.loadSceneNow(0));
  EXPECT_EQ(rt.activeSceneName(), "Menu");
  EXPECT_EQ(rt.activeSceneIndex(), 0);
  EXPECT_EQ(journal.take(),
            (Lines{"Menu.awake", "Menu.enable", "MenuChild.awake", "MenuChild.enable"}));

  EXPECT_TRUE(rt.loadScene("Level"));
  EXPECT_TRUE(rt.loadPending());
  EXPECT_EQ(rt.activeSceneName(), "Menu");
  driver.step();
  EXPECT_FALSE(rt.loadPending());
  EXPECT_EQ(rt.activeSceneName(), "Level");
  EXPECT_EQ(rt.activeSceneIndex(), 1);
  ASSERT_EQ(rt.sceneRoots().size(), 1u);
  EXPECT_EQ(rt.sceneRoots()[0]->name(), "LevelRoot");

  // Both requests are accepted, and the second replaces the first: index 1 is dropped and 0 is
  // loaded.
  EXPECT_TRUE(rt.loadScene(1));
  EXPECT_TRUE(rt.loadScene(0));
  driver.step();
  EXPECT_EQ(rt.activeSceneName(), "Menu") << "the last request of a frame wins";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SceneTest, AnUnknownOrUnmadeSceneLogsAnErrorAndChangesNothing) {
  rt.loadSceneNow(0);
  // This valid request stays pending through the refused ones below, and the last step shows that
  // none of them cleared it.
  ASSERT_TRUE(rt.loadScene("Level"));
  struct Ask {
    std::variant<std::string, int> scene;
    std::string named;  // what the error says
  };
  // Names are matched by case, so "menu" is unknown. Index 4 is one past the end and is reported
  // as a number, while 3 exists without a builder and is reported by its name.
  const std::vector<Ask> asks = {{"Nowhere", "'Nowhere'"}, {"menu", "'menu'"},   {-1, "index -1"},
                                 {4, "index 4"},           {"Later", "'Later'"}, {3, "'Later'"}};
  for (const Ask& ask : asks) {
    log.clear();
    const bool accepted = std::holds_alternative<int>(ask.scene)
                              ? rt.loadScene(std::get<int>(ask.scene))
                              : rt.loadScene(std::get<std::string>(ask.scene));
    EXPECT_FALSE(accepted);
    const Lines errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(ask.named), std::string::npos) << errors[0];
  }
  journal.take();
  driver.step();
  EXPECT_EQ(rt.activeSceneName(), "Level") << "the earlier valid request stands";
}

TEST_F(SceneTest, ALoadAskedForInAHandlerWaitsForTheRestOfTheFrame) {
  SceneHooks hooks(journal);
  rt.addSystem(hooks);
  rt.loadSceneNow(0);
  EXPECT_EQ(journal.take(), (Lines{"loading from ''", "Menu.awake", "Menu.enable",
                                   "MenuChild.awake", "MenuChild.enable", "loaded 'Menu'"}));
  GameObject& menu = *rt.sceneRoots()[0];
  Probe& asker = menu.addComponent<Probe>(journal, "Asker");
  Probe& later = rt.createObject("Later").addComponent<Probe>(journal, "Later");
  // This frame uses up the starts, so the next one writes only the two update actions and the
  // load.
  driver.step();
  asker.atUpdate = [&](Probe& self) {
    rt.loadScene("Level");
    self.note("asked");
  };
  later.atUpdate = [&](Probe& self) {
    self.note("sees '" + rt.activeSceneName() + "' with " + rt.sceneRoots()[0]->name());
  };
  journal.take();
  driver.step();
  // The frame finishes in the old scene before the load begins. Children go down before their
  // parent, and on one object all components are disabled before the first is destroyed, as Menu
  // and Asker show. The new scene is awoken only after the old one is gone.
  EXPECT_EQ(journal.take(),
            (Lines{"Asker.asked", "Later.sees 'Menu' with MenuRoot", "loading from 'Menu'",
                   "MenuChild.disable", "MenuChild.destroy", "Menu.disable", "Asker.disable",
                   "Menu.destroy", "Asker.destroy", "Later.disable", "Later.destroy", "Level.awake",
                   "Level.enable", "LevelChild.awake", "LevelChild.enable", "loaded 'Level'"}));
  // The runtime belongs to the fixture and outlives this local, so it must let go of the hooks
  // before they are destroyed.
  rt.removeSystem(hooks);
}

TEST_F(SceneTest, SurvivorsKeepTheirStateAndRoutinesAcrossLoads) {
  rt.loadSceneNow(0);
  GameObject& keeper = rt.createObject("Keeper");
  Probe& kept = keeper.addComponent<Probe>(journal, "Keeper");
  rt.createObject("KeeperChild", &keeper).addComponent<Probe>(journal, "KeeperChild");
  rt.dontDestroyOnLoad(*keeper.child(0));  // a child takes its root along
  EXPECT_TRUE(keeper.survivesLoads());
  int ticks = 0;
  kept.startRoutine(tick(ticks));
  bool called = false;
  kept.invoke("later", 0.5f, [&] { called = true; });
  // Drops the keeper's first awake and enable, so a second awake, a disable or a destroy during
  // the loads would stand out below.
  journal.take();

  rt.loadScene("Level");
  driver.step();
  rt.loadScene("Menu");
  driver.step();
  const Lines lines = journal.take();
  Lines keeperLines;
  for (const std::string& line : lines) {
    if (line.rfind("Keeper", 0) == 0) keeperLines.push_back(line);
  }
  // The prefix matches both Keeper and KeeperChild. Their starts, pending from before the first
  // load, are the only callbacks noted across both loads.
  EXPECT_EQ(keeperLines, (Lines{"Keeper.start", "KeeperChild.start"}));
  // Menu was loaded twice but destroyed once, since the second copy is the scene now active.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Menu.destroy"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Level.destroy"), 1);
  EXPECT_EQ(rt.activeSceneName(), "Menu");
  ASSERT_EQ(rt.persistentRoots().size(), 1u);
  EXPECT_EQ(rt.persistentRoots()[0], &keeper);
  EXPECT_EQ(keeper.childCount(), 1u);
  EXPECT_EQ(kept.updates, 2);
  EXPECT_EQ(ticks, 2);
  // Two frames have passed, so these 30 bring the total to 32, beyond the 30 that the 0.5 second
  // delay takes.
  driver.step(30);
  EXPECT_TRUE(called);
  EXPECT_EQ(rt.findObject("Keeper"), &keeper);
}

TEST_F(SceneTest, AManagerThatSurvivesFromAwakeLeavesTheRestOfTheBuildAwoken) {
  rt.loadSceneNow(2);
  // The manager leaves the scene's roots during its own awake, while the build is still being
  // awoken; Next must not be skipped by that.
  EXPECT_EQ(journal.take(),
            (Lines{"Manager.awake", "Manager.enable", "Next.awake", "Next.enable"}));
  const Ref<Probe> first = registered;
  ASSERT_EQ(rt.persistentRoots().size(), 1u);

  rt.loadScene("Boot");
  // The load comes at the end of the first frame, and the new manager asks for its own destroy
  // only as it is awoken there; the second frame leaves time for that to be carried out.
  driver.step(2);
  const Lines lines = journal.take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Next.awake"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Manager.destroy"), 1) << "the duplicate only";
  EXPECT_EQ(registered, first);
  EXPECT_TRUE(first);
  ASSERT_EQ(rt.persistentRoots().size(), 1u);
  EXPECT_EQ(rt.persistentRoots()[0], &first->gameObject());
  EXPECT_EQ(rt.findAll<Probe>().size(), 2u) << "the first manager and the new Next";
}

TEST_F(SceneTest, ObjectsMadeWhileTheOldSceneGoesDownGoWithIt) {
  rt.loadSceneNow(0);
  Probe& menu = *rt.sceneRoots()[0]->getComponent<Probe>();
  // This runs in the middle of the old scene's teardown. The object it creates must be destroyed
  // in the same load and not end up among the roots of Level.
  menu.atDestroy = [&](Probe&) {
    rt.createObject("Debris").addComponent<Probe>(journal, "Debris");
  };
  rt.loadScene("Level");
  journal.take();
  driver.step();
  const Lines lines = journal.take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Debris.destroy"), 1);
  EXPECT_EQ(rt.findObject("Debris", true), nullptr);
  ASSERT_EQ(rt.sceneRoots().size(), 1u);
  EXPECT_EQ(rt.sceneRoots()[0]->name(), "LevelRoot");
}

}  // namespace
}  // namespace hy::test
