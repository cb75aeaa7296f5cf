// The master stage every mix goes through: a fixed headroom on each voice before the sum, and a
// soft limiter after it, so no pile-up of the game's sounds reaches full scale.
#pragma once

#include <cstdint>
#include <span>

namespace hy {

class MasterStage {
 public:
  /// The gain every voice is mixed at before the sum (-6 dB): room for a handful of effects on
  /// top of the music before the limiter has anything to do.
  static constexpr float kHeadroom = 0.5f;
  /// The limiter holds the mix's samples under this (-2 dBFS), which leaves a decibel for the
  /// peaks between samples: the true peak stays under -1 dBFS.
  static constexpr float kCeiling = 0.794f;
  /// Below this (-4 dBFS) the limiter leaves the mix untouched.
  static constexpr float kThreshold = 0.631f;

  explicit MasterStage(int sampleRate);

  /// Limits interleaved 16-bit stereo in place. The gain falls at once on a loud sample and
  /// recovers over about 80 ms, so it follows buffers of any size the same way.
  void process(std::span<int16_t> interleavedStereo);
  /// The limiter's gain now, 0..1 (1: untouched).
  float gain() const { return gain_; }

 private:
  float release_;
  float gain_ = 1;
};

}  // namespace hy
