// Hits on props.
#include "game/level/PropHit.h"

#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/level/UINController.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

/// The player's tractor, or a trolley it tows.
bool isPlayersVehicle(const hy::GameObject& other) {
  if (other.getComponentInParent<vehicle::VehicleController>()) return true;
  const auto* trailer = other.getComponentInParent<vehicle::Trailer>();
  // A trolley that is not hooked up counts no hits, even when it is pushed into a prop.
  return trailer && trailer->isAttached();
}

/// The crash source of the tractor that bumped, itself or through the trolley it tows.
hy::AudioSource* crashSourceOf(hy::GameObject& other) {
  vehicle::VehicleController* v = other.getComponentInParent<vehicle::VehicleController>();
  if (!v) {
    if (auto* trailer = other.getComponentInParent<vehicle::Trailer>()) v = trailer->tractor();
  }
  // Any missing link in the chain gives null, and the hit then counts without a crunch.
  hy::GameObject* group = v ? v->engineSounds() : nullptr;
  hy::GameObject* crash = group ? group->findChild("Crash") : nullptr;
  return crash ? crash->getComponent<hy::AudioSource>() : nullptr;
}

}  // namespace

void PropHit::onCollisionEnter(const hy::CollisionInfo& info) {
  if (info.contactCount < 1 || info.relativeSpeed < minimumSpeed || !info.otherObject) return;
  if (!isPlayersVehicle(*info.otherObject)) return;
  const double now = runtime().time().time();
  // lastHit_ starts at -1e9, so a prop's first bump is never held back by the cooldown.
  if (now - lastHit_ < cooldown) return;
  const UINController* controller = UINController::instance.get();
  // The controller's time covers hits on all props: with sameBump at 0.3, a hit at 10.0 s absorbs
  // a contact with the next fence at 10.2 s.
  if (controller && now - controller->getLastHitTime() < sameBump) return;
  hit(crashSourceOf(*info.otherObject));
}

void PropHit::hit(hy::AudioSource* crunch) {
  // Stamped here rather than in the contact handler, so a direct call starts the cooldown too.
  lastHit_ = runtime().time().time();
  if (crunch && crunchClip && crunch->isActiveAndEnabled()) crunch->playOneShot(crunchClip);
  if (UINController* controller = UINController::instance.get()) {
    // Set before hitToProb(), which hands this source to failLevel() when the hit empties the bar.
    controller->hitSound = crunch;
    controller->hitToProb();
  }
}

}  // namespace game
