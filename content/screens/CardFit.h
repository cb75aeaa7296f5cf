// Fits a modal card to its room at the player's UI size: the room keeps the banner band (in
// screen pixels, which the UI size does not change) and scales its cards about its centre by the
// UI size where the canvas does not already, never past what the room holds. A card that fits
// the room at 100 % therefore never comes out smaller than at 100 %. Laid out again every frame,
// as the size can change while a card is open (the settings panel's UI SIZE).
#pragma once

#include "engine/core/component.h"
#include "engine/render/screen.h"

namespace content {

class CardFit : public hy::Copyable<CardFit> {
 public:
  /// Reference pixels (at 100 %) kept free along the bottom of the room's parent for the banner.
  float band = 0;

  void fit(const hy::Screen& screen);

 protected:
  void onEnable() override;
  void update() override;
};

}  // namespace content
