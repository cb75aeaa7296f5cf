// A run driven one frame at a time, as the desktop loop and the browser's frame callback drive
// it: the frame budget ends it, the back key reaches the game's input, and a trip to the
// background pauses the run and lands the store on disk before the frame loop runs again.
#include "app/game_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "game/core/GameKeys.h"
#include "game/frontend/UIMainMenu.h"

namespace app {
namespace {

class GameAppTest : public ::testing::Test {
 protected:
  GameAppTest() {
    std::filesystem::remove_all(folder);
    options.headless = true;
    options.dataDir = folder.string();
    options.scene = "UIMainMenu";
    // A returning player: the first launch's driving question has been answered.
    options.setPrefs = {{game::keys::kDrivingChoiceShown, 1}};
  }
  ~GameAppTest() override { std::filesystem::remove_all(folder); }

  std::unique_ptr<GameApp> start() {
    int code = -1;
    std::unique_ptr<GameApp> game = GameApp::start(options, &code);
    EXPECT_TRUE(game) << "the run ended before its first frame with " << code;
    return game;
  }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("hy-game-app-" + std::to_string(::getpid()));
  Options options;
};

TEST_F(GameAppTest, FramesRunUntilTheBudgetIsSpentThenTheRunFinishesCleanly) {
  options.frames = 3;
  const std::unique_ptr<GameApp> game = start();
  ASSERT_TRUE(game);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(game->frame(false)) << "frame " << i;
  EXPECT_FALSE(game->frame(false));
  EXPECT_FALSE(game->frame(false)) << "a spent run stays over";
  EXPECT_EQ(game->finish(), kExitOk);
  EXPECT_TRUE(game->runtime().hasQuit());
}

TEST_F(GameAppTest, AQuitByTheGameEndsTheFramesAtOnce) {
  const std::unique_ptr<GameApp> game = start();
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->frame(false));
  game->runtime().quit();
  EXPECT_TRUE(game->frame(false)) << "the quit is carried out in the next frame";
  EXPECT_FALSE(game->frame(false));
  EXPECT_EQ(game->finish(), kExitOk);
}

TEST_F(GameAppTest, TheBackKeyOpensTheMenusExitQuestion) {
  const std::unique_ptr<GameApp> game = start();
  ASSERT_TRUE(game);
  // The menu listens for the key a moment after it opens.
  const int armed = static_cast<int>((game::UIMainMenu::kBackKeyArmDelay + 0.2) * 60);
  for (int i = 0; i < armed; ++i)
    game->frame(false);
  ASSERT_EQ(game->runtime().findObject("ExitPanel"), nullptr);
  game->pressBack();
  for (int i = 0; i < 5; ++i)
    game->frame(false);
  EXPECT_NE(game->runtime().findObject("ExitPanel"), nullptr);
}

TEST_F(GameAppTest, TheBackgroundPausesTheRunAndSavesTheStoreAtOnce) {
  const std::unique_ptr<GameApp> game = start();
  ASSERT_TRUE(game);
  game->frame(false);
  game->store().setInt("PlayerTotalCash", 777);
  game->enterBackground();
  EXPECT_TRUE(game->runtime().applicationPaused());
  // Another reader of the folder sees the value without one more frame: a hidden page may never
  // get one.
  EXPECT_EQ(hy::PrefStore::open(folder).getInt("PlayerTotalCash"), 777);
  game->enterBackground();
  EXPECT_TRUE(game->runtime().applicationPaused()) << "a second hide changes nothing";
  game->enterForeground();
  EXPECT_FALSE(game->runtime().applicationPaused());
  EXPECT_TRUE(game->frame(false));
}

}  // namespace
}  // namespace app
