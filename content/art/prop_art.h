// The yard's props, seen from above, each with its outline and soft shadow: fences, hay
// bales, barns and sheds, silos, parked machines, trees, ponds and the hitch marker. Metres,
// centred on the origin.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/drawing.h"

namespace content::art {

// The drawings of props that stand turned take the turn (`facing`, degrees counter-clockwise)
// so that their shadows still fall to the lower right of the yard.

/// A fence run of `length` metres along local x: posts about every 2 m, a top rail between.
std::shared_ptr<const hy::Drawing> fenceSegment(float length, float facing = 0);
/// A round bale, 1.2 m across, standing on its end (its spiral of wrap on top). Round props
/// (bales, trees) are drawn unturned: they look the same either way.
std::shared_ptr<const hy::Drawing> roundBale();
/// A square bale, 1.2 x 2.4 m, long side along local y, with its two twine wraps.
std::shared_ptr<const hy::Drawing> squareBale(float facing = 0);
/// A barn roof seen from above, `size` metres (ridge along local y): red ridged halves with a
/// light and a shaded side, grey-white trim and a vent on the ridge.
std::shared_ptr<const hy::Drawing> barn(hy::Vec2 size = {8, 12}, float facing = 0);
/// A farm shed of `size` metres: the barn's shape under a grey corrugated metal roof.
std::shared_ptr<const hy::Drawing> shed(hy::Vec2 size = {8, 12}, float facing = 0);
/// A round feed silo, `kSiloRadius` metres, seen from above: its conical cap with the hatch.
inline constexpr float kSiloRadius = 1.8f;
std::shared_ptr<const hy::Drawing> silo();
/// A machine parked in the yard (drawbar or bonnet along local +y): 0 an idle old tractor,
/// 1 a muck spreader, 2 a slurry tanker; painted in dull colours no player's rig wears.
std::shared_ptr<const hy::Drawing> parkedMachine(int variant, float facing = 0);
/// The footprint of a parked machine, metres: what its collider covers.
hy::Vec2 parkedMachineSize(int variant);
/// A tree of `radius` metres: layered canopy blobs over a shadow. Variants 0..2 differ in shape
/// and tone.
std::shared_ptr<const hy::Drawing> tree(int variant = 0, float radius = 2.2f);
/// A pond of about `size` metres: an irregular pool with a light rim, reeds and lily pads, and
/// the hazard's striped edge (marking_art), its shape from `seed`.
std::shared_ptr<const hy::Drawing> pond(hy::Vec2 size, uint64_t seed);
/// The water's edge of that pond, its centre at the origin.
std::vector<hy::Vec2> pondShore(hy::Vec2 size, uint64_t seed);
/// The hint that shows where the trolley's ring will meet the hitch: a light ring in a dark
/// outline, with a dot (marking_art).
std::shared_ptr<const hy::Drawing> hitchMarker();

}  // namespace content::art
