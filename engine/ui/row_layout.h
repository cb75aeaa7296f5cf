// Lays a row of cards across its object's rect so the row fits any screen width: the children
// stand side by side in hierarchy order, centred, `spacing` apart, each at its own UiRect width
// while the row fits and all narrower by one factor when it does not. Give the row object a
// rect that stretches with the screen (or its safe area) and the cards contents that stretch
// with the card, and a 4:3 tablet and a 21:9 phone show the same row.
#pragma once

#include "engine/core/component.h"

namespace hy {

class RowLayout : public Copyable<RowLayout> {
 public:
  /// Reference pixels between two children; the gaps never shrink, the children do.
  float spacing = 40;
  /// The narrowest a child may become, as a share of its own width (0..1); below it the row
  /// runs past its rect rather than squeeze the cards further.
  float minShare = 0.5f;
};

}  // namespace hy
