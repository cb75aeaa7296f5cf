// The two small scene components: the scene switcher and the "LevelUnlocked" writer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "game/core/ManagerScript.h"
#include "game/core/SwitchMyScenes.h"

namespace game {
namespace {

// Covers two components that act through the runtime. The switcher passes a build index to a scene
// load that takes effect after the current frame, and an unknown index only logs a message. The
// writer stores its levelUnlock value under "LevelUnlocked" and saves it when it starts.
TEST(SwitchMyScenesTest, LoadsTheSceneAtTheBuildIndexAfterTheFrame) {
  hy::BuildList scenes;
  for (const char* name : {"Consent", "UIMainMenu", "VehicleSelectionScene"}) {
    // Every scene creates its own switcher, so one can still be found after a load.
    scenes.add(name,
               [](hy::Runtime& rt) { rt.createObject("Switch").addComponent<SwitchMyScenes>(); });
  }
  hy::Runtime runtime(scenes);
  hy::HeadlessDriver driver(runtime);
  runtime.loadSceneNow(0);
  auto* button = runtime.findFirst<SwitchMyScenes>();
  ASSERT_NE(button, nullptr);

  button->LoadScene(2);
  EXPECT_EQ(runtime.activeSceneIndex(), 0) << "not inside the handler";
  driver.step();
  EXPECT_EQ(runtime.activeSceneName(), "VehicleSelectionScene");

  hy::LogCapture log;
  // Looked up again because the earlier pointer belonged to the scene that was unloaded.
  runtime.findFirst<SwitchMyScenes>()->LoadScene(9);
  driver.step();
  EXPECT_EQ(runtime.activeSceneIndex(), 2);
  EXPECT_TRUE(log.contains("Scene index 9 is not in the build list"));
}

TEST(ManagerScriptTest, StoresAndSavesLevelUnlockedWhenItsSceneStarts) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "manager_script_test";
  // Clears leftovers of an earlier run, which could already hold the key.
  std::filesystem::remove_all(dir);
  {
    hy::PrefStore store = hy::PrefStore::open(dir);
    hy::Runtime runtime;
    // Declared after the runtime and the store it uses, so it is destroyed before them.
    hy::PrefPersistence persistence(runtime, store);
    hy::HeadlessDriver driver(runtime);
    runtime.createObject("Manager").addComponent<ManagerScript>().levelUnlock = 7;
    EXPECT_FALSE(store.hasKey("LevelUnlocked")) << "acts when the scene starts";
    driver.step();
    EXPECT_EQ(store.getInt("LevelUnlocked"), 7);
    EXPECT_FALSE(store.dirty()) << "saved at once";
  }
  // The first store has gone out of scope, so this 7 can only come from what was written to the
  // directory.
  EXPECT_EQ(hy::PrefStore::open(dir).getInt("LevelUnlocked"), 7);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
