// The BS.1770 measurement: the K-weighting pre-filter and high-pass as two biquads made for any
// rate from their analogue prototypes, the gated block loudness, a four-phase windowed-sinc
// interpolator for the true peak.
#include "tests/support/loudness_meter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace test {
namespace {

// Measures the loudness and peaks of interleaved 16-bit samples. The loudness functions first turn
// the whole signal into one K-weighted power value per frame, then average a range of those
// values, with or without gating, and convert the mean to LUFS. The peak functions work on the
// unfiltered samples. Silence, or a range too short to measure, comes out as minus infinity. The
// sample rate and channel count must be positive.
constexpr double kNegInf = -std::numeric_limits<double>::infinity();

// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry the past
// from one step to the next, so samples must be fed in order and each channel needs its own
// instance.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

/// Stage 1 of the K-weighting: a high shelf of about +4 dB above 1.5 kHz (the head's effect).
Biquad shelf(int rate) {
  const double f0 = 1681.974450955533;
  const double gainDb = 3.999843853973347;
  const double q = 0.7071752369554196;
  // The tangent makes up for the frequency warping of the bilinear transform, so the corner stays
  // at f0 at any sample rate.
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  // The numerator and denominator both sum to 4k²/a0, so very low frequencies pass unchanged,
  // while at half the sample rate the gain is vh, about 1.585 or 4 dB.
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

/// Stage 2: the RLB high-pass at about 38 Hz.
Biquad highPass(int rate) {
  const double f0 = 38.13547087602444;
  const double q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  // The numerator sums to zero, so a constant offset in the samples adds no loudness once the
  // filter has settled.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

/// The K-weighted power of each frame, summed over the channels.
std::vector<double> weightedPower(std::span<const int16_t> samples, int rate, int channels) {
  // Whole frames only: samples left over from an incomplete last frame are ignored.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad first = shelf(rate);
    Biquad second = highPass(rate);
    for (size_t i = 0; i < frames; ++i) {
      const double x =
          samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0;
      const double y = second.step(first.step(x));
      // Channels add with equal weight, so the same sound in two channels reads 3 dB louder than
      // in one.
      power[i] += y * y;
    }
  }
  return power;
}

double toLufs(double meanSquare) {
  // The filters' tails after the sound stops are not sound: under -150 LUFS reads as silence.
  return meanSquare > 1e-15 ? -0.691 + 10.0 * std::log10(meanSquare) : kNegInf;
}

/// Gated loudness of the weighted power of frames [first, last).
double gatedLoudness(const std::vector<double>& power, size_t first, size_t last, int rate) {
  // At 48 kHz a block is 19200 frames and a hop 4800, so neighbouring blocks share three quarters
  // of their frames.
  const auto block = static_cast<size_t>(std::lround(0.4 * rate));
  const auto hop = static_cast<size_t>(std::lround(0.1 * rate));
  if (last <= first || last - first < block) return kNegInf;
  std::vector<double> blocks;
  double sum = 0;
  for (size_t i = first; i < first + block; ++i)
    sum += power[i];
  // Slides one running sum instead of adding up each block again. The check before the slide keeps
  // reads below last: one second at 48 kHz gives seven blocks, starting at 0 to 28800, and a tail
  // shorter than a hop is left out.
  for (size_t start = first;; start += hop) {
    blocks.push_back(sum / static_cast<double>(block));
    if (start + hop + block > last) break;
    for (size_t i = start; i < start + hop; ++i)
      sum -= power[i];
    for (size_t i = start + block; i < start + block + hop; ++i)
      sum += power[i];
  }
  // Averages the powers, not the LUFS values, as decibels cannot be averaged directly. With no
  // block above the gate it returns 0, which means silence to the caller.
  auto meanAbove = [&](double gateLufs) {
    double total = 0;
    size_t count = 0;
    for (double z : blocks) {
      if (toLufs(z) > gateLufs) {
        total += z;
        ++count;
      }
    }
    return count ? total / static_cast<double>(count) : 0.0;
  };
  // The first gate drops blocks at or below -70 LUFS, so that pauses do not pull down the mean
  // from which the second gate is set.
  const double absolute = meanAbove(-70.0);
  if (absolute <= 0) return kNegInf;
  return toLufs(meanAbove(toLufs(absolute) - 10.0));
}

// Clamps to the signal, so a window that begins before time zero starts at frame 0 and one that
// runs past the end stops there.
size_t frameAt(double seconds, int rate, size_t frames) {
  if (seconds <= 0) return 0;
  return std::min(frames, static_cast<size_t>(std::lround(seconds * rate)));
}

double ungatedWindow(std::span<const int16_t> samples, int rate, int channels, double atSeconds,
                     double window) {
  const std::vector<double> power = weightedPower(samples, rate, channels);
  const size_t last = frameAt(atSeconds, rate, power.size());
  const size_t first = frameAt(atSeconds - window, rate, power.size());
  if (last <= first) return kNegInf;
  double sum = 0;
  for (size_t i = first; i < last; ++i)
    sum += power[i];
  // Divides by the full window even when it was clamped, so missing frames count as silence: a
  // steady tone read at 0.2 s with a 0.4 s window shows about 3 dB under its settled level.
  return toLufs(sum / static_cast<double>(std::lround(window * rate)));
}

/// The interpolator's taps: a Hann-windowed sinc cut at the original band's edge, 12 taps per
/// phase.
constexpr int kPhases = 4;
constexpr int kTapsPerPhase = 12;

std::vector<double> interpolatorTaps() {
  constexpr int length = kPhases * kTapsPerPhase;
  std::vector<double> taps(length);
  // The length is even, so the centre is 23.5 and the points lie at 1/8, 3/8, 5/8 and 7/8 between
  // samples. The t == 0 case below would arise only with an odd length.
  const double centre = (length - 1) / 2.0;
  for (int n = 0; n < length; ++n) {
    const double t = (n - centre) / kPhases;
    const double sinc = t == 0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
    const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (n + 0.5) / length);
    taps[static_cast<size_t>(n)] = sinc * window;
  }
  return taps;
}

double truePeak(std::span<const int16_t> samples, int channels, size_t first, size_t last) {
  static const std::vector<double> taps = interpolatorTaps();
  double peak = 0;
  for (int c = 0; c < channels; ++c) {
    // Frames outside the range read as zero, so sound next to it does not enter the peak. The
    // index is signed because i - k goes below zero at the start.
    auto at = [&](int64_t i) {
      if (i < static_cast<int64_t>(first) || i >= static_cast<int64_t>(last)) return 0.0;
      return samples[static_cast<size_t>(i) * static_cast<size_t>(channels) +
                     static_cast<size_t>(c)] /
             32768.0;
    };
    // Runs on past the last frame so that the final samples still pass through the later taps,
    // where an interpolated peak may lie.
    for (auto i = static_cast<int64_t>(first); i < static_cast<int64_t>(last) + kTapsPerPhase;
         ++i) {
      for (int phase = 0; phase < kPhases; ++phase) {
        double y = 0;
        for (int k = 0; k < kTapsPerPhase; ++k)
          y += taps[static_cast<size_t>(k * kPhases + phase)] * at(i - k);
        peak = std::max(peak, std::abs(y));
      }
    }
  }
  return peak > 0 ? 20.0 * std::log10(peak) : kNegInf;
}

}  // namespace

