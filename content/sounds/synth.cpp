// Sine-table oscillators and envelopes: cheap enough to make every clip at start-up.
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::sounds {
namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

const std::array<float, kTableSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[static_cast<size_t>(i)] =
          static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
    return t;
  }();
  return table;
}

/// Sine of a phase held as a fraction of a turn in 32 bits (wrapping is free), by table with
/// linear interpolation.
inline float sinePhase(uint32_t phase) {
  const auto& t = sineTable();
  const uint32_t index = phase >> (32 - kTableBits);
  const float frac = static_cast<float>((phase >> 4) & 0xFFFFFFu) / 16777216.0f;
  return t[index] + (t[index + 1] - t[index]) * frac;
}

/// Phase steps of one sample for `frequency` at `rate`.
inline double phaseStep(double frequency, int rate) {
  return frequency / rate * 4294967296.0;
}

/// Attack and release shape at sample `i` of `count`.
inline float edges(int64_t i, int64_t count, int64_t attack, int64_t release) {
  float level = 1;
  if (i < attack) level = static_cast<float>(i) / static_cast<float>(attack);
  const int64_t left = count - i;
  if (left < release) level *= static_cast<float>(left) / static_cast<float>(release);
  return level;
}

}  // namespace

double midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Track::Track(int sampleRate, double seconds, bool wrap)
    : rate_(sampleRate),
      wrap_(wrap),
      left_(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0f),
      right_(left_.size(), 0.0f) {}

Track::Pan Track::pan(float position) {
  // Equal power: the centre gets 0.707 on each side.
  const float angle = (position + 1) * static_cast<float>(std::numbers::pi) / 4;
  return {std::cos(angle), std::sin(angle)};
}

void Track::add(int64_t frame, float value, Pan pan) {
  const auto n = static_cast<int64_t>(left_.size());
  if (frame < 0 || frame >= n) {
    if (!wrap_) return;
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
  const float decayStep = static_cast<float>(std::exp(-1.0 / (rate_ * double{timbre.decay})));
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
    float v = 0;
    for (size_t k = 0; k < used; ++k)
      v += level[k] * sinePhase(phase * multiple[k]);
    add(first + i, v * decay * edges(i, count, attack, release), gains);
    phase += increment;
    if (bending) {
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
  const float smoothing = brightness < 0.5f ? 0.02f + brightness * 1.2f : 0.3f;
  const Pan gains = pan(shape.pan);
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
    const float swell = 1 - depth * 0.5f * (1 - sinePhase(phase));
    left_[i] *= swell;
    right_[i] *= swell;
  }
}

void Track::normalise(float rms, float peak) {
  float top = 0;
  for (size_t i = 0; i < left_.size(); ++i)
    top = std::max({top, std::abs(left_[i]), std::abs(right_[i])});
  if (top <= 0) return;
  // Loudness as the ear takes it from short sounds: the loudest 50 ms, not the average over
  // the clip's tail.
  const size_t window = std::min(left_.size(), static_cast<size_t>(rate_ / 20));
  double sum = 0, loudest = 0;
  for (size_t i = 0; i < left_.size(); ++i) {
    sum += static_cast<double>(left_[i]) * left_[i] + static_cast<double>(right_[i]) * right_[i];
    if (i >= window) {
      const size_t j = i - window;
      sum -= static_cast<double>(left_[j]) * left_[j] + static_cast<double>(right_[j]) * right_[j];
    }
    if (i + 1 >= window) loudest = std::max(loudest, sum);
  }
  const float current =
      static_cast<float>(std::sqrt(loudest / (2.0 * static_cast<double>(window))));
  const float gain = std::min(rms / current, peak / top);
  for (size_t i = 0; i < left_.size(); ++i) {
    left_[i] *= gain;
    right_[i] *= gain;
  }
}

hy::ClipPtr Track::toClip(const char* name) const {
  std::vector<int16_t> samples(left_.size() * 2);
  auto toInt = [](float v) {
    const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(scaled + (scaled >= 0 ? 0.5f : -0.5f));
  };
  for (size_t i = 0; i < left_.size(); ++i) {
    samples[2 * i] = toInt(left_[i]);
    samples[2 * i + 1] = toInt(right_[i]);
  }
  return std::make_shared<const hy::AudioClip>(name, rate_, std::move(samples));
}

}  // namespace content::sounds
