// Pictures for the menus, in reference pixels (y up, centred on the origin, about 200 x 200):
// a tractor per model seen from the side, stars, a lock, a coin and a trophy.
#pragma once

#include <memory>

#include "engine/render/drawing.h"

namespace content::art {

/// The size every icon fits in, reference pixels.
inline constexpr float kIconSize = 200;

/// A side view of the tractor `model` (0..4) in its own colour, facing right.
std::shared_ptr<const hy::Drawing> tractorIcon(int model);
/// A five-pointed star: gold when earned, a pale slot when not.
std::shared_ptr<const hy::Drawing> starIcon(bool filled);
std::shared_ptr<const hy::Drawing> lockIcon();
std::shared_ptr<const hy::Drawing> coinIcon();
std::shared_ptr<const hy::Drawing> trophyIcon();

/// The size of a level button's picture, reference pixels.
inline constexpr hy::Vec2 kLevelPreviewSize{240, 160};
/// A little yard for a mode's level buttons (0 parking, 1 animals, 2 hay, 3 milk): the
/// mode's tractor and load on a track leading to the green spot. Modes outside 0..3 are 0.
std::shared_ptr<const hy::Drawing> levelPreview(int mode);

}  // namespace content::art
