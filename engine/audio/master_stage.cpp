// The soft limiter: instant gain reduction on a loud sample, a smooth recovery after it.
#include "engine/audio/master_stage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hy {
namespace {

constexpr float kReleaseSeconds = 0.08f;

/// Where a sample of `peak` (over the threshold) is brought to: it bends away from the straight
/// line at the threshold and never reaches the ceiling.
float softCeiling(float peak) {
  constexpr float span = MasterStage::kCeiling - MasterStage::kThreshold;
  return MasterStage::kThreshold + span * std::tanh((peak - MasterStage::kThreshold) / span);
}

}  // namespace

MasterStage::MasterStage(int sampleRate)
    : release_(1 - std::exp(-1 / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {
}

void MasterStage::process(std::span<int16_t> interleavedStereo) {
  constexpr float kScale = 1 / 32768.0f;
  for (size_t i = 0; i + 1 < interleavedStereo.size(); i += 2) {
    const float left = static_cast<float>(interleavedStereo[i]) * kMakeUp;
    const float right = static_cast<float>(interleavedStereo[i + 1]) * kMakeUp;
    const float peak = std::max(std::abs(left), std::abs(right)) * kScale;
    const float needed = peak > kThreshold ? softCeiling(peak) / peak : 1.0f;
    gain_ = needed < gain_ ? needed : gain_ + (needed - gain_) * release_;
    if (gain_ > 0.999f) gain_ = 1;  // -0.01 dB: the rest of the way is inaudible
    // Cut towards zero: a limited sample stays under the ceiling, a made-up one is whole already.
    interleavedStereo[i] = static_cast<int16_t>(left * gain_);
    interleavedStereo[i + 1] = static_cast<int16_t>(right * gain_);
  }
}

}  // namespace hy
