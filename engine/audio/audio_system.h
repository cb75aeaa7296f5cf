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
#include <cstdint>
#include <functional>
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

  /// Asked to have a clip made soon (see holdUnloadedClips).
  using ClipRequest = std::function<void(const ClipPtr&)>;
  /// From now on a new voice whose clip is not loaded yet reaches the backend a frame late: its
  /// clip goes to `request` (a ClipWarmup makes it first thing in the next frame), so the frame
  /// in hand ends without waiting for it. The frame after, the voice goes to the backend whatever,
  /// which loads the clip then if nothing has. voices() lists it all along. An empty function
  /// hands every voice over at once again.
  void holdUnloadedClips(ClipRequest request);

  void onAudio(Runtime& runtime, float realSeconds) override;
  void onApplicationPause(Runtime& runtime, bool paused) override;
  void onQuit(Runtime& runtime) override;

 private:
  /// What goes to the backend this frame: voices_ less those held back.
  const std::vector<AudioVoice>& toBackend();

  AudioBackend* backend_;
  std::vector<AudioVoice> voices_;
  ClipRequest request_;
  std::vector<uint64_t> held_;  // ids of the voices held back last frame
  std::vector<AudioVoice> handed_;
  std::array<float, kAudioGroupCount> gains_{1, 1, 1};
};

}  // namespace hy
