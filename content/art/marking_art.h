// Markings that do not rely on colour alone: what the player must find (the bay, the trolley's
// hitch) and what to keep away from (ponds) each end in a continuous dark outline, which stands
// out from grass and dirt in lightness whatever colours a player tells apart, and each carries a
// pattern of its own: the bay a white border hatched on the inside, the hitch a light ring, a
// pond a dark edge striped with light dashes. Metres.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/drawing.h"

namespace content::art {

/// The dark of every marking's outline: against grass and dirt at least 4:1 in luminance, in
/// full colour and with red or green colour blindness.
inline constexpr hy::Color kMarkingInk = hy::Color::hex(0x1B2A1E);

/// The width of the outline that closes each marking, metres.
inline constexpr float kMarkingOutline = 0.12f;

/// Appends a striped edge along the closed loop `edge`: a dark band `width` wide with light
/// dashes down its middle, dark left on both sides of them (kMarkingOutline each).
void stripedEdge(hy::Drawing& d, const std::vector<hy::Vec2>& edge, float width, hy::Color light);

/// The bay's marking around a bay of `size` (out to the middle of its lines): the dark outline,
/// the white border over it and the hatching on its inside.
void bayMarking(hy::Drawing& d, hy::Vec2 size);
/// The hitch's marking around the origin: a pale gold ring in a dark outline, and a dot.
void hitchMarking(hy::Drawing& d);
/// A pond's marking: the striped edge just outside its shore (the water's edge).
void pondMarking(hy::Drawing& d, const std::vector<hy::Vec2>& shore);

/// Points along the middle of the outer outline of a bay of `size` (local to the bay): where its
/// marking meets the ground.
std::vector<hy::Vec2> bayOutlinePoints(hy::Vec2 size);
/// The same for the hitch marker (local to the trolley's ring).
std::vector<hy::Vec2> hitchOutlinePoints();
/// The same for the striped edge of a pond of `size` drawn from `seed` (local to the pond).
std::vector<hy::Vec2> pondOutlinePoints(hy::Vec2 size, uint64_t seed);

}  // namespace content::art
