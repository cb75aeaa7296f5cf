// One recorded attempt: where the tractor, its front wheels and the trolley it towed were at every
// fixed step, and what the attempt scored. A ghost replays it between those steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace game {

/// A position and heading in the world, metres and degrees (as a Transform has them).
struct GhostPose {
  hy::Vec2 position;
  float rotation = 0;
  bool operator==(const GhostPose&) const = default;
};

/// One fixed step of an attempt, taken before the step moved anything.
struct GhostFrame {
  GhostPose tractor;
  /// The front wheels' angle, degrees, positive to the left.
  float steer = 0;
  /// Meaningful only while `hitched`.
  GhostPose trolley;
  bool hitched = false;
  bool operator==(const GhostFrame&) const = default;
};

/// A whole attempt of one level with one tractor.
struct GhostRun {
  /// Seconds between two frames: the runtime's fixed step.
  static constexpr float kStep = 0.02f;
  /// The longest stretch kept: an attempt that drives on past it keeps its first five minutes,
  /// and its ghost fades there (no level takes a tenth of that; the file stays under 450 kB).
  static constexpr float kLongestSeconds = 300;
  static constexpr std::size_t kMaxFrames = static_cast<std::size_t>(kLongestSeconds / kStep) + 1;

  int mode = 0;
  int level = 0;
  int tractor = 0;
  /// The level's data when it was driven (levelFingerprint): another value means the yard has
  /// changed since and the run no longer fits it.
  std::uint64_t fingerprint = 0;
  /// The attempt's result: its judged time with the hit penalty, seconds; lower ranks better.
  float seconds = 0;
  /// Frame k is the pose at k * kStep seconds of the level's clock.
  std::vector<GhostFrame> frames;

  /// Seconds from the first frame to the last; 0 for fewer than two.
  float duration() const;
  /// The pose `atSeconds` into the run, between the two frames around it (positions and angles
  /// along the shorter way round); the first frame before it, the last after it. The trolley shows
  /// only where both frames have it hitched. Needs at least one frame.
  GhostFrame sample(float atSeconds) const;
  bool operator==(const GhostRun&) const = default;
};

/// `from` turned toward `to` by `t` (0..1) the shorter way round, degrees.
float lerpDegrees(float from, float to, float t);

}  // namespace game
