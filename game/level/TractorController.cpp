// The game's rules on the tractor.
#include "game/level/TractorController.h"

#include "engine/core/events.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "game/core/GameConstants.h"
#include "game/core/GameKeys.h"
#include "game/level/AnimalStartle.h"
#include "game/level/UINController.h"

namespace game {

void TractorController::onVehicleEnabled() {
  int32_t id = hy::prefs(runtime()).getInt(keys::kVehicleId, 0);
  const UINController* level = UINController::instance.get();
  // The upper bound is checked only when a controller with a filled line-up exists; a negative id
  // is refused either way.
  if (id < 0 ||
      (level && !level->Tractors.empty() && id >= static_cast<int32_t>(level->Tractors.size()))) {
    hy::Log::warning(hy::cat("Tractor ", id, " is not in the line-up; taking tractor 0's bumps"));
    id = 0;
  }
  // Id 0 needs a bump of 1 m/s, id 3 one of 4 m/s.
  minimumCollisionForce = static_cast<float>(id + 1);
}

void TractorController::onVehicleCollision(const hy::CollisionInfo& info) {
  if (!info.otherObject || info.otherObject->tag() != "Animal") return;
  AnimalStartle* startle = info.otherObject->getComponent<AnimalStartle>();
  if (startle) startle->startle(transform().position());
  // An animal without AnimalStartle still fails the level, just with no sound to keep audible on
  // the failed screen.
  UINController::failLevel(FailureCause::Animal, startle ? startle->sound.get() : nullptr);
}

void TractorController::onEngineSoundsCreated(hy::AudioSource& /*idle*/, hy::AudioSource& load) {
  // One source is enough to silence the engine, because StopSound() switches off the object that
  // groups the tractor's sources.
  UINController::temp = &load;
}

}  // namespace game
