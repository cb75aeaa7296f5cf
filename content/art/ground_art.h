// The ground of a yard: grass with large soft patches and tufts, and dirt tracks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/drawing.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace content::art {

/// The character of a yard's ground: the farm's lawn, a flowery meadow, a stackyard's stubble
/// or a dairy's grazed grass.
enum class GroundLook { Farm, Meadow, Stubble, Grazed };

/// Grass over `area` (metres): a base of #7CB342 with large soft patches of #8BC34A, a few
/// darker hollows, tufts and flowers, tinted and strewn by `look`. The same seed always gives
/// the same ground.
std::shared_ptr<const hy::Drawing> grassGround(const hy::Rect& area, uint64_t seed,
                                               GroundLook look = GroundLook::Farm);
/// The ground's base colour for `look`, for maps of the yard.
hy::Color groundBase(GroundLook look);
/// A dirt track along `path` (metres), `width` wide: a darker edge, the track and two ruts.
std::shared_ptr<const hy::Drawing> dirtTrack(const std::vector<hy::Vec2>& path, float width);

/// A "Ground" object under `parent` (or a root) drawing grassGround at the ground order.
hy::GameObject& buildGround(hy::Runtime& runtime, hy::GameObject* parent, const hy::Rect& area,
                            uint64_t seed, GroundLook look = GroundLook::Farm);
/// A "Track" object under `parent` (or a root) drawing dirtTrack at the tracks order.
hy::GameObject& buildTrack(hy::Runtime& runtime, hy::GameObject* parent,
                           const std::vector<hy::Vec2>& path, float width);

}  // namespace content::art
