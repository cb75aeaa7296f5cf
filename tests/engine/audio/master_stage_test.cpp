// The master stage: it gives the voices' headroom back, quiet mixes pass otherwise untouched,
// loud ones are held under the ceiling, the gain recovers, and how the mix is cut into buffers
// changes nothing.
#include "engine/audio/master_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace hy {
namespace {

constexpr int kStageRate = 44100;

/// `seconds` of a 440 Hz sine at `amplitude` of full scale (clamped to 16 bits), both channels.
std::vector<int16_t> stageSine(double seconds, double amplitude) {
  std::vector<int16_t> out;
  const auto frames = static_cast<size_t>(seconds * kStageRate);
  for (size_t i = 0; i < frames; ++i) {
    const double v =
        amplitude * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / kStageRate);
    const auto s = static_cast<int16_t>(std::clamp(std::lround(v * 32767), -32768L, 32767L));
    out.push_back(s);
    out.push_back(s);
  }
  return out;
}

/// What the stage makes of a mix it leaves unlimited: the headroom given back, nothing more.
std::vector<int16_t> madeUp(const std::vector<int16_t>& samples) {
  std::vector<int16_t> out;
  for (int16_t s : samples)
    out.push_back(static_cast<int16_t>(std::lround(s * MasterStage::kMakeUp)));
  return out;
}

int stagePeak(const std::vector<int16_t>& samples, size_t from = 0) {
  int peak = 0;
  for (size_t i = from; i < samples.size(); ++i)
    peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(MasterStageTest, HoldsLoudMixesUnderTheCeilingAndLeavesQuietOnesAlone) {
  struct Case {
    double amplitude;
    bool untouched;
  };
  // Amplitudes of the sum, before the headroom is given back (twice as loud after it).
  const Case cases[] = {{0.1, true}, {0.3, true}, {0.35, false}, {0.5, false}, {1.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amplitude);
    const std::vector<int16_t> in = stageSine(0.5, c.amplitude);
    std::vector<int16_t> out = in;
    MasterStage master(kStageRate);
    master.process(out);
    if (c.untouched) {
      EXPECT_EQ(out, madeUp(in));
    } else {
      EXPECT_LT(stagePeak(out) / 32768.0f, MasterStage::kCeiling);
      EXPECT_GT(stagePeak(out), static_cast<int>(MasterStage::kThreshold * 32768 * 0.97))
          << "limited, not crushed";
    }
  }
}

TEST(MasterStageTest, GainRecoversAfterABurst) {
  std::vector<int16_t> mix = stageSine(0.2, 1.0);
  const std::vector<int16_t> quiet = madeUp(stageSine(1.0, 0.15));
  const std::vector<int16_t> quietIn = stageSine(1.0, 0.15);
  mix.insert(mix.end(), quietIn.begin(), quietIn.end());
  MasterStage master(kStageRate);
  master.process(mix);
  EXPECT_EQ(master.gain(), 1.0f) << "back to unity within a second of the burst";
  const size_t lastTenth = mix.size() - kStageRate / 10 * 2;
  EXPECT_EQ(std::vector<int16_t>(mix.begin() + static_cast<std::ptrdiff_t>(lastTenth), mix.end()),
            std::vector<int16_t>(quiet.end() - kStageRate / 10 * 2, quiet.end()));
}

TEST(MasterStageTest, BufferSizeChangesNothing) {
  const std::vector<int16_t> in = stageSine(0.3, 1.4);
  std::vector<int16_t> whole = in;
  MasterStage once(kStageRate);
  once.process(whole);
  for (size_t frames : {1u, 7u, 512u, 735u}) {
    SCOPED_TRACE(frames);
    std::vector<int16_t> pieces = in;
    MasterStage chunked(kStageRate);
    for (size_t at = 0; at < pieces.size(); at += frames * 2) {
      const size_t n = std::min(frames * 2, pieces.size() - at);
      chunked.process(std::span<int16_t>(pieces.data() + at, n));
    }
    EXPECT_EQ(pieces, whole);
  }
}

}  // namespace
}  // namespace hy
