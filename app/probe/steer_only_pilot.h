// The level's autopilot with its hands on the steering only: it steers the tractor as a thumb on
// the wheel would (the driving controls' touch steer) and publishes the gas and brake it wants, so
// that a browser test presses the real pedals with real touches and the run still ends in the
// bay.
//
//   app::SteerOnlyPilot pilot;
//   if (std::string why = pilot.start(runtime); !why.empty()) return why;
//   ... each frame: hold the gas pedal while pilot.wants().gas > 0, the brake while brake > 0
#pragma once

#include <memory>
#include <string>

#include "engine/core/object_db.h"

namespace hy {
class Runtime;
}

namespace content {
class Autopilot;
}

namespace app {

class SteerOnlyPilot {
 public:
  /// The steer the pilot puts on the controls (-1..1) and the pedals it would hold (0..1).
  struct Wants {
    float steer = 0;
    float gas = 0;
    float brake = 0;
  };

  /// Engages the autopilot on the level in play (PLAY pressed). Empty, or why it could not. A
  /// pilot already driving the level is taken over, not doubled.
  std::string start(hy::Runtime& runtime);

  /// What it asks for now; all zero once it has stopped driving.
  Wants wants() const;
  /// "driving", "parked", "gave up", or "none": never started, or gone with its level.
  std::string state() const;
  /// The autopilot's own account ("parked after 8.4 s"); empty when there is none.
  std::string report() const;

 private:
  hy::Ref<content::Autopilot> autopilot_;
  /// Shared with the autopilot's hands, which outlive a pilot only as long as the level does.
  std::shared_ptr<Wants> wants_ = std::make_shared<Wants>();
};

}  // namespace app
