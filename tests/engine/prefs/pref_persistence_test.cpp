// The save policy: a change reaches the disk within a second, and at every scene load,
// background and clean quit.
#include "engine/prefs/pref_persistence.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"

namespace hy {
namespace {

class PrefPersistenceTest : public ::testing::Test {
 protected:
  PrefPersistenceTest() {
    dir = std::filesystem::path(::testing::TempDir()) /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    scenes.add("A", [](hy::Runtime&) {});
    scenes.add("B", [](hy::Runtime&) {});
  }
  ~PrefPersistenceTest() override { std::filesystem::remove_all(dir); }

  /// What a fresh process would read from disk now.
  int32_t onDisk(std::string_view key) { return PrefStore::open(dir).getInt(key, -1); }

  std::filesystem::path dir;
  BuildList scenes;
};

TEST_F(PrefPersistenceTest, AChangeIsOnDiskASecondAfterItWasMade) {
  PrefStore store = PrefStore::open(dir);
  Runtime runtime(scenes);
  PrefPersistence persistence(runtime, store);
  HeadlessDriver driver(runtime);
  runtime.loadSceneNow(0);
  runtime.time().setTimeScale(0);  // real time counts, even on a frozen screen

  store.setInt("PlayerTotalCash", 250);
  driver.advance(0.9);
  EXPECT_EQ(onDisk("PlayerTotalCash"), -1);
  driver.advance(0.15);
  EXPECT_EQ(onDisk("PlayerTotalCash"), 250);

  // Changes every frame are still written within the second of the first of them.
  for (int i = 1; i <= 70; ++i) {
    store.setInt("PlayerTotalCash", 250 + i);
    driver.step();
  }
  EXPECT_GE(onDisk("PlayerTotalCash"), 250 + 59);
}

TEST_F(PrefPersistenceTest, SavesAtSceneLoadBackgroundAndQuit) {
  PrefStore store = PrefStore::open(dir);
  Runtime runtime(scenes);
  PrefPersistence persistence(runtime, store);
  HeadlessDriver driver(runtime);
  runtime.loadSceneNow(0);

  store.setInt("k", 1);
  runtime.loadScene("B");
  driver.step();
  EXPECT_EQ(onDisk("k"), 1) << "scene load";

  store.setInt("k", 2);
  runtime.setApplicationPaused(true);
  EXPECT_EQ(onDisk("k"), 2) << "background";

  store.setInt("k", 3);
  runtime.quit();
  driver.step();
  EXPECT_EQ(onDisk("k"), 3) << "clean quit";
}

TEST_F(PrefPersistenceTest, GameCodeFindsTheStoreThroughTheRuntime) {
  PrefStore store = PrefStore::inMemory();
  Runtime runtime;
  {
    PrefPersistence persistence(runtime, store);
    EXPECT_EQ(&prefs(runtime), &store);
  }
  EXPECT_NE(&prefs(runtime), &store) << "a stand-in once the policy is gone";
}

}  // namespace
}  // namespace hy
