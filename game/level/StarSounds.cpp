// The star sound.
#include "game/level/StarSounds.h"

#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"

namespace game {

void StarSounds::onEnable() {
  SoundManager* s = SoundManager::instance.get();
  // Silent when the scene has no sound manager or the manager has no clips.
  if (s && s->SFX_spounds) s->PlaySoundSFX(s->SFX_spounds->StarSound);
}

}  // namespace game
