// Where walking animals' loops cross a leg of the autopilot's route, and whether the walkers leave
// such a stretch clear for long enough to drive through it: the autopilot holds short until they
// do.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_db.h"

namespace game {
class AnimalLoop;
}  // namespace game

namespace content {

/// A stretch of a leg, metres along it from its first point, that a walking animal may step into.
struct Crossing {
  float from = 0;
  float to = 0;
};

class AnimalGap {
 public:
  AnimalGap() = default;
  /// The level's walkers. `reach` is how near the leg a walker's edge may come before it is in
  /// the rig's way: half the rig's width and a margin for the trolley cutting corners.
  AnimalGap(std::vector<hy::Ref<game::AnimalLoop>> walkers, float reach);

  /// The stretches of `path` (a leg's points) that a walker's loop comes within reach of, in order
  /// along it, those that touch merged.
  std::vector<Crossing> crossingsOf(const std::vector<hy::Vec2>& path) const;
  /// Whether every walker keeps out of reach of `crossing`'s stretch of `path` for the next
  /// `seconds`, where its loop says it will be if nothing stops it.
  bool clearFor(const std::vector<hy::Vec2>& path, Crossing crossing, float seconds) const;

 private:
  /// How near a walker's middle may come to the path: the reach and its own half diagonal.
  float reachOf(const game::AnimalLoop& walker) const;

  std::vector<hy::Ref<game::AnimalLoop>> walkers_;
  float reach_ = 0;
};

/// Metres along `path` to the foot of `p` on its segment `segment` (from point `segment` on).
float alongPath(const std::vector<hy::Vec2>& path, size_t segment, hy::Vec2 p);

}  // namespace content
