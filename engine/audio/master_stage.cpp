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
    const int16_t left = interleavedStereo[i];
    const int16_t right = interleavedStereo[i + 1];
    const float peak =
        static_cast<float>(std::max(std::abs(int{left}), std::abs(int{right}))) * kScale;
    const float needed = peak > kThreshold ? softCeiling(peak) / peak : 1.0f;
    gain_ = needed < gain_ ? needed : gain_ + (needed - gain_) * release_;
    if (gain_ > 0.999f) gain_ = 1;  // -0.01 dB: the rest of the way is inaudible
    if (gain_ >= 1) continue;
    interleavedStereo[i] = static_cast<int16_t>(std::lround(static_cast<float>(left) * gain_));
    interleavedStereo[i + 1] = static_cast<int16_t>(std::lround(static_cast<float>(right) * gain_));
  }
}

}  // namespace hy
