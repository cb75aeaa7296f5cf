// Every clip measured with the tests' loudness meter against the level table it was made to, and
// the mix the table is for: music at its level, effects heard alike, the completion moment over
// the music without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/sound_recipes.h"
#include "engine/audio/master_stage.h"
#include "tests/support/loudness_meter.h"

namespace content::sounds {
namespace {

constexpr int kTableRate = 44100;

/// How the table reads a clip: a loop over itself, anything else by its loudest 400 ms.
double measured(const hy::AudioClip& clip, bool loop) {
  const auto& s = clip.samples();
  if (!loop) return test::loudestMomentaryLufs(s, clip.sampleRate(), 2);
  // Twice round, so that the blocks across the seam count as the loop plays them.
  std::vector<int16_t> twice(s);
  twice.insert(twice.end(), s.begin(), s.end());
  return test::measureLoudness(twice, clip.sampleRate(), 2).integratedLufs;
}

TEST(LoudnessTableTest, EveryClipIsMadeToItsLevel) {
  ASSERT_EQ(levelTable().size(), clipNames().size());
  for (size_t i = 0; i < levelTable().size(); ++i) {
    const ClipLevel& line = levelTable()[i];
    SCOPED_TRACE(std::string(line.name));
    EXPECT_EQ(line.name, clipNames()[i]);
    const hy::ClipPtr clip = synthesise(line.name, kTableRate);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(measured(*clip, line.loop), line.lufs, 0.3) << "reached, not held back by its peak";
    const test::Loudness m = test::measureLoudness(clip->samples(), kTableRate, 2);
    EXPECT_LE(m.samplePeakDbfs, line.peakDbfs + 0.01);
    EXPECT_LE(m.truePeakDbtp, line.peakDbfs + 1.2) << "little between the samples";
  }
}

double tableLufs(std::string_view name) {
  for (const ClipLevel& line : levelTable()) {
    if (line.name == name) return line.lufs;
  }
  ADD_FAILURE() << name << " is not in the table";
  return 0;
}

TEST(LoudnessTableTest, TheTableIsTheMixThePlayerHears) {
  // Both music loops at the loudness the look asks for.
  for (const char* music : {"DefaultMainMenuSound", "GamePlaySound"})
    EXPECT_EQ(tableLufs(music), -18) << music;
  // The effects heard on their own are heard alike, the hitch among them, and over the music.
  const std::vector<const char*> effects = {"jointSound",     "parkSound",         "CrashSound",
                                            "CrunchSound",    "SplashSound",       "StartleSound",
                                            "LevelFailSound", "LevelCompleteSound"};
  for (const char* effect : effects) {
    EXPECT_GE(tableLufs(effect), -16) << effect;
    EXPECT_LE(tableLufs(effect), -11) << effect;
  }
  // The engine sits under the music; the clicks are soft.
  EXPECT_LE(tableLufs("EngineIdle"), -18 - 3);
  EXPECT_EQ(tableLufs("EngineIdle"), tableLufs("EngineLoad"));
  for (const char* click : {"ButtonClip", "CrossClip"}) {
    for (const ClipLevel& line : levelTable()) {
      if (!line.loop && line.name.find("Clip") == std::string_view::npos) {
        EXPECT_LT(tableLufs(click), line.lufs) << click << " under " << line.name;
      }
    }
  }
}

/// Adds `clip` at `at` seconds into `mix` (float, stereo).
void addAt(std::vector<float>& mix, const hy::AudioClip& clip, double at) {
  const auto start = static_cast<size_t>(at * kTableRate) * 2;
  const auto& s = clip.samples();
  if (mix.size() < start + s.size()) mix.resize(start + s.size(), 0);
  for (size_t i = 0; i < s.size(); ++i)
    mix[start + i] += static_cast<float>(s[i]);
}

TEST(LoudnessTableTest, TheCompletionMomentStandsOverTheMusicWithoutPassingFullScale) {
  // As the complete panel plays it: the jingle and three stars on the same sample, then the
  // count-up's ticks every 0.1 s, over the play music.
  const hy::ClipPtr music = synthesise("GamePlaySound", kTableRate);
  std::vector<float> mix;
  addAt(mix, *music, 0);
  const double moment = 6.0;
  addAt(mix, *synthesise("LevelCompleteSound", kTableRate), moment);
  const hy::ClipPtr star = synthesise("StarSound", kTableRate);
  for (int i = 0; i < 3; ++i)
    addAt(mix, *star, moment);
  const hy::ClipPtr tick = synthesise("TargetCompleteSound", kTableRate);
  for (int i = 0; i < 20; ++i)
    addAt(mix, *tick, moment + 0.1 * i);
  float top = 0;
  std::vector<int16_t> pcm;
  for (float v : mix) {
    top = std::max(top, std::abs(v));
    pcm.push_back(static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f)));
  }
  EXPECT_LT(top * hy::MasterStage::kHeadroom, 32767.0f)
      << "the sum of every sound fits in 16 bits with the master stage's headroom";
  const double over = test::loudnessBetween(pcm, kTableRate, 2, moment, moment + 0.5) -
                      test::loudnessBetween(pcm, kTableRate, 2, moment - 3, moment);
  RecordProperty("completion_over_music_lu", std::to_string(over));
  EXPECT_GE(over, 6);
  EXPECT_LE(over, 12);
}

}  // namespace
}  // namespace content::sounds
