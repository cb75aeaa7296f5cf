// Steering by the autopilot, pedals by the player's (or the test's) thumbs.
#include "app/probe/steer_only_pilot.h"

#include <utility>

#include "content/autopilot/Autopilot.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/level/UINController.h"
#include "vehicle/DrivingControls.h"

namespace app {

std::string SteerOnlyPilot::start(hy::Runtime& runtime) {
  std::string error;
  // Engaging comes first: on failure its reason is returned and both wants_ and the Ref to an
  // earlier autopilot stay as they were.
  content::Autopilot* pilot = content::Autopilot::engage(runtime, &error);
  if (!pilot) return error;
  // engage() found the level's controls on its drive canvas; the hands steer through them.
  const game::UINController* level = game::UINController::instance.get();
  const hy::GameObject* canvas = level ? level->DriveCanvas.get() : nullptr;
  hy::Ref<vehicle::DrivingControls> controls =
      canvas ? canvas->getComponent<vehicle::DrivingControls>() : nullptr;
  if (!controls) return "the level has no driving controls";
  *wants_ = {};
  // The hands hold a Ref to the controls and their own share of wants_, not `this`, so they can
  // still run after this object is gone. Only the steer reaches the controls; gas and brake are
  // just noted in wants_ for someone else to press.
  pilot->hands = [controls = std::move(controls), wants = wants_](float steer, float gas,
                                                                  float brake) {
    *wants = {steer, gas, brake};
    if (vehicle::DrivingControls* c = controls.get()) c->setTouchSteer(steer);
  };
  autopilot_ = pilot;
  return {};
}

SteerOnlyPilot::Wants SteerOnlyPilot::wants() const {
  const content::Autopilot* pilot = autopilot_.get();
  // The hands' last values stay in wants_ when driving ends, so without this test a parked tractor
  // would still seem to want its last gas or brake.
  if (!pilot || pilot->state() != content::Autopilot::State::Driving) return {};
  return *wants_;
}

std::string SteerOnlyPilot::state() const {
  const content::Autopilot* pilot = autopilot_.get();
  if (!pilot) return "none";
  switch (pilot->state()) {
    case content::Autopilot::State::Driving:
      return "driving";
    case content::Autopilot::State::Parked:
      return "parked";
    case content::Autopilot::State::GaveUp:
      return "gave up";
  }
  // Reached only by a state outside the three cases above.
  return "none";
}

std::string SteerOnlyPilot::report() const {
  const content::Autopilot* pilot = autopilot_.get();
  return pilot ? pilot->report() : std::string();
}

}  // namespace app
