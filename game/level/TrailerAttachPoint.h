// A hitch's trigger: one on each tractor's tow hitch, one on each trolley's drawbar ring. When a
// tractor's attach point enters a trolley's, the trolley's shows the level's hook button and
// remembers the tractor; the button (or, set to attach by itself, the entry alone) hands the
// tractor to the trolley's trailer, which joins the two, and the level moves on to its next
// dialogue line.
//
// The listener an attach point adds to the hook button stays for the level: every attach point
// that has been entered runs on every later press.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace vehicle {
class VehicleController;
}

namespace game {

class TrailerAttachPoint : public hy::Copyable<TrailerAttachPoint> {
 public:
  /// Deactivated when the trolley is hooked.
  std::vector<hy::Ref<hy::GameObject>> CollidersToOff;
  /// Activated when the trolley is hooked.
  std::vector<hy::Ref<hy::GameObject>> ObjectsToOn;
  /// The tractor-side attach point that last entered any attach point, and its tractor. Shared by
  /// every attach point of the run; overwritten, never cleared.
  static hy::Ref<TrailerAttachPoint> otherAttacher;
  static hy::Ref<vehicle::VehicleController> otherVehicle;
  /// Hook at once on entry, without the button.
  bool isAutoAttach = false;

  /// Hooks this attach point's trolley to `otherVehicle`.
  void OnJointBtnPress();

  /// Forgets the shared statics, as at the start of a run (for tests).
  static void ResetStatics();

 protected:
  void onTriggerEnter(const hy::TriggerInfo& info) override;
  void onTriggerExit(const hy::TriggerInfo& info) override;

 private:
  /// This attach point has added its listener to the hook button.
  bool Once = false;
};

}  // namespace game
