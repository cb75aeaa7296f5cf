// The SDL2_mixer backend: one Mix_Chunk per clip, one mixer channel per sounding voice, whose
// sound a channel effect renders through the voice's playback (see voice_playback.h). Open it
// once per process (closing the device takes about 70 ms). SDL's own SDL_AUDIODRIVER picks the
// driver: "dummy" or "disk" on machines without a sound card.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/master_stage.h"
#include "engine/audio/voice_playback.h"

struct Mix_Chunk;

namespace hy {

class MixerBackend : public AudioBackend {
 public:
  /// The device rate asked for; the device may give another (see sampleRate()).
  static constexpr int kPreferredRate = 44100;

  /// Opens the default device as 16-bit stereo. With no device at all: null and one warning,
  /// and the game runs silent.
  static std::unique_ptr<MixerBackend> open();
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  int sampleRate() const override { return rate_; }
  void mirror(const std::vector<AudioVoice>& voices) override;
  void setSuspended(bool suspended) override;

  /// Receives every mixed buffer (interleaved 16-bit stereo, after the master stage) on the audio
  /// thread, for tests and tools; an empty function stops the capture.
  using Capture = std::function<void(std::span<const int16_t>)>;
  void setCapture(Capture capture);
  /// Mixer channels sounding now.
  int playingChannels() const;
  /// For a process about to end: silences every channel and frees the chunks; the device is
  /// left for the process's end to close. Closing it waits while SDL
  /// drains two buffers (about 50 ms), a wait a quitting game need not make. Only the
  /// destructor may follow.
  void leaveOpenForExit();

 private:
  explicit MixerBackend(int rate);
  Mix_Chunk* chunkFor(const ClipPtr& clip);
  /// A channel with nothing playing on it, growing the mixer when all are busy; -1 if it cannot.
  int freeChannel();
  int startChannel(const AudioVoice& voice, Mix_Chunk* chunk);
  /// The channel effect that renders each channel's sound through its voice's playback.
  static void renderChannel(int channel, void* stream, int length, void* self);
  static void postMix(void* self, uint8_t* stream, int length);

  struct CachedChunk {
    ClipPtr clip;  // keeps the samples the chunk points into alive
    Mix_Chunk* chunk;
  };
  struct Playing {
    int channel;  // -1: it was started and has since lost its channel (ended in the mixer)
    int frame;    // last mirror that listed it
  };

  int rate_;
  int frame_ = 0;
  std::unordered_map<const AudioClip*, CachedChunk> chunks_;
  std::unordered_map<uint64_t, Playing> playing_;
  std::vector<uint64_t> channelOwner_;  // voice id per mixer channel, 0 when free
  // Never held while calling into SDL_mixer: the audio thread takes it inside the mixer's lock.
  std::mutex playbackLock_;
  std::vector<VoicePlayback> channelPlayback_;  // per mixer channel
  MasterStage master_;                          // used on the audio thread only
  std::mutex captureLock_;
  Capture capture_;
  bool leftOpen_ = false;
};

}  // namespace hy
