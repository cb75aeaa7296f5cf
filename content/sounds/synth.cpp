// Sine-table oscillators and envelopes, cheap enough to make every clip at start-up, and the
// loudness (BS.1770) the clips are levelled by.
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace content::sounds {
namespace {

constexpr int kTableBits = 12;
// One turn of the sine is 4096 steps, so an index is the top 12 bits of a 32-bit phase.
constexpr int kTableSize = 1 << kTableBits;

constexpr int kFractionBits = 32 - kTableBits;

// The extra last entry closes the turn: at index 4095 the interpolation reads entry 4096, so it
// needs no wrap test.
std::array<float, kTableSize + 1> makeSineTable() {
  std::array<float, kTableSize + 1> t{};
  for (int i = 0; i <= kTableSize; ++i)
    t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
  return t;
}

// Filled during static initialisation, so no other file's static initialiser may make sounds: it
// could find the table still all zeros.
const std::array<float, kTableSize + 1> kSine = makeSineTable();

/// Sine of a phase held as a fraction of a turn in 32 bits (wrapping is free): the top bits
/// index the table, the rest interpolate.
inline float sinePhase(uint32_t phase) {
  // A quarter turn, 0x40000000, gives index 1024 and fraction 0, which reads exactly sin(90°) = 1.
  const uint32_t index = phase >> kFractionBits;
  const float frac = static_cast<float>(phase & ((1u << kFractionBits) - 1)) *
                     (1.0f / static_cast<float>(1u << kFractionBits));
  return kSine[index] + (kSine[index + 1] - kSine[index]) * frac;
}

/// Phase steps of one sample for `frequency` at `rate`.
inline double phaseStep(double frequency, int rate) {
  // 2^32 steps make a turn: 12000 Hz at 48000 frames per second is a quarter turn per sample, 2^30
  // steps.
  return frequency / rate * 4294967296.0;
}

/// Attack and release shape at sample `i` of `count`.
inline float edges(int64_t i, int64_t count, int64_t attack, int64_t release) {
  // An attack or release of 0 skips its division, as `i` is never below 0 and `left` is at least
  // 1. In a note too short for both ramps, the two factors multiply.
  float level = 1;
  if (i < attack) level = static_cast<float>(i) / static_cast<float>(attack);
  const int64_t left = count - i;
  if (left < release) level *= static_cast<float>(left) / static_cast<float>(release);
  return level;
}

constexpr double kSilence = -std::numeric_limits<double>::infinity();

// The floor keeps log10 away from zero, so callers get minus infinity for silence and can test it
// with isfinite.
double toLufs(double meanSquare) {
  return meanSquare > 1e-15 ? -0.691 + 10 * std::log10(meanSquare) : kSilence;
}

/// One of the K-weighting's two biquads.
struct Stage {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  // `z1` must be updated from the old `z2`, so the order of these lines matters. The state carries
  // over between calls, so each side needs its own stages, fed in frame order.
  double step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

/// The K-weighting at `rate`, from its analogue prototypes: a +4 dB shelf over 1.7 kHz, then a
/// high-pass at 38 Hz.
std::array<Stage, 2> kWeighting(int rate) {
  // The tangent maps each analogue corner frequency onto the sample rate, so the filters hold for
  // other rates than 48 kHz, the one BS.1770 tabulates.
  const double pi = std::numbers::pi;
  double k = std::tan(pi * 1681.974450955533 / rate);
  const double q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  const Stage shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                    (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / rate);
  const double qh = 0.5003270373238773;
  a0 = 1 + k / qh + k * k;
  const Stage highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / qh + k * k) / a0};
  return {shelf, highPass};
}

/// The running sum of the K-weighted power of both sides: element i holds frames 0 to i - 1.
std::vector<double> weightedPowerSums(const std::vector<float>& left,
                                      const std::vector<float>& right, int rate) {
  // With sums kept from the start, the power of any window is one subtraction, total[end] -
  // total[begin], however long the window is.
  std::vector<double> total(left.size() + 1, 0.0);
  std::array<Stage, 2> l = kWeighting(rate);
  std::array<Stage, 2> r = l;
  // Both sides in one pass: two independent filter chains keep the processor busy.
  for (size_t i = 0; i < left.size(); ++i) {
    const double yl = l[1].step(l[0].step(left[i]));
    const double yr = r[1].step(r[0].step(right[i]));
    total[i + 1] = total[i] + yl * yl + yr * yr;
  }
  return total;
}

}  // namespace

