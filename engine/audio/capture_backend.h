// A backend with no device: each frame it mixes the voices it is given, through the same voice
// playback and master stage as the speakers, into a buffer a test or a tool can measure or write
// out as a WAV file. Deterministic: the frame time is fixed, no clock is read.
//
//   hy::CaptureBackend capture(44100, 1 / 60.0);
//   hy::AudioSystem audio(&capture);
//   ... runtime.frame(1 / 60.f) ...
//   capture.samples();                     // interleaved 16-bit stereo, 735 frames a frame
//   capture.writeWav("level1.wav");        // false when it cannot be written
#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/master_stage.h"
#include "engine/audio/voice_playback.h"

namespace hy {

class CaptureBackend : public AudioBackend {
 public:
  /// Mixes `frameSeconds` of sound at `sampleRate` for each mirror (the headless frame time);
  /// fractions of a sample are carried to the next frame.
  CaptureBackend(int sampleRate, double frameSeconds);

  int sampleRate() const override { return rate_; }
  /// Starts the new voices from their clips' beginning, follows volume, mute and pause, ends
  /// those no longer listed, then mixes one frame's sound.
  void mirror(const std::vector<AudioVoice>& voices) override;
  /// Suspended, the frames mix silence (the voices still move on), as the speakers do.
  void setSuspended(bool suspended) override { suspended_ = suspended; }

  /// Everything mixed so far: interleaved 16-bit stereo.
  const std::vector<int16_t>& samples() const { return mixed_; }
  /// Stereo frames mixed so far.
  size_t frames() const { return mixed_.size() / 2; }
  /// How often adding a voice took a sample past 16 bits, where it was held before the master
  /// stage: clipping the limiter cannot undo (0 while the headroom is enough).
  size_t clippedBeforeTheMaster() const { return clipped_; }
  /// Writes samples() as a 16-bit stereo WAV file; false when it could not be written whole.
  bool writeWav(const std::filesystem::path& file) const;

 private:
  struct Voice {
    VoicePlayback playback;
    int volume;
    bool paused;
  };

  int rate_;
  double framesPerMirror_;
  double due_ = 0;
  bool suspended_ = false;
  MasterStage master_;
  std::unordered_map<uint64_t, Voice> voices_;
  std::vector<uint64_t> order_;  // voices in the order they started, so sums are repeatable
  std::vector<int16_t> scratch_;
  std::vector<int16_t> mixed_;
  size_t clipped_ = 0;
};

}  // namespace hy
