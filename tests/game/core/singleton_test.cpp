// The find-or-create singleton base.
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "game/core/LevelsData.h"

namespace game {
namespace {

// Tests Instance(), which returns the component found in the scene or creates one that survives
// scene loads. After the instance is destroyed or the application quits, it returns null with a
// warning until the statics are reset. That state is kept per type, so this empty class serves as
// a second singleton beside LevelsData.
class Radio : public Singleton<Radio> {};

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    scenes.add("A", [](hy::Runtime&) {});
    scenes.add("B", [](hy::Runtime&) {});
  }
  // The statics outlive each test's runtime, so a remembered destruction would make the next test
  // get null.
  void SetUp() override {
    LevelsData::ResetStatics();
    Radio::ResetStatics();
  }
  // Runs after the test body's local runtime is gone, so it also clears what that teardown left in
  // the statics.
  void TearDown() override {
    LevelsData::ResetStatics();
    Radio::ResetStatics();
  }

  hy::BuildList scenes;
};

TEST_F(SingletonTest, CreatesOneSurvivingInstanceOnDemand) {
  hy::Runtime runtime(scenes);
  hy::HeadlessDriver driver(runtime);
  runtime.loadSceneNow(0);

  LevelsData* first = LevelsData::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "LevelsData (Singleton)");
  EXPECT_TRUE(first->gameObject().survivesLoads());
  EXPECT_EQ(LevelsData::Instance(), first);

  runtime.loadScene("B");
  driver.step(2);
  // The same pointer and a count of one show that the load neither destroyed the instance nor led
  // to a second.
  EXPECT_EQ(LevelsData::Instance(), first);
  EXPECT_EQ(runtime.findAll<LevelsData>().size(), 1u);
}

TEST_F(SingletonTest, FindsTheOneInTheScene) {
  hy::Runtime runtime(scenes);
  hy::GameObject& inactive = runtime.createObject("Inactive");
  inactive.addComponent<LevelsData>();
  // Created first but inactive, so the search has to pass over it and return the placed one.
  inactive.setActive(false);
  LevelsData& placed = runtime.createObject("Placed").addComponent<LevelsData>();
  EXPECT_EQ(LevelsData::Instance(), &placed);
  EXPECT_EQ(runtime.findObject("LevelsData (Singleton)"), nullptr);
}

TEST_F(SingletonTest, ReturnsNullWithAWarningOnceOneWasDestroyed) {
  hy::Runtime runtime(scenes);
  hy::HeadlessDriver driver(runtime);
  runtime.loadSceneNow(0);
  runtime.createObject("Levels").addComponent<LevelsData>();
  // A successful lookup beforehand ties the later null to the unload.
  ASSERT_NE(LevelsData::Instance(), nullptr);
  runtime.loadScene("B");  // unloading the scene destroys it
  driver.step();

  hy::LogCapture log;
  EXPECT_EQ(LevelsData::Instance(), nullptr);
  // Comparing the whole list also proves that the call warned exactly once.
  EXPECT_EQ(log.texts(hy::LogLevel::Warning),
            std::vector<std::string>{
                "[Singleton] Instance 'LevelsData' already destroyed. Returning null."});
  EXPECT_EQ(runtime.findObject("LevelsData (Singleton)"), nullptr) << "nothing resurrected";
  EXPECT_NE(Radio::Instance(), nullptr) << "each type has its own statics";
}

TEST_F(SingletonTest, ReturnsNullAfterTheApplicationQuits) {
  hy::Runtime runtime(scenes);
  hy::HeadlessDriver driver(runtime);
  ASSERT_NE(Radio::Instance(), nullptr);
  runtime.quit();
  // The quit is requested above and carried out in this frame.
  driver.step();
  hy::LogCapture log;
  EXPECT_EQ(Radio::Instance(), nullptr);
  EXPECT_TRUE(log.contains("[Singleton] Instance 'Radio' already destroyed. Returning null."));
}

}  // namespace
}  // namespace game
