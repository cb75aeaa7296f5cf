// A sound asset: 16-bit stereo samples at one rate, shared and never changed once made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hy {

class AudioClip {
 public:
  /// Clips are made by the factories and shared as `std::shared_ptr<const AudioClip>`.
  AudioClip(std::string name, int sampleRate, std::vector<int16_t> interleavedStereo);

  /// A clip from float samples in -1..1 (values beyond are clamped), `channels` 1 (mono, copied
  /// to both sides) or 2 (interleaved left, right).
  static std::shared_ptr<const AudioClip> fromFloat(std::string name, int sampleRate,
                                                    std::span<const float> samples, int channels);

  const std::string& name() const { return name_; }
  /// Frames per second; the backend plays clips at the device rate, so make them at that rate.
  int sampleRate() const { return sampleRate_; }
  /// Interleaved left, right, left, right...
  const std::vector<int16_t>& samples() const { return samples_; }
  /// Stereo frames (samples().size() / 2).
  size_t frames() const { return samples_.size() / 2; }
  /// Length in seconds.
  float lengthSeconds() const;

 private:
  std::string name_;
  int sampleRate_;
  std::vector<int16_t> samples_;
};

/// How clips are held: shared, immutable, null for "no clip".
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hy
