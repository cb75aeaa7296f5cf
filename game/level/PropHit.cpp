// Hits on props.
#include "game/level/PropHit.h"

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
  return trailer && trailer->isAttached();
}

}  // namespace

void PropHit::onCollisionEnter(const hy::CollisionInfo& info) {
  if (info.contactCount < 1 || info.relativeSpeed < minimumSpeed || !info.otherObject) return;
  if (!isPlayersVehicle(*info.otherObject)) return;
  const double now = runtime().time().time();
  if (now - lastHit_ < cooldown) return;
  const UINController* controller = UINController::instance.get();
  if (controller && now - controller->getLastHitTime() < sameBump) return;
  hit();
}

void PropHit::hit() {
  lastHit_ = runtime().time().time();
  if (UINController* controller = UINController::instance.get()) controller->hitToProb();
}

}  // namespace game
