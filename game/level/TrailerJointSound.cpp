// The hitch's clunk.
#include "game/level/TrailerJointSound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"
#include "vehicle/Trailer.h"

namespace game {

void TrailerJointSound::awake() {
  auto* trailer = gameObject().getComponent<vehicle::Trailer>();
  // Looks only on its own object, so the component must sit beside the Trailer; elsewhere it warns
  // and does nothing.
  if (!trailer) {
    hy::Log::warning(hy::cat("'", gameObject().name(), "' has a joint sound but no trailer"));
    return;
  }
  // The callback captures nothing and finds the sound manager at each joining, so it depends
  // neither on this component nor on a manager existing at wake-up.
  trailer->onAttached = [](vehicle::Trailer&, vehicle::VehicleController&) {
    SoundManager* s = SoundManager::instance.get();
    if (!s || !s->SFX_spounds) return;
    if (hy::AudioSource* source = s->GetAudioSourceSFX())
      source->playOneShot(s->SFX_spounds->jointSound);
  };
}

}  // namespace game
