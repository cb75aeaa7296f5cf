// Moves every audio source on, in real seconds, at the end of each frame, and hands what sounds to
// the backend. Without a backend (tests, a machine with no sound device) the model runs alone.
//
//   hy::AudioSystem audio;            // or AudioSystem audio(backend.get());
//   runtime.addSystem(audio);
//   runtime.frame(1 / 60.f);
//   audio.voices();                   // what sounded at the end of that frame
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime_system.h"

namespace hy {

class AudioSystem : public RuntimeSystem {
 public:
  /// `backend` is not owned and may be null; it must outlive the system.
  explicit AudioSystem(AudioBackend* backend = nullptr) : backend_(backend) {}

  AudioBackend* backend() const { return backend_; }

  /// Every audio source on an active object of the loaded scenes (the active scene, then the
  /// area that survives loads), in hierarchy order, enabled or not.
  static std::vector<AudioSource*> activeSources(const Runtime& runtime);
  /// What sounds now (muted voices included, marked so), listed from the model.
  static std::vector<AudioVoice> collectVoices(const Runtime& runtime);

  /// The voices as of the end of the last frame, with their group's gain. Their `source`
  /// pointers are for that frame only.
  const std::vector<AudioVoice>& voices() const { return voices_; }

  /// The player's switches: a gain 0..1 per group, 1 at first, for the life of the system (so
  /// for the run; nothing is stored). They act from the end of this frame on.
  void setGroupGain(AudioGroup group, float gain);
  float groupGain(AudioGroup group) const { return gains_[static_cast<size_t>(group)]; }

  void onAudio(Runtime& runtime, float realSeconds) override;
  void onApplicationPause(Runtime& runtime, bool paused) override;
  void onQuit(Runtime& runtime) override;

 private:
  AudioBackend* backend_;
  std::vector<AudioVoice> voices_;
  std::array<float, kAudioGroupCount> gains_{1, 1, 1};
};

}  // namespace hy
