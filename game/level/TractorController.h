// The vehicle controller of the player's tractor, with the game's rules on top of the package's
// driving: the tractor's strength sets how hard a bump it shrugs off, a hard enough bump into an
// animal startles it and fails the level, and the high engine loop is published to the level
// controller, which silences the engine on the result screens.
#pragma once

#include <memory>

#include "vehicle/VehicleController.h"

namespace game {

class TractorController : public vehicle::VehicleController {
 public:
  std::unique_ptr<hy::Component> clone() const override {
    return std::make_unique<TractorController>(*this);
  }

 protected:
  /// Minimum collision force = "VehicleId" + 1 m/s: the bigger tractors ignore harder bumps.
  void onVehicleEnabled() override;
  void onVehicleCollision(const hy::CollisionInfo& info) override;
  void onEngineSoundsCreated(hy::AudioSource& idle, hy::AudioSource& load) override;
};

}  // namespace game