double midi(int note) {
  // Note 69 is 440 Hz and 12 notes double it: 81 gives 880 Hz, 57 gives 220 Hz.
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// `right_` takes its size from `left_`, so `left_` has to be declared first in the class.
Track::Track(int sampleRate, double seconds, bool wrap)
    : rate_(sampleRate),
      wrap_(wrap),
      left_(framesFor(sampleRate, seconds), 0.0f),
      right_(left_.size(), 0.0f) {}

size_t Track::framesFor(int sampleRate, double seconds) {
  return static_cast<size_t>(std::lround(seconds * sampleRate));
}

Track::Pan Track::pan(float position) {
  // Equal power: the centre gets 0.707 on each side.
  const float angle = (position + 1) * static_cast<float>(std::numbers::pi) / 4;
  // Position -1 gives angle 0, all left; 1 gives a quarter circle, all right. The squares sum to 1
  // throughout, so panning leaves the power unchanged.
  return {std::cos(angle), std::sin(angle)};
}

void Track::add(int64_t frame, float value, Pan pan) {
  const auto n = static_cast<int64_t>(left_.size());
  if (frame < 0 || frame >= n) {
    if (!wrap_) return;
    // In a loop, a tail past the end lands on the beginning, which hides the seam. The remainder
    // of a negative frame is negative, hence the second step: frame -3 of 100 becomes 97.
    frame %= n;
    if (frame < 0) frame += n;
  }
  left_[static_cast<size_t>(frame)] += value * pan.left;
  right_[static_cast<size_t>(frame)] += value * pan.right;
}

void Track::note(double start, double length, double frequency, float amplitude,
                 const Timbre& timbre) {
  const auto first = static_cast<int64_t>(std::lround(start * rate_));
  const auto count = static_cast<int64_t>(std::lround(length * rate_));
  const auto attack = static_cast<int64_t>(timbre.attack * static_cast<float>(rate_));
  const auto release = static_cast<int64_t>(timbre.release * static_cast<float>(rate_));
  // The level falls to 1/e after `decay` seconds. A huge decay such as 1e9 rounds this factor to
  // exactly 1, a note held level.
  const float decayStep = static_cast<float>(std::exp(-1.0 / (rate_ * double{timbre.decay})));
  // `bend` is in octaves over the whole note: the kick's -1.2 takes 110 Hz down to about 48 Hz.
  const double bendStep =
      timbre.bend != 0 ? std::exp2(timbre.bend / static_cast<double>(count)) : 1;
  const Pan gains = pan(timbre.pan);
  // Only the harmonics that sound, as (multiple, amplitude).
  std::array<uint32_t, 6> multiple{};
  std::array<float, 6> level{};
  size_t used = 0;
  for (size_t k = 0; k < timbre.harmonics.size(); ++k) {
    if (timbre.harmonics[k] == 0) continue;
    multiple[used] = static_cast<uint32_t>(k + 1);
    level[used++] = timbre.harmonics[k];
  }
  double step = phaseStep(frequency, rate_);
  const bool bending = timbre.bend != 0;
  auto increment = static_cast<uint32_t>(static_cast<int64_t>(step));
  uint32_t phase = 0;
  float decay = amplitude;
  for (int64_t i = 0; i < count; ++i) {
    // Multiplying the one phase keeps the harmonics locked together; overflow drops only whole
    // turns, which a sine ignores.
    float v = 0;
    for (size_t k = 0; k < used; ++k)
      v += level[k] * sinePhase(phase * multiple[k]);
    add(first + i, v * decay * edges(i, count, attack, release), gains);
    phase += increment;
    if (bending) {
      // The bend builds up in the double; compounding the truncated integer would lose the
      // fraction at each sample.
      step *= bendStep;
      increment = static_cast<uint32_t>(static_cast<int64_t>(step));
    }
    decay *= decayStep;
  }
}

void Track::noise(double start, double length, float amplitude, float brightness,
                  const Timbre& shape, uint32_t seed) {
  const auto first = static_cast<int64_t>(std::lround(start * rate_));
  const auto count = static_cast<int64_t>(std::lround(length * rate_));
  const auto attack = static_cast<int64_t>(shape.attack * static_cast<float>(rate_));
  const auto release = static_cast<int64_t>(shape.release * static_cast<float>(rate_));
  const float decayStep = static_cast<float>(std::exp(-1.0 / (rate_ * double{shape.decay})));
  // Below 0.5 the low-passed noise is used, opening up as brightness grows (0.25 gives 0.32). From
  // 0.5 up it is what the filter removes, at a fixed 0.3, so 0.7 and 0.9 sound the same.
  const float smoothing = brightness < 0.5f ? 0.02f + brightness * 1.2f : 0.3f;
  const Pan gains = pan(shape.pan);
  // A xorshift generator stays at zero for ever once there, so seed 0 is taken as 1. The same seed
  // gives the same noise on each run.
  uint32_t state = seed ? seed : 1;
  float low = 0;
  float decay = amplitude;
  for (int64_t i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
    low += (white - low) * smoothing;
    const float v = brightness < 0.5f ? low : white - low;
    add(first + i, v * decay * edges(i, count, attack, release), gains);
    decay *= decayStep;
  }
}

void Track::tremolo(double hz, float depth) {
  for (size_t i = 0; i < left_.size(); ++i) {
    const double turns = hz * static_cast<double>(i) / rate_;
    const auto phase = static_cast<uint32_t>((turns - std::floor(turns)) * 4294967296.0);
    // The gain swings between 1 and 1 - depth: a depth of 0.35 dips to 0.65. It scales what is
    // already on the track, so notes come first. In a loop, `hz` must make whole turns over its
    // length to meet at the seam.
    const float swell = 1 - depth * 0.5f * (1 - sinePhase(phase));
    left_[i] *= swell;
    right_[i] *= swell;
  }
}

double Track::loudness(Reading reading) const {
  const size_t n = left_.size();
  if (n == 0) return kSilence;
  const std::vector<double> total = weightedPowerSums(left_, right_, rate_);
  const auto block = static_cast<size_t>(std::lround(0.4 * rate_));
  if (reading == Reading::Loudest400ms) {
    // Every 10 ms, with silence before and after the sound.
    const auto hop = static_cast<size_t>(std::max(1L, std::lround(0.01 * rate_)));
    double loudest = 0;
    // Windows run past the end and are divided by a full block, so a 40 ms click is averaged over
    // 400 ms and reads 10 dB below its own mean.
    for (size_t end = 0; end < n + block; end += hop) {
      const size_t last = std::min(end, n);
      const size_t first = end > block ? std::min(end - block, n) : 0;
      loudest = std::max(loudest, total[last] - total[first]);
    }
    return toLufs(loudest / static_cast<double>(block));
  }
  // A loop's 400 ms blocks step by 100 ms all the way round, across its seam.
  const auto hop = static_cast<size_t>(std::lround(0.1 * rate_));
  auto wrapped = [&](size_t from, size_t length) {
    double sum = 0;
    // A block may cross the seam, or go round more than once in a loop shorter than itself. With n
    // = 48000, a block of 19200 from 43200 takes 4800 frames at the end and 14400 at the start.
    while (length > 0) {
      const size_t at = from % n;
      const size_t run = std::min(length, n - at);
      sum += total[at + run] - total[at];
      length -= run;
      from = at + run;
    }
    return sum;
  };
  std::vector<double> blocks;
  for (size_t start = 0; start < n; start += hop)
    blocks.push_back(wrapped(start, block) / static_cast<double>(block));
  auto meanAbove = [&](double gate) {
    double sum = 0;
    size_t count = 0;
    for (double z : blocks) {
      if (toLufs(z) > gate) {
        sum += z;
        ++count;
      }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  // Gating in two passes: blocks above -70 LUFS set a first mean, then only blocks within 10 LU
  // below it or louder count, so quiet passages do not pull the reading down.
  const double absolute = meanAbove(-70);
  return absolute > 0 ? toLufs(meanAbove(toLufs(absolute) - 10)) : kSilence;
}

void Track::level(float lufs, float peak, Reading reading) {
  float top = 0;
  for (size_t i = 0; i < left_.size(); ++i)
    top = std::max({top, std::abs(left_[i]), std::abs(right_[i])});
  const double current = loudness(reading);
  if (top <= 0 || !std::isfinite(current)) return;
  // The peak limit wins over the loudness. Going from -20 to -14 LUFS asks for a gain of 2, but a
  // top of 0.5 under a peak of 0.708 allows 1.416, leaving the clip near -17.
  const auto gain =
      std::min(static_cast<float>(std::pow(10.0, (lufs - current) / 20.0)), peak / top);
  for (size_t i = 0; i < left_.size(); ++i) {
    left_[i] *= gain;
    right_[i] *= gain;
  }
}

void Track::saturate(float drive) {
  float top = 0;
  for (size_t i = 0; i < left_.size(); ++i)
    top = std::max({top, std::abs(left_[i]), std::abs(right_[i])});
  if (top <= 0 || drive <= 0) return;
  const float in = drive / top;
  // Scaled so that the highest sample comes back to `top` while quiet ones grow by drive /
  // tanh(drive), about 3 for a drive of 3.
  const float out = top / std::tanh(drive);
  for (size_t i = 0; i < left_.size(); ++i) {
    left_[i] = std::tanh(left_[i] * in) * out;
    right_[i] = std::tanh(right_[i] * in) * out;
  }
}

std::vector<int16_t> Track::toSamples() const {
  std::vector<int16_t> samples(left_.size() * 2);
  auto toInt = [](float v) {
    // Clamping first keeps the rounded value within ±32767, so the cast cannot overflow.
    const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(scaled + (scaled >= 0 ? 0.5f : -0.5f));
  };
  for (size_t i = 0; i < left_.size(); ++i) {
    samples[2 * i] = toInt(left_[i]);
    samples[2 * i + 1] = toInt(right_[i]);
  }
  return samples;
}

hy::ClipPtr Track::toClip(const char* name) const {
  return std::make_shared<const hy::AudioClip>(name, rate_, toSamples());
}

}  // namespace content::sounds
