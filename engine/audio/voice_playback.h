// How one voice is played: the one piece of per-voice processing both backends share, so that a
// voice sounds the same through the speakers and in a capture.
//
// Whatever is done to a voice goes in here once, and both backends take it from here:
// - its mixer volume (the voice's own, mute, its group's gain, the master headroom):
//   mixerVolume(). The live
//   backend sets it on the voice's mixer channel; the capture mixes at it with mixAtVolume(),
//   SDL_mixer's own arithmetic.
// - its sound (the clip from where it has got to, looping, at its pitch): render(). The live
//   backend keeps a
//   VoicePlayback per mixer channel and renders the channel's every buffer through it (a channel
//   effect over the chunk, which therefore only paces the channel); the capture keeps one per
//   voice and mixes what it renders.
// follow() takes on each frame what the model changes while a voice sounds. So a gain (a channel
// switched off) goes into mixerVolume(), and processing of the sound itself (a pitch) into
// render(), with its settings taken on in follow().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"

namespace hy {

/// SDL_mixer's full channel volume.
inline constexpr int kFullMixerVolume = 128;

class VoicePlayback {
 public:
  VoicePlayback() = default;
  /// Plays `voice` from the start of its clip (as a mixer channel starts a chunk).
  explicit VoicePlayback(const AudioVoice& voice);

  /// Takes on what may change while a voice sounds.
  void follow(const AudioVoice& voice);

  /// The volume, 0..kFullMixerVolume, the voice is mixed at: its own (silent when muted) times
  /// its group's gain (the player's switches), with the master stage's headroom.
  static int mixerVolume(const AudioVoice& voice);

  /// Writes the voice's next out.size() / 2 stereo frames, before volume, and moves on by as
  /// many times its pitch (read between two frames by linear interpolation; at pitch 1 the
  /// samples are copied as they are). A clip that ends (not looping) leaves the rest silent.
  /// Returns the frames that came from the clip.
  size_t render(std::span<int16_t> interleavedStereo);
  /// Moves on as `frames` of rendering would, without rendering (a suspended mix: silent while
  /// the voice runs on).
  void skip(size_t frames);

  /// A one-shot's clip has run out.
  bool ended() const;

 private:
  size_t renderAsItIs(std::span<int16_t> out);
  size_t renderPitched(std::span<int16_t> out);
  /// Carries `frames` (fractional) on from the current position, wrapping a loop.
  void advance(double frames);

  ClipPtr clip_;
  bool loop_ = false;
  float pitch_ = 1;
  size_t frame_ = 0;
  double fraction_ = 0;  // of the way from frame_ to the next frame
};

/// Adds `in` at `volume` (0..kFullMixerVolume) into `out`, each sum held within 16 bits: the
/// arithmetic of SDL_mixer's channel mix, so a capture adds up as the speakers do. Returns how
/// many of its sums were held at the 16-bit limits (clipping the master stage cannot undo).
size_t mixAtVolume(std::span<const int16_t> in, int volume, std::span<int16_t> out);

}  // namespace hy
