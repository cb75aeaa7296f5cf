// The shop's turntable: turns its object, and the tractor standing on it, at a steady pace.
#pragma once

#include "engine/core/component.h"

namespace content {

class DisplayStand : public hy::Copyable<DisplayStand> {
 public:
  /// Turn speed, degrees a second of scaled time (counter-clockwise).
  float degreesPerSecond = 20;

 protected:
  void update() override;
};

}  // namespace content
