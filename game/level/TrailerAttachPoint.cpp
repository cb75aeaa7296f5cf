// The hitch triggers and the hook-up.
#include "game/level/TrailerAttachPoint.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "game/level/UINController.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace game {

// The hook button's listener carries no tractor, so the press reads the latest pair from these
// two.
hy::Ref<TrailerAttachPoint> TrailerAttachPoint::otherAttacher;
hy::Ref<vehicle::VehicleController> TrailerAttachPoint::otherVehicle;

namespace {

// Null when there is no controller or it has no button; callers then skip the button and carry on.
hy::GameObject* hookButton() {
  UINController* controller = UINController::instance.get();
  return controller ? controller->HookBtn.get() : nullptr;
}

}  // namespace

void TrailerAttachPoint::ResetStatics() {
  otherAttacher.reset();
  otherVehicle.reset();
}

void TrailerAttachPoint::onTriggerEnter(const hy::TriggerInfo& info) {
  auto* attacher = info.otherObject->getComponent<TrailerAttachPoint>();
  if (!attacher) return;
  // Only a tractor's attach point goes on: a trolley's entering a tractor's stops here.
  auto* vehicle = attacher->gameObject().getComponentInParent<vehicle::VehicleController>();
  if (!vehicle) return;
  hy::GameObject* button = hookButton();
  if (button) button->setActive(true);
  // One listener per attach point: adding another on each entry would make a single press hook the
  // trolley several times.
  if (!Once && button) {
    if (auto* b = button->getComponent<hy::Button>()) {
      // The listener keeps a Ref and checks it at each press, instead of holding a bare pointer to
      // this attach point.
      hy::Ref<TrailerAttachPoint> self = this;
      b->onClick.addListener([self] {
        if (TrailerAttachPoint* p = self.get()) p->OnJointBtnPress();
      });
      hy::Log::info("ADDED____" + gameObject().name());
    }
  }
  Once = true;
  otherAttacher = attacher;
  otherVehicle = vehicle;
  hy::Log::info("JOINTBTNPRESS__" + attacher->gameObject().name() + "__" +
                vehicle->gameObject().name());
  // Must come after the two statics are set, since OnJointBtnPress() returns at once without them.
  if (isAutoAttach) OnJointBtnPress();
}

void TrailerAttachPoint::onTriggerExit(const hy::TriggerInfo& info) {
  // Either side leaving hides the button, with no check for a tractor. The remembered pair stays
  // as it is.
  if (!info.otherObject->getComponent<TrailerAttachPoint>()) return;
  if (hy::GameObject* button = hookButton()) button->setActive(false);
}

void TrailerAttachPoint::OnJointBtnPress() {
  TrailerAttachPoint* attacher = otherAttacher.get();
  vehicle::VehicleController* vehicle = otherVehicle.get();
  if (!attacher || !vehicle) return;
  hy::Log::info("JOINTBTNPRESS__" + attacher->gameObject().name() + "__" +
                vehicle->gameObject().name() + "___" + gameObject().name());
  // The trolley's top is its trailer's object: trolleys live under their level's props object,
  // so the scene root above them is not the trolley.
  auto* trailer = gameObject().getComponentInParent<vehicle::Trailer>();
  if (trailer) hy::Log::info(trailer->gameObject().name());
  // Without a Trailer above, the message goes to the scene root instead.
  hy::GameObject& top = trailer ? trailer->gameObject() : gameObject().root();
  // The receiver is found by name at run time, so renaming it on the other side gives no compile
  // error here.
  top.sendMessage("AttachTrailer", vehicle);
  if (UINController* controller = UINController::instance.get()) controller->DisplayDialogues();
  if (hy::GameObject* button = hookButton()) button->setActive(false);
  // Switched off so that this box starts no further hook-up and does not bring the button back
  // while the trolley is towed.
  if (auto* collider = gameObject().getComponent<hy::BoxCollider>()) collider->setEnabled(false);
  for (const auto& o : CollidersToOff) {
    if (hy::GameObject* g = o.get()) g->setActive(false);
  }
  for (const auto& o : ObjectsToOn) {
    if (hy::GameObject* g = o.get()) g->setActive(true);
  }
}

}  // namespace game
