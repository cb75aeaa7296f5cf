// A sound asset: 16-bit stereo samples at one rate, shared and never changed once made.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace hy {

class AudioClip {
 public:
  /// Clips are made by the factories and shared as `std::shared_ptr<const AudioClip>`.
  AudioClip(std::string name, int sampleRate, std::vector<int16_t> interleavedStereo);
  /// Makes the samples of a clip `frames` long.
  using Loader = std::function<std::vector<int16_t>()>;
  /// A clip whose samples are made by `load` when first asked for (once, on whichever thread
  /// asks first), so that a clip never played costs no memory. A load of another length is cut
  /// or padded with silence to `frames`.
  AudioClip(std::string name, int sampleRate, size_t frames, Loader load);

  /// A clip from float samples in -1..1 (values beyond are clamped), `channels` 1 (mono, copied
  /// to both sides) or 2 (interleaved left, right).
  static std::shared_ptr<const AudioClip> fromFloat(std::string name, int sampleRate,
                                                    std::span<const float> samples, int channels);

  const std::string& name() const { return name_; }
  /// Frames per second; the backend plays clips at the device rate, so make them at that rate.
  int sampleRate() const { return sampleRate_; }
  /// Interleaved left, right, left, right... (loaded now if they were not yet).
  const std::vector<int16_t>& samples() const;
  /// True once the samples are in memory, so that samples() returns at once: always for a clip
  /// made from samples, after the first load for one made by a Loader. Asks nothing to load.
  bool loaded() const { return loaded_.load(std::memory_order_acquire); }
  /// Stereo frames (samples().size() / 2), known without loading.
  size_t frames() const { return frames_; }
  /// Length in seconds.
  float lengthSeconds() const;

 private:
  std::string name_;
  int sampleRate_;
  size_t frames_;
  mutable Loader load_;
  mutable std::once_flag loading_;
  mutable std::atomic<bool> loaded_{false};
  mutable std::vector<int16_t> samples_;
};

/// How clips are held: shared, immutable, null for "no clip".
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hy
