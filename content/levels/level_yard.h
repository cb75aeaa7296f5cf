// Builds a level's yard from its record: the props, animals, ponds, trolleys and parking spot,
// and the surround a mode's levels share (its ground and track, the outer fence, its scenery).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/art/ground_art.h"
#include "content/levels/level_file.h"
#include "engine/render/drawing.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace content::levels {

struct YardObjects {
  /// The level's props object (the level scene keeps it inactive until the level starts).
  hy::GameObject* root = nullptr;
  /// "ParkingSpot": the bay art (baySize) under a trigger BoxCollider inset from it by a probe's
  /// radius.
  hy::GameObject* spot = nullptr;
  /// Solid props: touching them counts as a hit.
  std::vector<hy::GameObject*> props;
  /// Tagged "Animal", each with a Rigidbody: dynamic for those that stand, kinematic with a
  /// game::AnimalLoop and the art on a child "Art" for those that walk a loop.
  std::vector<hy::GameObject*> animals;
  /// Each with a trigger collider over its water.
  std::vector<hy::GameObject*> water;
  /// From content::buildTrolley, in the record's order.
  std::vector<hy::GameObject*> trolleys;
  /// "GuideLine": painted on the ground along guideLine (levels with a guide only).
  hy::GameObject* guide = nullptr;
};

/// The ground a yard of this look is laid on.
art::GroundLook groundLookOf(YardLook look);

/// The painted bay of a level: the footprint of the vehicle its spot counts (the level's trolley,
/// or the biggest tractor, so that every tractor fits) with the spot's margin on every side.
hy::Vec2 baySize(const LevelDef& level);

/// The seed of the shape of the level's pond number `index` (art::pond).
uint64_t pondSeed(size_t index);

/// Builds one level's objects under a new child `name` of `parent` (null: a root).
YardObjects buildLevelYard(hy::Runtime& runtime, const LevelDef& level, hy::GameObject* parent,
                           std::string name);
/// The part every level of a mode shares: the ground, an outer fence with colliders round the
/// playing area (every collider under the returned root is a fence) and the mode's own scenery
/// outside it. Returns its root.
hy::GameObject& buildYardSurround(hy::Runtime& runtime, hy::GameObject* parent,
                                  YardLook look = YardLook::Farm);
/// The points of a level's guide line: where the trolley's centre passes on the route's last
/// stretch backed into the bay, from where the backing starts; empty without a guide.
std::vector<hy::Vec2> guideLine(const LevelDef& level);
/// The playing area inside the outer fence, metres.
hy::Rect yardBounds();

/// A dirt track worn into the ground: its centre line and its width, metres.
struct YardTrack {
  std::vector<hy::Vec2> points;
  float width = 0;
};
/// The track worn across the yards of `look`, from the west fence out to the lane past the farm:
/// on the stackyard it is the straight field track, in the dairy the lane between the sheds.
const YardTrack& yardTrack(YardLook look = YardLook::Farm);

}  // namespace content::levels
