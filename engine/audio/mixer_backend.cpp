// Mirrors the sound model onto SDL2_mixer channels.
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/voice_playback.h"
#include "engine/core/log.h"

namespace hy {
namespace {

/// Holds back what the sound libraries print to stderr themselves while the device opens
/// (ALSA lists every failed lookup on a machine without a card): the one warning we log says it.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

/// Opens the device; on failure the reason, else empty.
std::string openDevice(int rate) {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  // Only the rate may change: clips are made at the device rate, always 16-bit stereo.
  if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) !=
      0) {
    std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return reason.empty() ? "no reason given" : reason;
  }
  return {};
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open() {
  if (const std::string failure = openDevice(kPreferredRate); !failure.empty()) {
    Log::warning(cat("No audio device (", failure, "); the game runs silent"));
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Log::info(cat("Audio: ", SDL_GetCurrentAudioDriver(), " driver, ", rate, " Hz, ", channels,
                " channels"));
  return std::unique_ptr<MixerBackend>(new MixerBackend(rate));
}

MixerBackend::MixerBackend(int rate) : rate_(rate), master_(rate) {
  channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
  channelPlayback_.resize(channelOwner_.size());
  // Every buffer goes through the master stage once the channels are summed.
  Mix_SetPostMix(&MixerBackend::postMix, this);
}

MixerBackend::~MixerBackend() {
  if (leftOpen_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [clip, cached] : chunks_)
    Mix_FreeChunk(cached.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::leaveOpenForExit() {
  if (leftOpen_) return;
  Mix_SetPostMix(nullptr, nullptr);
  // Halting waits for the mix in progress: from here the device mixes silence and touches no
  // chunk, nor anything the process's end tears down.
  Mix_HaltChannel(-1);
  for (auto& [clip, cached] : chunks_)
    Mix_FreeChunk(cached.chunk);
  chunks_.clear();
  playing_.clear();
  leftOpen_ = true;
}

Mix_Chunk* MixerBackend::chunkFor(const ClipPtr& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;
  if (clip->sampleRate() != rate_) {
    Log::warning(cat("Clip '", clip->name(), "' is at ", clip->sampleRate(), " Hz, the device at ",
                     rate_, " Hz: it plays at the wrong pitch"));
  }
  // The chunk points into the clip's own samples, which the cache keeps alive.
  const std::vector<int16_t>& samples = clip->samples();
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
  Mix_Chunk* chunk =
      Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  chunks_.emplace(clip.get(), CachedChunk{clip, chunk});
  return chunk;
}

int MixerBackend::freeChannel() {
  const auto count = static_cast<int>(channelOwner_.size());
  for (int channel = 0; channel < count; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  const int grown = Mix_AllocateChannels(count * 2);
  {
    std::lock_guard lock(playbackLock_);
    channelPlayback_.resize(static_cast<size_t>(grown));
  }
  channelOwner_.resize(static_cast<size_t>(grown), 0);
  return grown > count ? count : -1;
}

int MixerBackend::startChannel(const AudioVoice& voice, Mix_Chunk* chunk) {
  // The channel's playback, effect and volume are set before the chunk starts, so the audio
  // thread never mixes a buffer of it the playback has not rendered or at another volume.
  const int channel = freeChannel();
  if (channel < 0) return -1;
  {
    std::lock_guard lock(playbackLock_);
    channelPlayback_[static_cast<size_t>(channel)] = VoicePlayback(voice);
  }
  Mix_UnregisterAllEffects(channel);
  Mix_RegisterEffect(channel, &MixerBackend::renderChannel, nullptr, this);
  Mix_Volume(channel, VoicePlayback::mixerVolume(voice));
  return Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0);
}

void MixerBackend::renderChannel(int channel, void* stream, int length, void* self) {
  auto* backend = static_cast<MixerBackend*>(self);
  std::lock_guard lock(backend->playbackLock_);
  if (channel < 0 || static_cast<size_t>(channel) >= backend->channelPlayback_.size()) return;
  backend->channelPlayback_[static_cast<size_t>(channel)].render(std::span<int16_t>(
      static_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t)));
}

void MixerBackend::mirror(const std::vector<AudioVoice>& voices) {
  ++frame_;
  for (const AudioVoice& voice : voices) {
    if (!voice.clip || voice.clip->frames() == 0) continue;
    auto it = playing_.find(voice.id);
    if (it == playing_.end()) {
      if (voice.paused) continue;
      const int channel = startChannel(voice, chunkFor(voice.clip));
      if (channel < 0) continue;
      // A channel whose sound ended in the mixer may be handed out again before the model ends
      // that voice: the old voice keeps its entry, without a channel, so it is not started twice.
      if (uint64_t previous = channelOwner_[static_cast<size_t>(channel)]) {
        auto old = playing_.find(previous);
        if (old != playing_.end()) old->second.channel = -1;
      }
      channelOwner_[static_cast<size_t>(channel)] = voice.id;
      it = playing_.emplace(voice.id, Playing{channel, frame_}).first;
    }
    it->second.frame = frame_;
    const int channel = it->second.channel;
    if (channel < 0) continue;
    {
      std::lock_guard lock(playbackLock_);
      channelPlayback_[static_cast<size_t>(channel)].follow(voice);
    }
    Mix_Volume(channel, VoicePlayback::mixerVolume(voice));
    const bool paused = Mix_Paused(channel) != 0;
    if (voice.paused && !paused) Mix_Pause(channel);
    if (!voice.paused && paused) Mix_Resume(channel);
  }
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (it->second.frame == frame_) {
      ++it;
      continue;
    }
    const int channel = it->second.channel;
    if (channel >= 0 && channelOwner_[static_cast<size_t>(channel)] == it->first) {
      Mix_HaltChannel(channel);
      channelOwner_[static_cast<size_t>(channel)] = 0;
    }
    it = playing_.erase(it);
  }
}

void MixerBackend::setSuspended(bool suspended) {
  Mix_MasterVolume(suspended ? 0 : MIX_MAX_VOLUME);
}

void MixerBackend::postMix(void* self, uint8_t* stream, int length) {
  auto* backend = static_cast<MixerBackend*>(self);
  const std::span<int16_t> mixed(reinterpret_cast<int16_t*>(stream),
                                 static_cast<size_t>(length) / sizeof(int16_t));
  backend->master_.process(mixed);
  std::lock_guard lock(backend->captureLock_);
  if (backend->capture_) backend->capture_(mixed);
}

void MixerBackend::setCapture(Capture capture) {
  std::lock_guard lock(captureLock_);
  capture_ = std::move(capture);
}

int MixerBackend::playingChannels() const {
  return Mix_Playing(-1);
}

}  // namespace hy
