// Pulses the parking spot's glow until the vehicle is parked, then holds it bright.
#pragma once

#include "engine/core/component.h"

namespace content::art {

/// Works on the SpriteRenderer of its own object, in scaled time: the spot is part of the
/// yard, so it stands still with everything else while the game is paused or frozen.
class ParkingSpotGlow : public hy::Copyable<ParkingSpotGlow> {
 public:
  /// Pulses per second.
  float frequency = 1.2f;
  /// The tint alpha swings between these (0..1).
  float minAlpha = 0.35f;
  float maxAlpha = 1.0f;
  /// Set when parked: the pulse stops and the glow holds at maxAlpha.
  bool parked = false;

  /// The alpha the glow shows at `seconds` into its pulse.
  float alphaAt(double seconds) const;

 protected:
  void onEnable() override { phase_ = 0; }
  void update() override;

 private:
  double phase_ = 0;
};

}  // namespace content::art
