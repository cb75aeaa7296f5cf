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

/// Grass over `area` (metres): a base of #7CB342 with large soft patches of #8BC34A, a few
/// darker hollows, tufts and flowers. The same seed always gives the same ground.
std::shared_ptr<const hy::Drawing> grassGround(const hy::Rect& area, uint64_t seed);
/// A dirt track along `path` (metres), `width` wide: a darker edge, the track and two ruts.
std::shared_ptr<const hy::Drawing> dirtTrack(const std::vector<hy::Vec2>& path, float width);

/// A "Ground" object under `parent` (or a root) drawing grassGround at the ground order.
hy::GameObject& buildGround(hy::Runtime& runtime, hy::GameObject* parent, const hy::Rect& area,
                            uint64_t seed);
/// A "Track" object under `parent` (or a root) drawing dirtTrack at the tracks order.
hy::GameObject& buildTrack(hy::Runtime& runtime, hy::GameObject* parent,
                           const std::vector<hy::Vec2>& path, float width);

}  // namespace content::art
