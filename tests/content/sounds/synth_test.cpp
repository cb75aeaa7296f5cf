// The synthesiser's building blocks: a clean oscillator, loops that wrap, and loudness.
#include "content/sounds/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace content::sounds {
namespace {

constexpr int kRate = 8000;
const Timbre kPlain{{1}, 0, 1e9f, 0};

TEST(SynthTest, ANoteIsACleanSineAtItsPitch) {
  Track t(kRate, 0.5);
  t.note(0, 0.5, 441, 0.8f, kPlain);
  const hy::ClipPtr c = t.toClip("tone");
  const float centre = std::sqrt(0.5f);  // equal-power pan
  int worst = 0;
  for (size_t i = 0; i < c->frames(); ++i) {
    const double expected =
        0.8 * centre * std::sin(2 * std::numbers::pi * 441.0 * static_cast<double>(i) / kRate);
    worst = std::max(
        worst, std::abs(c->samples()[2 * i] - static_cast<int>(std::lround(expected * 32767))));
    ASSERT_EQ(c->samples()[2 * i], c->samples()[2 * i + 1]) << "centred";
  }
  EXPECT_LE(worst, 3) << "in 16-bit steps";
}

TEST(SynthTest, WrappingTrackFoldsTheTailOntoItsStart) {
  for (bool wrap : {false, true}) {
    Track t(kRate, 1.0, wrap);
    t.note(0.9, 0.2, 500, 0.5f, kPlain);
    const hy::ClipPtr c = t.toClip("loop");
    int early = 0;
    for (size_t i = 0; i < static_cast<size_t>(kRate / 20); ++i)
      early = std::max(early, std::abs(static_cast<int>(c->samples()[2 * i])));
    EXPECT_EQ(early > 1000, wrap);
  }
}

TEST(SynthTest, LevelReachesTheLoudnessUnlessThePeakStopsIt) {
  // A 1 kHz sine reads its power plus the K-weighting's 0.69 dB less the standard's 0.691: on
  // both sides, -20 LUFS is a sine of amplitude 0.1 on each.
  constexpr int rate = 48000;  // where the standard gives its weighting's figures
  Track quiet(rate, 1.0, true);
  quiet.note(0, 1.0, 1000, 0.01f, Timbre{{1}, 0, 1e9f, 0});
  quiet.level(-20, 0.9f, Track::Reading::WholeLoop);
  EXPECT_NEAR(quiet.loudness(Track::Reading::WholeLoop), -20, 0.01);
  const hy::ClipPtr a = quiet.toClip("a");
  const int peakA = *std::max_element(a->samples().begin(), a->samples().end());
  EXPECT_NEAR(peakA / 32767.0, 0.1, 0.002);

  Track spiky(kRate, 0.5);
  spiky.note(0, 0.01, 400, 1, kPlain);
  spiky.level(-3, 0.5f, Track::Reading::Loudest400ms);
  const hy::ClipPtr b = spiky.toClip("b");
  const int peakB = *std::max_element(b->samples().begin(), b->samples().end());
  EXPECT_NEAR(peakB / 32767.0, 0.5, 0.01) << "the peak stops it";
  EXPECT_LT(spiky.loudness(Track::Reading::Loudest400ms), -10);
}

TEST(SynthTest, ShortSoundsReadByTheirLoudest400ms) {
  // A 200 ms burst reads the same alone or with a second of silence after it: a short sound's
  // loudness is its own, not spread over its clip. Held for longer, the same tone fills the
  // 400 ms and reads 3 dB more.
  struct Case {
    double clip, tone, moreThanTheBurst;
  };
  const Case cases[] = {{0.2, 0.2, 0}, {1.2, 0.2, 0}, {1.2, 1.2, 3.01}};
  double burst = 0;
  for (const Case& c : cases) {
    Track t(kRate, c.clip);
    t.note(0, c.tone, 1000, 0.5f, Timbre{{1}, 0, 1e9f, 0});
    const double read = t.loudness(Track::Reading::Loudest400ms);
    if (burst == 0) burst = read;
    EXPECT_NEAR(read - burst, c.moreThanTheBurst, 0.05) << c.clip << " s clip, " << c.tone << " s";
  }
}

TEST(SynthTest, SaturateKeepsThePeakAndRaisesTheRest) {
  Track t(kRate, 0.5);
  t.note(0, 0.5, 300, 1, Timbre{{1}, 0.0005f, 0.05f, 0.01f});
  const auto before = t.toClip("before");
  t.saturate(3);
  const auto after = t.toClip("after");
  const auto peak = [](const hy::ClipPtr& c) {
    return *std::max_element(c->samples().begin(), c->samples().end());
  };
  EXPECT_NEAR(peak(after), peak(before), 2);
  // 0.3 s in, the decayed tone is about three times what it was.
  const size_t late = 2 * static_cast<size_t>(0.3 * kRate);
  int16_t wasLate = 0, isLate = 0;
  for (size_t i = late; i < late + 2 * kRate / 300; i += 2) {
    wasLate = std::max(wasLate, before->samples()[i]);
    isLate = std::max(isLate, after->samples()[i]);
  }
  EXPECT_NEAR(static_cast<double>(isLate) / wasLate, 3.0, 0.2);
}

}  // namespace
}  // namespace content::sounds
