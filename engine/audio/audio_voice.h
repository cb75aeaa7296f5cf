// One sound that is sounding now: what the backend mirrors onto a mixer channel.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace hy {

class AudioSource;

struct AudioVoice {
  /// New for every play and every one-shot; a voice keeps its id while it sounds (a loop that
  /// wraps, a pause) so the backend can follow it.
  uint64_t id = 0;
  /// The source it plays on; valid only during the frame it was listed in.
  const AudioSource* source = nullptr;
  ClipPtr clip;
  /// Effective volume 0..1 (the source's volume, times the one-shot's scale).
  float volume = 1;
  bool mute = false;
  bool loop = false;
  /// Paused with AudioSource::pause(): held where it is, not heard.
  bool paused = false;
  /// Seconds into the clip.
  float position = 0;
  bool oneShot = false;

  /// Heard right now (not muted, not paused, not silent).
  bool audible() const { return !mute && !paused && volume > 0; }
};

}  // namespace hy
