// On the health bar: each hit makes it blink red a few times, so the player's eye goes to what
// the bump cost. It runs on real time, so a blink started by the hit that ends the attempt is not
// held half-red by the freeze.
#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace game {

class HealthFlash : public hy::Copyable<HealthFlash> {
 public:
  /// The colour a blink peaks at.
  hy::Color flashColor = hy::Color::hex(0xFF5252);
  /// How long one hit's blinking lasts, real seconds.
  float seconds = 0.6f;
  /// Blinks in that time.
  int blinks = 3;

  /// Starts blinking from the bar's resting colour (again from the start if it blinks already).
  /// The component stays disabled between blinks, so an idle bar costs no update.
  void flash();
  /// Blinking now.
  bool flashing() const { return left_ > 0; }
  /// The bar's colour between blinks, read when the component first wakes.
  hy::Color restingColor() const { return resting_; }

 protected:
  void awake() override;
  void update() override;

 private:
  hy::Color resting_;
  float left_ = 0;
};

}  // namespace game
