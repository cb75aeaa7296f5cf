// One sound that is sounding now: what the backend mirrors onto a mixer channel.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace hy {

class AudioSource;

/// What the player's sound switches act on. Every source is in one group; the system's gain for
/// the group scales each of its voices, below any mute the game sets on the source.
enum class AudioGroup : uint8_t {
  /// Every effect: clicks, jingles, the engine, crashes, the hitch.
  Effects,
  /// The background music.
  Music,
  /// The sound switch's own click, which must be heard as the switch turns the effects off.
  Switches,
};
inline constexpr int kAudioGroupCount = 3;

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
  AudioGroup group = AudioGroup::Effects;
  /// The group's gain 0..1 (the player's switches), set by the AudioSystem; the source's own
  /// volume and mute are apart from it.
  float gain = 1;
  /// Playback rate: 2 plays the clip an octave up and twice as fast.
  float pitch = 1;

  /// Heard right now (not muted, not paused, not silent, its group not switched off).
  bool audible() const { return !mute && !paused && volume > 0 && gain > 0; }
  /// The level it is heard at, 0..1.
  float level() const { return audible() ? volume * gain : 0.0f; }
};

}  // namespace hy
