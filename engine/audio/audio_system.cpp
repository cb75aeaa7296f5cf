// The audio system: advances the model and mirrors it.
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/runtime.h"

namespace hy {

// Advances the active, enabled sources each frame, lists their voices, puts the group gains on
// them and hands the list to the backend if there is one. When a clip request function is set, a
// new voice with an unloaded clip is kept from the backend for one call, while voices_ still lists
// it.
std::vector<AudioSource*> AudioSystem::activeSources(const Runtime& runtime) {
  return runtime.findAll<AudioSource>();
}

std::vector<AudioVoice> AudioSystem::collectVoices(const Runtime& runtime) {
  std::vector<AudioVoice> out;
  for (const AudioSource* source : activeSources(runtime)) {
    if (source->isActiveAndEnabled()) source->collectVoices(out);
  }
  return out;
}

void AudioSystem::onAudio(Runtime& runtime, float realSeconds) {
  voices_.clear();
  for (AudioSource* source : activeSources(runtime)) {
    if (!source->isActiveAndEnabled()) continue;
    source->advance(realSeconds);
    source->collectVoices(voices_);
  }
  // Must come before toBackend(), which copies voices into handed_ with the gain they have by
  // then.
  for (AudioVoice& voice : voices_)
    voice.gain = groupGain(voice.group);
  if (backend_) backend_->mirror(toBackend());
}

void AudioSystem::holdUnloadedClips(ClipRequest request) {
  request_ = std::move(request);
  held_.clear();
}

const std::vector<AudioVoice>& AudioSystem::toBackend() {
  if (!request_) return voices_;
  handed_.clear();
  std::vector<uint64_t> holding;
  for (const AudioVoice& voice : voices_) {
    // An id gets one delay only: voice 7, unloaded, is held and its clip requested in one frame,
    // then found here in the next and handed over, loaded or not.
    const bool heldBefore = std::find(held_.begin(), held_.end(), voice.id) != held_.end();
    if (voice.clip && !voice.clip->loaded() && !heldBefore) {
      holding.push_back(voice.id);
      request_(voice.clip);
      continue;
    }
    handed_.push_back(voice);
  }
  // Replaced whole, so ids from earlier frames drop out; held_ itself has to stay unchanged while
  // the loop searches it.
  held_ = std::move(holding);
  return handed_;
}

void AudioSystem::setGroupGain(AudioGroup group, float gain) {
  gains_[static_cast<size_t>(group)] = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
}

void AudioSystem::onApplicationPause(Runtime&, bool paused) {
  if (backend_) backend_->setSuspended(paused);
}

void AudioSystem::onQuit(Runtime&) {
  // An empty list makes the backend end every voice it still follows.
  voices_.clear();
  if (backend_) backend_->mirror(voices_);
}

}  // namespace hy
