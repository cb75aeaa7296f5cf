// Flies its object once along an arc, through a raised middle point, to a final point.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

class testmove : public hy::Copyable<testmove> {
 public:
  /// Where the flight ends.
  hy::Ref<hy::GameObject> Final;
  /// Start, raised middle and end of the flight; at least three entries.
  std::vector<hy::Vec2> point = std::vector<hy::Vec2>(3);
  /// Progress of the flight, from 0; the flight is over at 1.
  float count = 0;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace game
