// What a level sounds like, on the headless sound model: the music across NEXT.
#include <gtest/gtest.h>

#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

using LevelSound = LevelSceneTest;

/// The loudest voice of `clip` heard at the end of the last frame (0: not heard).
float heard(const hy::AudioSystem& audio, const hy::ClipPtr& clip) {
  float loudest = 0;
  for (const hy::AudioVoice& v : audio.voices()) {
    if (v.clip == clip && v.audible()) loudest = std::max(loudest, v.volume * v.gain);
  }
  return loudest;
}

TEST_F(LevelSound, NextGoesStraightToTheNextLevelsMusicAndTheMenuTuneIsNeverHeard) {
  store.setInt("isRateUsDone", 1);
  startLevel(1);
  play();
  driver.advance(4.5);
  ASSERT_FLOAT_EQ(heard(audio, clips().GamePlaySound), 1.0f);
  game::GameConstants::islevelCompleted = true;  // as the spot raises it
  driver.advance(3.0);
  ASSERT_TRUE(shown("NextButton"));

  // NEXT fades to the menu tune as it leaves, and the frame that runs it ends with the next level
  // loaded; from that level's first frame on, its own music takes over.
  tap("NextButton");
  ASSERT_EQ(rt.activeSceneName(), kScene);
  driver.step();
  // Through the mission panel (time held at 0) and the first seconds of play.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    EXPECT_EQ(heard(audio, clips().DefaultMainMenuSound), 0.0f) << "frame " << frame;
    driver.step();
  }
  ASSERT_TRUE(shown("PlayButton"));
  tap("PlayButton");
  for (int frame = 0; frame < 48; ++frame) {
    EXPECT_EQ(heard(audio, clips().DefaultMainMenuSound), 0.0f) << "frame " << frame;
    driver.step();
  }
  EXPECT_FLOAT_EQ(heard(audio, clips().GamePlaySound), 1.0f) << "full 0.8 s after PLAY";
  for (int frame = 0; frame < 60 * 8; ++frame) {
    driver.step();
    ASSERT_FLOAT_EQ(heard(audio, clips().GamePlaySound), 1.0f) << "frame " << frame;
    ASSERT_EQ(heard(audio, clips().DefaultMainMenuSound), 0.0f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace content::test
