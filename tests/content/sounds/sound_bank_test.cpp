// The synthesised clips: all there, the right lengths, loud enough, never clipping, and loops
// without a click at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/sounds/sound_bank.h"
#include "tests/support/loudness_meter.h"

namespace content::sounds {
namespace {

// Both values are fractions of 32767, so a sample of -32768 reads a hair above 1.
struct Levels {
  float peak = 0;  // of full scale
  float rms = 0;   // of the loudest 50 ms
};

Levels levels(const hy::AudioClip& clip) {
  Levels l;
  const auto& s = clip.samples();
  // Samples are interleaved left and right, so a tenth of the rate in samples is 50 ms of sound:
  // at 44100 Hz, 4410 samples or 2205 frames. A clip shorter than that is measured whole.
  const size_t window = std::min(s.size(), static_cast<size_t>(clip.sampleRate() / 10));
  double sum = 0, loudest = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    l.peak = std::max(l.peak, std::abs(s[i]) / 32767.0f);
    sum += static_cast<double>(s[i]) * s[i];
    // A running sum: the newest square comes in and the one that left the window goes out. The
    // squares are whole numbers small enough for a double to hold their sum exactly, so no
    // rounding error builds up.
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    loudest = std::max(loudest, sum);
  }
  l.rms = static_cast<float>(std::sqrt(loudest / static_cast<double>(window)) / 32767.0);
  return l;
}

/// The jump from the last frame back to the first, against the largest step within 10 ms on
/// either side of the loop point, per side: a click at the seam stands out from both.
struct Seam {
  int jump = 0;
  int largestStep = 0;
};

Seam seam(const hy::AudioClip& clip) {
  const auto& s = clip.samples();
  // Two samples, left and right, make one frame.
  const size_t frames = s.size() / 2;
  // At 44100 Hz this is 441 frames. The clip must hold at least that many, or the index counted
  // back from the end would wrap below zero; the shortest loops in the table last half a second.
  const size_t window = static_cast<size_t>(clip.sampleRate() / 100);
  Seam out;
  for (size_t side = 0; side < 2; ++side) {
    auto at = [&](size_t frame) { return static_cast<int>(s[2 * frame + side]); };
    for (size_t f = 1; f < window; ++f) {
      // The steps near the start and near the end are both taken, so the seam is judged by how
      // fast the wave moves around it. Each field keeps the larger value of the two sides.
      out.largestStep = std::max(out.largestStep, std::abs(at(f) - at(f - 1)));
      out.largestStep = std::max(out.largestStep, std::abs(at(frames - f) - at(frames - f - 1)));
    }
    out.jump = std::max(out.jump, std::abs(at(0) - at(frames - 1)));
  }
  return out;
}

struct Expected {
  std::string name;
  float minSeconds, maxSeconds;
  bool effect;
  bool loops;
};

// The order must be that of clipNames(), which is compared entry by entry. TargetCompleteSound
// stays just under 0.1 s, the spacing of the count-up's ticks, so that one ends before the next
// begins.
const std::vector<Expected> kClips = {
    {"ButtonClip", 0.03f, 0.06f, true, false},
    {"CrossClip", 0.03f, 0.06f, true, false},
    {"TargetCompleteSound", 0.03f, 0.0999f, true, false},
    {"LevelCompleteSound", 1.5f, 2.5f, true, false},
    {"LevelFailSound", 1.0f, 2.5f, true, false},
    {"DefaultMainMenuSound", 12.0f, 20.0f, false, true},
    {"GamePlaySound", 12.0f, 20.0f, false, true},
    {"jointSound", 0.1f, 0.6f, true, false},
    {"parkSound", 0.3f, 1.2f, true, false},
    {"StarSound", 0.2f, 0.6f, true, false},
    {"EngineIdle", 0.5f, 2.0f, false, true},
    {"EngineLoad", 0.5f, 2.0f, false, true},
    {"ReverseBeep", 0.5f, 2.0f, false, true},
    {"CrashSound", 0.1f, 0.5f, true, false},
    {"CrunchSound", 0.1f, 0.5f, true, false},
    {"SplashSound", 0.5f, 1.2f, true, false},
    {"StartleSound", 0.3f, 0.8f, true, false},
};

TEST(SoundBankTest, EveryClipHasItsLengthAndLevels) {
  // Stops here if the counts differ, because the loop indexes both lists together.
  ASSERT_EQ(clipNames().size(), kClips.size());
  for (size_t i = 0; i < kClips.size(); ++i) {
    const Expected& e = kClips[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(clipNames()[i], e.name);
    const hy::ClipPtr c = clip(e.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), e.name);
    EXPECT_EQ(c->sampleRate(), preparedRate());
    EXPECT_GE(c->lengthSeconds(), e.minSeconds);
    EXPECT_LE(c->lengthSeconds(), e.maxSeconds);
    const Levels l = levels(*c);
    // How loud each is, the loudness table decides (loudness_table_test.cpp).
    EXPECT_LE(l.peak, 0.72f) << "below full scale";
    EXPECT_GE(l.peak, 0.1f) << "not silent";
    if (e.loops) {
      const Seam s = seam(*c);
      // With a largest step of 500 the jump may reach 1016. The extra 16 lets a nearly flat seam
      // pass, where the steps around it are close to zero.
      EXPECT_LE(s.jump, 2 * s.largestStep + 16) << "no click where the loop starts over";
    }
  }
}

/// Zero crossings per second of the left side: a rough pitch.
float crossingsPerSecond(const hy::AudioClip& clip) {
  int crossings = 0;
  const auto& s = clip.samples();
  // Even indices are the left side, and zero counts as positive. A wave crosses twice a cycle, so
  // a 440 Hz tone gives about 880.
  for (size_t i = 2; i < s.size(); i += 2)
    crossings += (s[i] >= 0) != (s[i - 2] >= 0);
  return static_cast<float>(crossings) / clip.lengthSeconds();
}

TEST(SoundBankTest, CloseClickIsLowerThanTheButtonClick) {
  // The close click must cross at less than two thirds of the button's rate: at 1000 a second, the
  // button click needs more than 1500.
  EXPECT_LT(crossingsPerSecond(*clip("CrossClip")) * 1.5f, crossingsPerSecond(*clip("ButtonClip")));
}

TEST(SoundBankTest, MusicIsQuieterThanEffects) {
  // Each effect heard on its own stands over the music; the star plays three at once, and the
  // clicks are soft by design.
  double music = -INFINITY;
  for (const char* loop : {"DefaultMainMenuSound", "GamePlaySound"}) {
    const auto& s = clip(loop)->samples();
    // Keeps the louder of the two loops, so the effects have to stand over both.
    music = std::max(music, test::measureLoudness(s, preparedRate(), 2).integratedLufs);
  }
  for (const char* effect : {"LevelCompleteSound", "LevelFailSound", "jointSound", "parkSound"}) {
    // Music is measured over its whole length, an effect by its loudest moment. With music at -18
    // LUFS, an effect has to be above -15.
    EXPECT_LT(music + 3, test::loudestMomentaryLufs(clip(effect)->samples(), preparedRate(), 2))
        << effect;
  }
}

TEST(SoundBankTest, CatalogueHoldsTheBanksClips) {
  const auto c = catalogue();
  ASSERT_NE(c, nullptr);
  const std::vector<std::pair<hy::ClipPtr, const char*>> fields = {
      {c->ButtonClip, "ButtonClip"},
      {c->CrossClip, "CrossClip"},
      {c->TargetCompleteSound, "TargetCompleteSound"},
      {c->LevelCompleteSound, "LevelCompleteSound"},
      {c->LevelFailSound, "LevelFailSound"},
      {c->DefaultMainMenuSound, "DefaultMainMenuSound"},
      {c->GamePlaySound, "GamePlaySound"},
      {c->jointSound, "jointSound"},
      {c->parkSound, "parkSound"},
      {c->StarSound, "StarSound"}};
  // This compares pointers, not samples: the catalogue must hold the very clip the bank hands out,
  // and the bank must hand out the same one each time.
  for (const auto& [field, name] : fields)
    EXPECT_EQ(field, clip(name)) << name;
  EXPECT_EQ(engineIdle(), clip("EngineIdle"));
  EXPECT_NE(engineIdle(), engineLoad());
  EXPECT_EQ(reverseBeep(), clip("ReverseBeep"));
  // An unknown name gives null and not a substitute sound.
  EXPECT_EQ(clip("NoSuchClip"), nullptr);
}

TEST(SoundBankTest, ClipsAreMadeAtTheDeviceRate) {
  const hy::ClipPtr at48 = synthesise("TargetCompleteSound", 48000);
  const hy::ClipPtr at44 = synthesise("TargetCompleteSound", 44100);
  EXPECT_EQ(at48->sampleRate(), 48000);
  // The rate may change the number of frames but not the duration: 0.08 s is 3840 frames at 48000
  // Hz and 3528 at 44100 Hz.
  EXPECT_NEAR(at48->lengthSeconds(), at44->lengthSeconds(), 1e-3);
  EXPECT_EQ(synthesise("NoSuchClip", 44100), nullptr);
}

}  // namespace
}  // namespace content::sounds
