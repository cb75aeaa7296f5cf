// Mixing the model's voices frame by frame, as the speakers would have.
#include "engine/audio/capture_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/wav_file.h"

namespace hy {

// Turns each mirror() call into one slice of stereo sound appended to mixed_. The call first
// matches the voice table to the list by id, then adds the voices in the order they started and
// runs the sum through the master stage.
CaptureBackend::CaptureBackend(int sampleRate, double frameSeconds)
    : rate_(sampleRate), framesPerMirror_(sampleRate * frameSeconds), master_(sampleRate) {}

void CaptureBackend::mirror(const std::vector<AudioVoice>& voices) {
  std::vector<uint64_t> listed;
  listed.reserve(voices.size());
  for (const AudioVoice& voice : voices) {
    if (!voice.clip || voice.clip->frames() == 0) continue;
    auto it = voices_.find(voice.id);
    if (it == voices_.end()) {
      // Not put in the table, so it starts on the first later call that lists it unpaused.
      if (voice.paused) continue;
      it = voices_.emplace(voice.id, Voice{VoicePlayback(voice), 0, false}).first;
      order_.push_back(voice.id);
    }
    it->second.playback.follow(voice);
    it->second.volume = VoicePlayback::mixerVolume(voice);
    it->second.paused = voice.paused;
    listed.push_back(voice.id);
  }
  // The predicate also erases from voices_, keeping the same ids in both containers; voices_.at()
  // below relies on that.
  std::erase_if(order_, [&](uint64_t id) {
    if (std::find(listed.begin(), listed.end(), id) != listed.end()) return false;
    voices_.erase(id);
    return true;
  });

  // Carries the fraction over: at 22050 Hz and 1/60 s a call is due 367.5 frames, so slices
  // alternate between 367 and 368.
  due_ += framesPerMirror_;
  const auto frames = static_cast<size_t>(std::floor(due_));
  due_ -= static_cast<double>(frames);
  if (frames == 0) return;
  const size_t start = mixed_.size();
  mixed_.resize(start + frames * 2, 0);
  // Taken after the resize, which may move the buffer. The new part is zeroed, ready for voices to
  // be added into it.
  const std::span<int16_t> out(mixed_.data() + start, frames * 2);
  scratch_.resize(frames * 2);
  for (uint64_t id : order_) {
    Voice& voice = voices_.at(id);
    if (voice.paused || voice.playback.ended()) continue;
    if (suspended_) {
      // Moves the voice on without adding it, so it resumes further along when the suspension
      // ends.
      voice.playback.skip(frames);
      continue;
    }
    const size_t rendered = voice.playback.render(scratch_);
    clipped_ +=
        mixAtVolume(std::span<const int16_t>(scratch_.data(), rendered * 2), voice.volume, out);
  }
  master_.process(out);
}

bool CaptureBackend::writeWav(const std::filesystem::path& file) const {
  return hy::writeWav(file, rate_, 2, mixed_);
}

}  // namespace hy
