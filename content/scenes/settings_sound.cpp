// The music and sound switches and the sound manager's mute flags.
#include "content/scenes/settings_sound.h"

#include "engine/ui/toggle.h"
#include "game/audio/SoundManager.h"

namespace content {

void wireSoundSwitches(hy::Toggle& music, hy::Toggle& sound) {
  music.onValueChanged.addListener([](bool on) {
    if (game::SoundManager* m = game::SoundManager::instance.get()) m->MuteBackGround(!on);
  });
  sound.onValueChanged.addListener([](bool on) {
    if (game::SoundManager* m = game::SoundManager::instance.get()) {
      m->MuteSFX(!on);
      m->MuteAmbiance(!on);
      m->MuteVoiceOver(!on);
    }
  });
}

void showSoundSwitches(hy::Toggle* music, hy::Toggle* sound) {
  const game::SoundManager* m = game::SoundManager::instance.get();
  if (!m) return;
  if (music) music->setIsOn(!m->IsMuteBackgrounds, false);
  if (sound) sound->setIsOn(!m->IsMuteSFX, false);
}

}  // namespace content
