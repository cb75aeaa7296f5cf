// The whole way a player goes on a first launch, through every scene of the build list: the
// consent question, the menu and its question of how to drive, the tractor shop, the modes, the
// levels and into level 1, then out of the level by its menu button back to the shop.
#include <gtest/gtest.h>

#include "game/core/GameKeys.h"
#include "game/level/UINController.h"
#include "tests/content/scenes/scene_fixture.h"

namespace content::test {
namespace {

class GameFlowTest : public GameSceneTest {
 public:
  static void SetUpTestSuite() { freshStore = true; }
  static void TearDownTestSuite() { freshStore = false; }
};

TEST_F(GameFlowTest, AFirstLaunchReachesLevelOneAndComesBackToTheShop) {
  open("Consent");
  tap("ConsentYesButton");
  driver.advance(7.5);  // the services start, then the menu comes
  ASSERT_EQ(rt.activeSceneName(), "UIMainMenu");

  // The question covers the menu until it is answered; the pick is the run's from OK on.
  driver.advance(0.5);
  ASSERT_TRUE(shown("FirstLaunchPanel"));
  tap("FirstButtonsChoice");
  tap("LeftHandedChoice");
  EXPECT_FALSE(vehicle::DrivingControls::leftHanded) << "a tile only rings the pick";
  tap("FirstLaunchOkButton");
  EXPECT_FALSE(shown("FirstLaunchPanel"));
  EXPECT_EQ(vehicle::DrivingControls::mobileControls, vehicle::MobileControls::Buttons);
  EXPECT_TRUE(vehicle::DrivingControls::leftHanded);
  EXPECT_EQ(store.getInt(game::keys::kDrivingChoiceShown), 1);

  tap("PlayButton");
  ASSERT_EQ(rt.activeSceneName(), "VehicleSelectionScene");
  driver.step();
  tap("SelectButton");
  ASSERT_EQ(rt.activeSceneName(), "ModeSelection");
  EXPECT_EQ(store.getInt("VehicleId", -1), 0);

  driver.step();
  tap("ModeStart0");
  ASSERT_EQ(rt.activeSceneName(), "LevelSelection");
  driver.step();
  tap("Level1");
  driver.advance(3.2);  // the loading screen, then the level
  ASSERT_EQ(rt.activeSceneName(), "1.TractorParking");
  game::UINController* level = game::UINController::instance.get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getLevelNo(), 1);
  EXPECT_EQ(level->getMode(), 0);

  driver.advance(0.6);
  tap("PlayButton");
  tap("PauseButton");
  driver.step();
  tap("PauseMenuButton");
  EXPECT_EQ(rt.activeSceneName(), "VehicleSelectionScene");
  EXPECT_EQ(rt.time().timeScale(), 1.0f);
  // One ad manager and one sound manager came all the way.
  EXPECT_EQ(rt.findAll<game::AdsManager>().size(), 1u);
  EXPECT_EQ(rt.findAll<game::SoundManager>().size(), 1u);
}

}  // namespace
}  // namespace content::test
