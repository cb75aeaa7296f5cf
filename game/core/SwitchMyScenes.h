// Loads a scene by build index from a button.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class SwitchMyScenes : public hy::Component {
 public:
  /// Loads the scene at build position `index` at the end of the frame.
  void LoadScene(int32_t index);
};

}  // namespace game
