// The music and sound switches and the audio groups they flip; the ghost's switch.
#include "content/scenes/settings_sound.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/toggle.h"
#include "game/audio/SoundSwitches.h"
#include "game/ghost/GhostSwitch.h"

namespace content {

// Hands both toggles to one shared component and leaves their positions as they are;
// showSoundSwitches sets those.
void wireSoundSwitches(hy::Runtime& runtime, hy::Toggle& music, hy::Toggle& sound) {
  auto& switches = runtime.createObject("SoundSwitches").addComponent<game::SoundSwitches>();
  switches.musicToggle = &music;
  switches.soundToggle = &sound;
}

// The component sits on the toggle's own object, so it needs no object of its own.
void wireGhostSwitch(hy::Toggle& ghost) {
  ghost.gameObject().addComponent<game::GhostSwitch>().toggle = &ghost;
}

// Reads the state from the runtime, not from a SoundSwitches object; a null switch is skipped.
void showSoundSwitches(const hy::Runtime& runtime, hy::Toggle* music, hy::Toggle* sound) {
  if (music) music->setIsOn(game::SoundSwitches::musicOn(runtime), false);
  if (sound) sound->setIsOn(game::SoundSwitches::soundOn(runtime), false);
}

}  // namespace content
