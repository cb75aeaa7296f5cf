// The GHOST switch of the settings panel: shows or hides the ghost at once, for the rest of the
// run (nothing is stored, like the other switches of the panel).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/ui/toggle.h"

namespace game {

class GhostSwitch : public hy::Copyable<GhostSwitch> {
 public:
  /// The ghost is shown (on at the start of a run).
  static bool shown;
  /// As at the start of a run (for tests).
  static void ResetStatics() { shown = true; }

  /// Set to the run's choice whenever it is shown; flipping it sets the choice.
  hy::Ref<hy::Toggle> toggle;

 protected:
  void onEnable() override;
  void start() override;
};

}  // namespace game
