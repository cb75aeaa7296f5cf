// On a star image of the result: plays the star sound whenever the star becomes visible.
#pragma once

#include "engine/core/component.h"

namespace game {

class StarSounds : public hy::Copyable<StarSounds> {
 protected:
  void onEnable() override;
};

}  // namespace game
