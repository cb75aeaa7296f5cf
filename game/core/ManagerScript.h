// Stores a scene-set number under "LevelUnlocked" when its scene starts.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class ManagerScript : public hy::Component {
 public:
  /// Set in the scene.
  int32_t levelUnlock = 0;

 protected:
  void start() override;
};

}  // namespace game
