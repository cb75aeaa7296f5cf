// One voice's playback: its clip from where it has got to, and the volume it is mixed at.
#include "engine/audio/voice_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/master_stage.h"

namespace hy {

VoicePlayback::VoicePlayback(const AudioVoice& voice) : clip_(voice.clip), loop_(voice.loop) {}

void VoicePlayback::follow(const AudioVoice& voice) {
  loop_ = voice.loop;
}

int VoicePlayback::mixerVolume(const AudioVoice& voice) {
  if (voice.mute) return 0;
  const float level = std::clamp(voice.volume, 0.0f, 1.0f) * MasterStage::kHeadroom;
  return static_cast<int>(std::lround(level * kFullMixerVolume));
}

bool VoicePlayback::ended() const {
  return !clip_ || (!loop_ && frame_ >= clip_->frames());
}

size_t VoicePlayback::render(std::span<int16_t> interleavedStereo) {
  const size_t wanted = interleavedStereo.size() / 2;
  const size_t length = clip_ ? clip_->frames() : 0;
  size_t written = 0;
  if (length > 0) {
    const std::vector<int16_t>& samples = clip_->samples();
    while (written < wanted) {
      if (frame_ >= length) {
        if (!loop_) break;
        frame_ = 0;
      }
      const size_t run = std::min(wanted - written, length - frame_);
      std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(frame_ * 2), run * 2,
                  interleavedStereo.begin() + static_cast<std::ptrdiff_t>(written * 2));
      written += run;
      frame_ += run;
    }
  }
  std::fill(interleavedStereo.begin() + static_cast<std::ptrdiff_t>(written * 2),
            interleavedStereo.end(), int16_t{0});
  return written;
}

void VoicePlayback::skip(size_t frames) {
  const size_t length = clip_ ? clip_->frames() : 0;
  if (length == 0) return;
  frame_ += frames;
  if (frame_ >= length) frame_ = loop_ ? frame_ % length : length;
}

size_t mixAtVolume(std::span<const int16_t> in, int volume, std::span<int16_t> out) {
  const size_t count = std::min(in.size(), out.size());
  size_t held = 0;
  for (size_t i = 0; i < count; ++i) {
    // As SDL_MixAudioFormat: scale with a truncating division, then add and saturate.
    const int sum = out[i] + in[i] * volume / kFullMixerVolume;
    const int kept = std::clamp(sum, -32768, 32767);
    held += kept != sum;
    out[i] = static_cast<int16_t>(kept);
  }
  return held;
}

}  // namespace hy
