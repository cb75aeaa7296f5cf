// The audio system: advances the model and mirrors it.
#include "engine/audio/audio_system.h"

#include "engine/core/runtime.h"

namespace hy {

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
  if (backend_) backend_->mirror(voices_);
}

void AudioSystem::onApplicationPause(Runtime&, bool paused) {
  if (backend_) backend_->setSuspended(paused);
}

void AudioSystem::onQuit(Runtime&) {
  voices_.clear();
  if (backend_) backend_->mirror(voices_);
}

}  // namespace hy
