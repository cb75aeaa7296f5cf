// The master stage every mix goes through: a fixed headroom on each voice before the sum (the
// mixer adds channels in 16 bits and would clip first), then, after it, the same gain back and a
// soft limiter, so the mix plays at the levels the loudness table sets and no pile-up of the
// game's sounds reaches full scale.
#pragma once

#include <cstdint>
#include <span>

namespace hy {

class MasterStage {
 public:
  /// The gain every voice is mixed at before the sum (-6 dB): room for a handful of effects on
  /// top of the music before the limiter has anything to do.
  static constexpr float kHeadroom = 0.5f;
  /// What the stage gives back after the sum: the music and the effects sound at their table's
  /// levels, and only a pile-up of them meets the limiter.
  static constexpr float kMakeUp = 1 / kHeadroom;
  /// The limiter holds the mix's samples under this (-2 dBFS), which leaves a decibel for the
  /// peaks between samples: the true peak stays under -1 dBFS.
  static constexpr float kCeiling = 0.794f;
  /// Below this (-4 dBFS) the limiter leaves the mix untouched.
  static constexpr float kThreshold = 0.631f;

  explicit MasterStage(int sampleRate);

  /// Gives the headroom back and limits interleaved 16-bit stereo in place. The gain falls at once
  /// on a loud sample and recovers over about 80 ms, so it follows buffers of any size the same
  /// way.
  void process(std::span<int16_t> interleavedStereo);
  /// The limiter's gain now, 0..1 (1: untouched).
  float gain() const { return gain_; }

 private:
  float release_;
  float gain_ = 1;
};

}  // namespace hy
