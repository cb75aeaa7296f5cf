// Geometry the UI draws with: rounded boxes, the convex regions a fill amount leaves visible, and
// clipping shapes to them (the draw list has no clip rectangle, so partial images are cut here).
#pragma once

#include <vector>

#include "engine/render/drawing.h"
#include "engine/ui/image.h"

namespace hy::ui {

using Polygon = std::vector<Vec2>;

/// The outline of a box with rounded corners (radius clamped to half the shorter side).
Polygon roundedBox(const Rect& box, float radius);

/// Convex, counter-clockwise polygons that together cover the part of `box` a fill of `amount`
/// shows (0 < amount < 1); radial fills are split into pieces of at most a quarter turn.
std::vector<Polygon> fillRegions(const Rect& box, FillMethod method, FillOrigin origin,
                                 bool clockwise, float amount);

/// `subject` (any simple polygon whose pieces stay convex-clippable) cut to the convex,
/// counter-clockwise `region`; empty when nothing is left.
Polygon clipToConvex(const Polygon& subject, const Polygon& region);
/// The part of the rounded box `shadow` (corner radius `shadowRadius`) that the opaque rounded
/// box `panel` above it leaves in view, for a shadow offset to the lower right of its panel (its
/// left edge right of the panel's, its top below the panel's top): an L along the panel's right
/// and bottom edges. Drawing only that spares filling the hidden part of each faint layer.
Polygon shadowInView(const Rect& shadow, float shadowRadius, const Rect& panel, float panelRadius);

/// The pieces of the open polyline `line` inside the convex `region`, as separate polylines.
std::vector<Polygon> clipLineToConvex(const Polygon& line, const Polygon& region);

}  // namespace hy::ui
