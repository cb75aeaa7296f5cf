// Where the d-pad takes the focus among a screen's buttons: the nearest box in the direction
// pressed, and where the focus starts when a screen or panel comes up. Pure geometry on screen
// boxes (pixels, y up), so the rules are tested without a scene.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/render/drawing.h"

namespace hy {

enum class FocusMove { Up, Down, Left, Right };

/// The unit step of `move` on the screen (y up).
Vec2 focusStep(FocusMove move);

/// The box the focus goes to from `boxes[from]` when `move` is pressed, or nothing when no box
/// lies that way. A box counts when its centre is ahead of the current one's. Boxes in line with
/// the current one (sharing some of its row, or column) come first, the nearest along the way;
/// only when none is in line, those off to the side, whose sideways gap costs three times its
/// length. No wrapping round the screen's edge.
std::optional<size_t> focusNeighbour(const std::vector<Rect>& boxes, size_t from, FocusMove move);

/// Where the focus starts among `boxes`: the first of `preferred` (a screen's marked main button),
/// else the biggest box (a screen's main button is its biggest), the one nearest `centre` among
/// those as big, then the first. Nothing when there are no boxes.
std::optional<size_t> focusStart(const std::vector<Rect>& boxes, const std::vector<bool>& preferred,
                                 Vec2 centre);

}  // namespace hy
