// A button's own click sound.
#include "game/audio/ButtonScript.h"

#include "engine/core/game_object.h"

namespace game {

// Finds the object's audio source once in start; a Click before that, or without a source, plays
// nothing.
hy::Ref<ButtonScript> ButtonScript::instance;

void ButtonScript::start() {
  audio = gameObject().getComponent<hy::AudioSource>();
  instance = this;
}

void ButtonScript::Click() {
  if (hy::AudioSource* source = audio.get()) source->playOneShot(clip);
}

}  // namespace game
