// The loudness meter against the standard's own reference figures: sines of known level, the
// relative gate, and a true peak that sits between the samples.
#include "tests/support/loudness_meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace test {
namespace {

constexpr int kMeterRate = 44100;

/// A sine of `amplitude` (of full scale) on the channels asked for, the others silent.
struct Tone {
  double seconds;
  double hz;
  double amplitude;
  bool left = true;
  bool right = true;
  double phase = 0;
};

std::vector<int16_t> meterTones(const std::vector<Tone>& tones) {
  std::vector<int16_t> out;
  for (const Tone& tone : tones) {
    const auto frames = static_cast<size_t>(std::lround(tone.seconds * kMeterRate));
    for (size_t i = 0; i < frames; ++i) {
      const double v = tone.amplitude * std::sin(2 * std::numbers::pi * tone.hz *
                                                     static_cast<double>(i) / kMeterRate +
                                                 tone.phase);
      const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
      out.push_back(tone.left ? s : int16_t{0});
      out.push_back(tone.right ? s : int16_t{0});
    }
  }
  return out;
}

double meterDb(double amplitude) {
  return 20 * std::log10(amplitude);
}

struct Reference {
  const char* what;
  std::vector<Tone> tones;
  double lufs;
};

TEST(LoudnessMeterTest, ReadsTheReferenceSignals) {
  const double minus23 = std::pow(10.0, -23 / 20.0);
  const double minus36 = std::pow(10.0, -36 / 20.0);
  const Reference cases[] = {
      // A full-scale 997 Hz sine in one channel reads -3.01 LUFS; in both, 3 dB more.
      {"997 Hz full scale, one channel", {{10, 997, 1.0, true, false}}, -3.01},
      {"997 Hz full scale, both channels", {{10, 997, 1.0}}, 0.0},
      // 1 kHz at -23 dBFS on both channels reads -23 LUFS.
      {"1 kHz at -23 dBFS", {{20, 1000, minus23}}, -23.0},
      // Quiet stretches 13 LU under the rest are gated out: the loud part alone is read.
      {"-36, -23, -36 dBFS",
       {{10, 1000, minus36}, {60, 1000, minus23}, {10, 1000, minus36}},
       -23.0},
      // Under the absolute gate nothing is left to read.
      {"-80 dBFS", {{5, 1000, std::pow(10.0, -80 / 20.0)}}, -INFINITY},
  };
  for (const Reference& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int16_t> samples = meterTones(c.tones);
    const Loudness m = measureLoudness(samples, kMeterRate, 2);
    if (std::isinf(c.lufs)) {
      EXPECT_TRUE(std::isinf(m.integratedLufs)) << m.integratedLufs;
    } else {
      EXPECT_NEAR(m.integratedLufs, c.lufs, 0.1);
    }
  }
}

TEST(LoudnessMeterTest, MomentaryAndShortTermReadTheirOwnWindow) {
  // Eight seconds of -30 dBFS, then four of -20 dBFS.
  const std::vector<int16_t> samples =
      meterTones({{8, 1000, std::pow(10.0, -30 / 20.0)}, {4, 1000, std::pow(10.0, -20 / 20.0)}});
  EXPECT_NEAR(momentaryLufs(samples, kMeterRate, 2, 7.9), -30, 0.2);
  EXPECT_NEAR(momentaryLufs(samples, kMeterRate, 2, 8.5), -20, 0.2);
  EXPECT_NEAR(shortTermLufs(samples, kMeterRate, 2, 7.5), -30, 0.2);
  EXPECT_NEAR(shortTermLufs(samples, kMeterRate, 2, 11.5), -20, 0.2);
  // Half a window in each: the mean of the powers, 2.6 LU under the louder.
  EXPECT_NEAR(momentaryLufs(samples, kMeterRate, 2, 8.2), -20 - 2.6, 0.3);
  EXPECT_NEAR(loudnessBetween(samples, kMeterRate, 2, 8, 12), -20, 0.2);
}

struct PeakCase {
  const char* what;
  Tone tone;
  double samplePeak;  // dBFS
  double truePeak;    // dBTP
};

TEST(LoudnessMeterTest, TruePeakFindsWhatFallsBetweenSamples) {
  // A quarter-rate sine a half-step off its crests: every sample at 0.707 of the wave's peak.
  const PeakCase cases[] = {
      {"1 kHz at -6 dBFS", {1, 1000, 0.5}, meterDb(0.5), meterDb(0.5)},
      {"rate/4 between samples",
       {1, kMeterRate / 4.0, 0.9, true, true, std::numbers::pi / 4},
       meterDb(0.9 * std::sqrt(0.5)),
       meterDb(0.9)},
      {"5 kHz at -1 dBFS", {1, 5000, std::pow(10.0, -1 / 20.0)}, -1.0, -1.0},
  };
  for (const PeakCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int16_t> samples = meterTones({c.tone});
    const Loudness m = measureLoudness(samples, kMeterRate, 2);
    EXPECT_NEAR(m.samplePeakDbfs, c.samplePeak, 0.05);
    EXPECT_NEAR(m.truePeakDbtp, c.truePeak, 0.3);
    EXPECT_EQ(m.fullScaleSamples, 0u);
  }
  const std::vector<int16_t> clipped = meterTones({{1, 1000, 1.5}});
  EXPECT_GT(measureLoudness(clipped, kMeterRate, 2).fullScaleSamples, 1000u);
}

}  // namespace
}  // namespace test
