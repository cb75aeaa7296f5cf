// A trigger volume over water: the tractor falling in fails the level. Anything else (a trolley,
// an animal) may splash about.
#pragma once

#include "engine/core/component.h"

namespace game {

class Dead_InWater : public hy::Copyable<Dead_InWater> {
 protected:
  void onTriggerEnter(const hy::TriggerInfo& info) override;
};

}  // namespace game
