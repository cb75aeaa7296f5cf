// The sound switches on the audio system's group gains.
#include "game/audio/SoundSwitches.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"

namespace game {
namespace {

// Turns the music and effects groups on and off through the audio system's group gains, and keeps
// no flag of its own. The state is read back from the gain, where above 0 means on, so both
// toggles show what is really in force. A toggle's listener calls its setter, which plays a click
// and writes the gain. With no audio system, reads give on and writes do nothing.
bool groupOn(const hy::Runtime& runtime, hy::AudioGroup group) {
  const hy::AudioSystem* audio = runtime.service<hy::AudioSystem>();
  return !audio || audio->groupGain(group) > 0;
}

void setGroup(hy::Runtime& runtime, hy::AudioGroup group, bool on) {
  if (hy::AudioSystem* audio = runtime.service<hy::AudioSystem>())
    audio->setGroupGain(group, on ? 1.0f : 0.0f);
}

}  // namespace

bool SoundSwitches::musicOn(const hy::Runtime& runtime) {
  return groupOn(runtime, hy::AudioGroup::Music);
}

bool SoundSwitches::soundOn(const hy::Runtime& runtime) {
  return groupOn(runtime, hy::AudioGroup::Effects);
}

void SoundSwitches::awake() {
  auto& source = gameObject().addComponent<hy::AudioSource>();
  // Keeps the source quiet until setSoundOn plays its one-shot.
  source.playOnAwake = false;
  source.group = hy::AudioGroup::Switches;
  click_ = source;
}

void SoundSwitches::start() {
  // The listeners hold this reference rather than a bare pointer: once the component is gone,
  // get() gives null and a flip does nothing.
  const hy::Ref<SoundSwitches> self(this);
  if (hy::Toggle* t = musicToggle.get()) {
    // Set before the listener is added, so showing the current state cannot run setMusicOn and
    // click.
    t->setIsOn(musicOn(runtime()), false);
    t->onValueChanged.addListener([self](bool on) {
      if (SoundSwitches* s = self.get()) s->setMusicOn(on);
    });
  }
  if (hy::Toggle* t = soundToggle.get()) {
    t->setIsOn(soundOn(runtime()), false);
    t->onValueChanged.addListener([self](bool on) {
      if (SoundSwitches* s = self.get()) s->setSoundOn(on);
    });
  }
}

void SoundSwitches::setMusicOn(bool on) {
  if (SoundManager* m = SoundManager::instance.get()) m->ButtonClick();
  setGroup(runtime(), hy::AudioGroup::Music, on);
}

void SoundSwitches::setSoundOn(bool on) {
  SoundManager* m = SoundManager::instance.get();
  if (on) {
    setGroup(runtime(), hy::AudioGroup::Effects, true);
    if (m) m->ButtonClick();
    return;
  }
  // Heard as the effects go: the player hears the switch do what it says.
  hy::AudioSource* click = click_.get();
  // If the manager, the catalogue or an active source is lacking, only the click is dropped; the
  // group still goes off below.
  if (m && m->SFX_spounds && click && click->isActiveAndEnabled())
    click->playOneShot(m->SFX_spounds->ButtonClip);
  setGroup(runtime(), hy::AudioGroup::Effects, false);
}

}  // namespace game
