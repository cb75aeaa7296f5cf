// The seam between the sound model and a sound device. The game runs without one in tests.
#pragma once

#include <vector>

#include "engine/audio/audio_voice.h"

namespace hy {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Frames per second of the device: make clips at this rate.
  virtual int sampleRate() const = 0;
  /// Makes the speakers play exactly `voices` (what the model sounds this frame): starts the new
  /// ones, follows volume, mute and pause, and ends those no longer listed.
  virtual void mirror(const std::vector<AudioVoice>& voices) = 0;
  /// Silences everything at once (the app went to the background), or lets it sound again.
  virtual void setSuspended(bool suspended) = 0;
};

}  // namespace hy
