// Level pictures for the level cards: a top-down map of each level's own yard, drawn from its
// level record, so a player recognises the level on the card before playing it.
#pragma once

#include <memory>
#include <vector>

#include "content/levels/level_file.h"
#include "engine/core/math.h"
#include "engine/render/drawing.h"

namespace content::levels {

/// A map of `level`'s yard, north up, in reference pixels (art::kLevelPreviewSize wide, with
/// the yard's proportions) on the ground of the mode's `look`: the tracks, ponds, bay, guide
/// line, fences, bales, barns, sheds, silos, parked machines, trees, trolleys, animals and the
/// tractor at its start, drawn simpler and bolder than in play so they read at
/// card size.
std::shared_ptr<const hy::Drawing> levelPicture(const LevelDef& level,
                                                YardLook look = YardLook::Farm);
/// Where a point of the yard (metres) lies in a level picture (reference pixels).
hy::Vec2 levelPicturePoint(hy::Vec2 yardPoint);
/// The five pictures of `mode`'s level cards: each level's own map when the mode ships a level
/// file that loads, else the mode's generic picture five times.
std::vector<std::shared_ptr<const hy::Drawing>> levelCardPictures(int mode);

}  // namespace content::levels
