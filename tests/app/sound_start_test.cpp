// The sounds at the start of a run: without threads the first frame waits for no clip and the
// frames after it make them all, the menu music first; the sound cache is kept only by a build
// with threads and without --no-sound-cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "content/sounds/sound_bank.h"
#include "game/core/GameKeys.h"

namespace app {
namespace {

class SoundStartTest : public ::testing::Test {
 protected:
  SoundStartTest() {
    std::filesystem::remove_all(folder);
    options.dataDir = folder.string();
  }
  ~SoundStartTest() override {
    content::sounds::prepare(content::sounds::kDefaultSampleRate, {},
                             content::sounds::defaultMaking());
    std::filesystem::remove_all(folder);
  }

  /// The bank's clips whose samples are made.
  static std::vector<std::string> made() {
    std::vector<std::string> names;
    for (const std::string& name : content::sounds::clipNames()) {
      if (content::sounds::clip(name)->loaded()) names.push_back(name);
    }
    return names;
  }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("hy-sound-start-" + std::to_string(::getpid()));
  Options options;
};

TEST_F(SoundStartTest, WithoutThreadsTheFirstFrameWaitsForNoClipAndTheNextOnesMakeThemAll) {
  if (HITCHYARD_THREADS) GTEST_SKIP() << "with threads every clip is made before the first frame";
  // A window and speakers: only a run with speakers makes its clips ahead (each test has a
  // process of its own, so the drivers chosen here stay with it).
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  options.windowWidth = 320;
  options.windowHeight = 240;
  int code = -1;
  const std::unique_ptr<GameApp> game = GameApp::start(options, &code);
  ASSERT_TRUE(game) << code;
  EXPECT_EQ(made(), std::vector<std::string>{});
  ASSERT_TRUE(game->frame(false));
  EXPECT_EQ(made(), std::vector<std::string>{}) << "the first frame is drawn at once";
  ASSERT_TRUE(game->frame(false));
  EXPECT_EQ(made(), std::vector<std::string>{"DefaultMainMenuSound"})
      << "the consent screen leads to the menu: its music first, alone (it takes a frame)";
  // Each frame makes one clip at least.
  const size_t clips = content::sounds::clipNames().size();
  for (size_t i = 0; i < clips && made().size() < clips; ++i)
    ASSERT_TRUE(game->frame(false));
  EXPECT_EQ(made().size(), clips);
  EXPECT_EQ(game->finish(), kExitOk);
  EXPECT_FALSE(std::filesystem::exists(folder / "sounds.cache"));
}

TEST_F(SoundStartTest, TheCacheIsKeptOnlyWithThreadsAndWithoutNoSoundCache) {
  options.headless = true;
  options.frames = 1;
  for (const bool soundCache : {false, true}) {
    SCOPED_TRACE(soundCache ? "the cache asked for" : "--no-sound-cache");
    std::filesystem::remove_all(folder);
    // A bank not yet made, as a new process has: a start at the rate it was made at already
    // would make nothing.
    content::sounds::prepare(content::sounds::kDefaultSampleRate / 2, {},
                             content::sounds::Making::OnDemand);
    options.soundCache = soundCache;
    int code = -1;
    const std::unique_ptr<GameApp> game = GameApp::start(options, &code);
    ASSERT_TRUE(game) << code;
    while (game->frame(false)) {
    }
    EXPECT_EQ(game->finish(), kExitOk);
    EXPECT_EQ(std::filesystem::exists(folder / "sounds.cache"), HITCHYARD_THREADS && soundCache);
  }
}

}  // namespace
}  // namespace app
