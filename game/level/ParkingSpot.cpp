// The parking spot.
#include "game/level/ParkingSpot.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameConstants.h"
#include "game/level/UINController.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

/// Every body on the object and its parents stops where it is.
void freezeBodiesUp(hy::GameObject& from) {
  // Starts at the given object and climbs to the scene root, so a collider deep inside a vehicle
  // still stops the bodies above it; bodies on sibling objects are not touched.
  for (hy::GameObject* o = &from; o; o = o->parent()) {
    for (hy::Rigidbody* body : o->getComponents<hy::Rigidbody>())
      body->setType(hy::BodyType::Kinematic);
  }
}

// Takes a pointer to member, so the clip is looked up only once the sound manager and its clip set
// are known to exist.
void playSfx(hy::ClipPtr SFX_Sounds::*clip) {
  SoundManager* s = SoundManager::instance.get();
  if (s && s->SFX_spounds) s->PlaySoundSFX((*s->SFX_spounds).*clip);
}

}  // namespace

// With detectTag off every collider counts, whatever its tag.
bool ParkingSpot::counts(const hy::GameObject& other) const {
  return !detectTag || other.tag() == tag;
}

void ParkingSpot::onTriggerEnter(const hy::TriggerInfo& info) {
  hy::GameObject& other = *info.otherObject;
  hy::Log::info(other.tag());
  if (!counts(other)) return;
  PointsToContact -= 1;
  // With PointsToContact at 2, the first entry leaves 1 and waits, the second reaches 0 and parks.
  // After that fired_ blocks a second parking while the count keeps moving.
  if (PointsToContact > 0 || fired_) return;
  park(other);
}

// Gives back what the entry took, so the count follows colliders inside now, not entries so far.
void ParkingSpot::onTriggerExit(const hy::TriggerInfo& info) {
  if (!counts(*info.otherObject)) return;
  PointsToContact += 1;
}

void ParkingSpot::park(hy::GameObject& arrived) {
  fired_ = true;
  freezeBodiesUp(arrived);
  for (const auto& p : Particles) {
    if (hy::GameObject* o = p.get()) o->setActive(true);
  }
  if (auto* v = arrived.getComponentInParent<vehicle::VehicleController>())
    v->setEngineRunning(false);
  // A parked trolley holds its tractor too: left drivable, the tractor would drag the frozen
  // trolley on its hitch with the engine running.
  if (auto* trailer = arrived.getComponentInParent<vehicle::Trailer>()) {
    if (vehicle::VehicleController* tractor = trailer->tractor()) {
      freezeBodiesUp(tractor->gameObject());
      tractor->setEngineRunning(false);
    }
  }
  if (UINController* controller = UINController::instance.get()) {
    if (hy::GameObject* o = controller->gamePlay.get()) o->setActive(false);
    if (hy::GameObject* o = controller->DriveCanvas.get()) o->setActive(false);
    // Judged here rather than with the flag, so the four-second wait does not add to the player's
    // time; the stars must be known before the completion branch pays for them.
    controller->CheckForStars();
  }
  playSfx(&SFX_Sounds::parkSound);
  invoke("CompleteLevel", 4, [this] { CompleteLevel(); });
  invoke("completeSound", 1, [this] { completeSound(); });
}

void ParkingSpot::CompleteLevel() {
  // Only raises the flag; UINController::update() acts on it.
  GameConstants::islevelCompleted = true;
}

void ParkingSpot::completeSound() {
  playSfx(&SFX_Sounds::TargetCompleteSound);
}

}  // namespace game
