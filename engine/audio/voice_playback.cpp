// One voice's playback: its clip from where it has got to, and the volume it is mixed at.
#include "engine/audio/voice_playback.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/master_stage.h"

namespace hy {

// Renders one voice from its clip into interleaved 16-bit stereo and works out the volume it is
// mixed at. The position is frame_ plus fraction_, and both rendering and skipping carry it
// forward, so successive calls continue where the last one stopped. render() copies samples or
// interpolates between them and fills the remainder with silence; its output is before volume,
// which mixAtVolume() applies while adding it to a mix.
VoicePlayback::VoicePlayback(const AudioVoice& voice)
    : clip_(voice.clip), loop_(voice.loop), pitch_(voice.pitch) {}

void VoicePlayback::follow(const AudioVoice& voice) {
  loop_ = voice.loop;
  pitch_ = voice.pitch;
}

int VoicePlayback::mixerVolume(const AudioVoice& voice) {
  if (voice.mute) return 0;
  const float level = std::clamp(voice.volume * voice.gain, 0.0f, 1.0f) * MasterStage::kHeadroom;
  return static_cast<int>(std::lround(level * kFullMixerVolume));
}

bool VoicePlayback::ended() const {
  // A looping voice with a clip never ends; a one-shot with zero frames has ended before its first
  // render.
  return !clip_ || (!loop_ && frame_ >= clip_->frames());
}

size_t VoicePlayback::render(std::span<int16_t> interleavedStereo) {
  // The plain copy needs a whole-frame position as well as pitch 1: a fraction left by an earlier
  // pitch stays, since advancing by 1 keeps it, and such a voice goes on being interpolated.
  const size_t written = clip_ && clip_->frames() > 0
                             ? (pitch_ == 1 && fraction_ == 0 ? renderAsItIs(interleavedStereo)
                                                              : renderPitched(interleavedStereo))
                             : 0;
  std::fill(interleavedStereo.begin() + static_cast<std::ptrdiff_t>(written * 2),
            interleavedStereo.end(), int16_t{0});
  return written;
}

size_t VoicePlayback::renderAsItIs(std::span<int16_t> out) {
  const size_t wanted = out.size() / 2;
  const size_t length = clip_->frames();
  const std::vector<int16_t>& samples = clip_->samples();
  size_t written = 0;
  while (written < wanted) {
    if (frame_ >= length) {
      if (!loop_) break;
      frame_ = 0;
    }
    // Each run stops at the end of the buffer or of the clip, whichever is nearer, so a short loop
    // may take several runs.
    const size_t run = std::min(wanted - written, length - frame_);
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(frame_ * 2), run * 2,
                out.begin() + static_cast<std::ptrdiff_t>(written * 2));
    written += run;
    frame_ += run;
  }
  return written;
}

size_t VoicePlayback::renderPitched(std::span<int16_t> out) {
  const size_t wanted = out.size() / 2;
  const size_t length = clip_->frames();
  const std::vector<int16_t>& samples = clip_->samples();
  size_t written = 0;
  while (written < wanted) {
    if (frame_ >= length) {
      if (!loop_) break;
      // renderAsItIs() can leave a loop at exactly length, so a pitch change may arrive here with
      // the position not yet wrapped.
      frame_ %= length;
    }
    // The frame after the last is the first again on a loop, silence on a clip that ends.
    const size_t next = frame_ + 1 < length ? frame_ + 1 : (loop_ ? 0 : length);
    const auto t = static_cast<float>(fraction_);
    for (size_t c = 0; c < 2; ++c) {
      const float a = samples[frame_ * 2 + c];
      const float b = next < length ? samples[next * 2 + c] : 0.0f;
      out[written * 2 + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
    }
    ++written;
    advance(pitch_);
  }
  return written;
}

void VoicePlayback::advance(double frames) {
  const size_t length = clip_ ? clip_->frames() : 0;
  if (length == 0) return;
  // At frame 3 of a 4-frame loop with fraction 0.75, advancing 1.5 gives 2.25: fraction_ becomes
  // 0.25 and frame_ 5, which wraps to 1.
  const double whole = std::floor(fraction_ + frames);
  fraction_ = fraction_ + frames - whole;
  frame_ += static_cast<size_t>(whole);
  if (frame_ >= length) {
    if (loop_) {
      frame_ %= length;
    } else {
      frame_ = length;
      fraction_ = 0;
    }
  }
}

void VoicePlayback::skip(size_t frames) {
  advance(static_cast<double>(frames) * pitch_);
}

size_t mixAtVolume(std::span<const int16_t> in, int volume, std::span<int16_t> out) {
  const size_t count = std::min(in.size(), out.size());
  size_t held = 0;
  for (size_t i = 0; i < count; ++i) {
    // As SDL_MixAudioFormat: scale with a truncating division, then add and saturate.
    const int sum = out[i] + in[i] * volume / kFullMixerVolume;
    // For example, 30000 plus 10000 at volume 64 makes 35000, which is kept as 32767 and counted
    // once in held.
    const int kept = std::clamp(sum, -32768, 32767);
    held += kept != sum;
    out[i] = static_cast<int16_t>(kept);
  }
  return held;
}

}  // namespace hy
