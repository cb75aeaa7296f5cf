// The process-wide statics: initial values, the unlock-key table, and life across scene loads.
#include "game/core/GameConstants.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"

namespace game {
namespace {

// Checks static values that belong to the process and not to a scene or runtime. Because one
// test's writes would otherwise reach the next, the fixture resets them both before and after each
// test. The tests then read the reset values, look up unlock keys by mode, and carry changed
// values through a scene load.
class GameConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override { GameConstants::ResetToInitialValues(); }
  void TearDown() override { GameConstants::ResetToInitialValues(); }
};

// SetUp has just run, so these are the values that ResetToInitialValues() leaves behind.
TEST_F(GameConstantsTest, StartsWithTheDocumentedValues) {
  EXPECT_FALSE(GameConstants::isButtonsConrtol);
  EXPECT_TRUE(GameConstants::isSteeringConrtol);
  EXPECT_FALSE(GameConstants::isAccelerometerConrtol);
  EXPECT_TRUE(GameConstants::isMusicOn);
  EXPECT_FALSE(GameConstants::isGamePaused);
  EXPECT_FALSE(GameConstants::islevelCompleted);
  EXPECT_FALSE(GameConstants::isLevelFailed);
  EXPECT_FALSE(GameConstants::isFromGamePlay);
  EXPECT_EQ(GameConstants::CASH_PREF, "PlayerTotalCash");
  EXPECT_EQ(GameConstants::currentLevel, 1);
  EXPECT_EQ(GameConstants::currentVehicle, 0);
  EXPECT_EQ(GameConstants::AdCOunter, 0);
  EXPECT_EQ(GameConstants::RATE_US_LINK,
            "https://hitchyard.example/store/details?id=org.hitchyard.game&hl=en");
  EXPECT_EQ(GameConstants::MORE_APPS_URL, "https://hitchyard.example/more-games");
  EXPECT_EQ(GameConstants::POLICY_LINK, "https://hitchyard.example/privacy");
}

// Modes count from 0 but the key names count from 1, so mode 3 gives "unlockedLevelsMode4". The
// modes just outside the range, -1 and 4, give null, which a caller has to check before
// dereferencing.
TEST_F(GameConstantsTest, UnlockKeysCountModesFromOne) {
  const struct {
    int mode;
    const char* key;
  } cases[] = {{0, "unlockedLevelsMode1"},
               {1, "unlockedLevelsMode2"},
               {2, "unlockedLevelsMode3"},
               {3, "unlockedLevelsMode4"}};
  for (const auto& c : cases) {
    const std::string* key = GameConstants::UnlockLevelsPrefForMode(c.mode);
    ASSERT_NE(key, nullptr) << c.mode;
    EXPECT_EQ(*key, c.key);
  }
  EXPECT_EQ(GameConstants::UnlockLevelsPrefForMode(-1), nullptr);
  EXPECT_EQ(GameConstants::UnlockLevelsPrefForMode(4), nullptr);
}

TEST_F(GameConstantsTest, FlagsOutliveSceneLoadsUntilCleared) {
  hy::BuildList scenes;
  scenes.add("A", [](hy::Runtime&) {});
  scenes.add("B", [](hy::Runtime&) {});
  hy::Runtime runtime(scenes);
  hy::HeadlessDriver driver(runtime);
  runtime.loadSceneNow(0);
  // Both differ from their initial values, false and 1, so a reset during the load would show.
  GameConstants::isLevelFailed = true;
  GameConstants::currentLevel = 4;
  runtime.loadScene("B");
  driver.step(2);
  // Confirms that the scene really changed, without which the two checks below would pass
  // trivially.
  EXPECT_EQ(runtime.activeSceneName(), "B");
  EXPECT_TRUE(GameConstants::isLevelFailed);
  EXPECT_EQ(GameConstants::currentLevel, 4);
}

}  // namespace
}  // namespace game