Loudness measureLoudness(std::span<const int16_t> samples, int sampleRate, int channels) {
  const std::vector<double> power = weightedPower(samples, sampleRate, channels);
  int top = 0;
  size_t full = 0;
  for (int16_t s : samples) {
    // Widened to int first, since 32768, the magnitude of the lowest sample, does not fit in 16
    // bits.
    top = std::max(top, std::abs(int{s}));
    // Counts single samples at either limit, not frames.
    if (s >= 32767 || s <= -32768) ++full;
  }
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  return {gatedLoudness(power, 0, power.size(), sampleRate), truePeak(samples, channels, 0, frames),
          top > 0 ? 20.0 * std::log10(top / 32768.0) : kNegInf, full};
}

double loudnessBetween(std::span<const int16_t> samples, int sampleRate, int channels,
                       double fromSeconds, double toSeconds) {
  // The whole signal is filtered before the range is cut out, so the filters are already settled
  // at fromSeconds. A range under 0.4 s gives minus infinity.
  const std::vector<double> power = weightedPower(samples, sampleRate, channels);
  return gatedLoudness(power, frameAt(fromSeconds, sampleRate, power.size()),
                       frameAt(toSeconds, sampleRate, power.size()), sampleRate);
}

double momentaryLufs(std::span<const int16_t> samples, int sampleRate, int channels,
                     double atSeconds) {
  return ungatedWindow(samples, sampleRate, channels, atSeconds, 0.4);
}

double shortTermLufs(std::span<const int16_t> samples, int sampleRate, int channels,
                     double atSeconds) {
  return ungatedWindow(samples, sampleRate, channels, atSeconds, 3.0);
}

double loudestMomentaryLufs(std::span<const int16_t> samples, int sampleRate, int channels) {
  const std::vector<double> power = weightedPower(samples, sampleRate, channels);
  const auto window = static_cast<size_t>(std::lround(0.4 * sampleRate));
  // At rates below 50 Hz the hop would round to 0 and the loop below would never end.
  const auto hop = static_cast<size_t>(std::max(1L, std::lround(0.01 * sampleRate)));
  // Running totals: the power of frames [first, last) is total[last] - total[first], so each
  // window costs one subtraction.
  std::vector<double> total(power.size() + 1, 0.0);
  for (size_t i = 0; i < power.size(); ++i)
    total[i + 1] = total[i] + power[i];
  double loudest = 0;
  // Goes on for a window's length past the end, so windows hanging over either edge are tried too.
  // A sound of 0.1 s still gets a reading, about 6 dB under its own level, because the sum is
  // divided by the full window.
  for (size_t end = 0; end < power.size() + window; end += hop) {
    const size_t last = std::min(end, power.size());
    const size_t first = end > window ? std::min(end - window, power.size()) : 0;
    loudest = std::max(loudest, total[last] - total[first]);
  }
  return toLufs(loudest / static_cast<double>(window));
}

// The range is cut before interpolation, so its edges act as if silence surrounded them.
double truePeakBetween(std::span<const int16_t> samples, int sampleRate, int channels,
                       double fromSeconds, double toSeconds) {
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  return truePeak(samples, channels, frameAt(fromSeconds, sampleRate, frames),
                  frameAt(toSeconds, sampleRate, frames));
}

}  // namespace test
