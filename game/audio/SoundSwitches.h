// The player's MUSIC and SOUND switches. They act on the audio system's group gains, below the
// sound manager's mute flags, so the manager's mute and fade rules stay as they are and no fade
// or resume can turn a switched-off group back on. They last for the run: nothing is stored.
//
// SOUND covers every effect (clicks, jingles, the engine, crashes, the hitch); turning it on
// clicks after the effects come back, turning it off clicks before they go, on a source of its
// own that no switch silences. MUSIC clicks as any button does.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/ui/toggle.h"

namespace hy {
class Runtime;
}

namespace game {

class SoundSwitches : public hy::Copyable<SoundSwitches> {
 public:
  /// Shown on and off as the run has them when the component starts; flipping one switches.
  hy::Ref<hy::Toggle> musicToggle;
  hy::Ref<hy::Toggle> soundToggle;

  /// Without an audio system (no sound at all) both read as on.
  static bool musicOn(const hy::Runtime& runtime);
  static bool soundOn(const hy::Runtime& runtime);

  void setMusicOn(bool on);
  void setSoundOn(bool on);

  /// The source of the SOUND switch's own click.
  hy::AudioSource* clickSource() const { return click_.get(); }

 protected:
  void awake() override;
  void start() override;

 private:
  hy::Ref<hy::AudioSource> click_;
};

}  // namespace game
