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

TEST(SynthTest, NormaliseReachesTheLoudnessUnlessThePeakStopsIt) {
  Track quiet(kRate, 0.5);
  quiet.note(0, 0.5, 400, 0.01f, kPlain);
  quiet.normalise(0.2f, 0.9f);
  const hy::ClipPtr a = quiet.toClip("a");
  const int peakA = *std::max_element(a->samples().begin(), a->samples().end());
  EXPECT_NEAR(peakA / 32767.0, 0.2 * std::sqrt(2.0), 0.01) << "a sine's peak is rms * sqrt 2";

  Track spiky(kRate, 0.5);
  spiky.note(0, 0.01, 400, 1, kPlain);
  spiky.normalise(0.9f, 0.5f);
  const hy::ClipPtr b = spiky.toClip("b");
  const int peakB = *std::max_element(b->samples().begin(), b->samples().end());
  EXPECT_NEAR(peakB / 32767.0, 0.5, 0.01);
}

}  // namespace
}  // namespace content::sounds
