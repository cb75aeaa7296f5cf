// Reads a clip at a playback rate, with linear interpolation between frames: how a voice's pitch
// is heard, in the live mixer and in anything else that mixes the model's voices.
#pragma once

#include <cstddef>
#include <span>

#include "engine/audio/audio_clip.h"

namespace hy {

class ClipReader {
 public:
  /// From `startSeconds` into `clip`; a looping reader wraps at the clip's end, another one
  /// stops there.
  ClipReader(ClipPtr clip, bool loop, double startSeconds = 0);

  /// Writes the next frames (interleaved left, right, -1..1) into `out`, read `pitch` times as
  /// fast as the clip's own rate; 1 reads the samples as they are. Past the end of a clip that
  /// does not loop, writes silence. Returns the frames that came from the clip.
  size_t read(std::span<float> out, float pitch);

  /// Frames into the clip (fractional).
  double position() const { return position_; }
  bool ended() const { return ended_; }

 private:
  ClipPtr clip_;
  bool loop_;
  double position_;
  bool ended_ = false;
};

}  // namespace hy
