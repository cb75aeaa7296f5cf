// On a trolley, beside its Trailer: the metallic clunk of the hitch closing, played through the
// sound manager's effects channel each time the trolley is joined to a tractor.
#pragma once

#include "engine/core/component.h"

namespace game {

class TrailerJointSound : public hy::Copyable<TrailerJointSound> {
 protected:
  void awake() override;
};

}  // namespace game
