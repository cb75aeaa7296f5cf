// The leg and the loops are compared a quarter metre at a time, and a walker's way ahead a tenth
// of a second at a time: fine enough against the margins, cheap enough for every fixed step.
#include "content/autopilot/AnimalGap.h"

#include <algorithm>
#include <utility>

#include "game/level/AnimalLoop.h"

namespace content {
namespace {

using hy::Vec2;

constexpr float kPathStep = 0.25f;
constexpr float kTimeStep = 0.1f;

/// A point of a path and the metres along it to there.
struct PathPoint {
  float along;
  Vec2 at;
};

std::vector<PathPoint> sampled(const std::vector<Vec2>& path) {
  std::vector<PathPoint> out;
  float along = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Vec2 d = path[i + 1] - path[i];
    const float length = d.length();
    const int steps = std::max(1, static_cast<int>(length / kPathStep));
    for (int s = 0; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      out.push_back({along + length * t, path[i] + d * t});
    }
    along += length;
  }
  if (!path.empty()) out.push_back({along, path.back()});
  return out;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float lengthSquared = d.dot(d);
  const float t = lengthSquared > 0 ? std::clamp((p - a).dot(d) / lengthSquared, 0.0f, 1.0f) : 0;
  return (p - (a + d * t)).length();
}

/// Metres from `p` to the nearest point of a walker's closed loop.
float distanceToLoop(Vec2 p, const std::vector<Vec2>& loop) {
  float nearest = loop.empty() ? 1e9f : (p - loop.front()).length();
  for (size_t i = 0; i < loop.size(); ++i)
    nearest = std::min(nearest, distanceToSegment(p, loop[i], loop[(i + 1) % loop.size()]));
  return nearest;
}

}  // namespace

AnimalGap::AnimalGap(std::vector<hy::Ref<game::AnimalLoop>> walkers, float reach)
    : walkers_(std::move(walkers)), reach_(reach) {}

float AnimalGap::reachOf(const game::AnimalLoop& walker) const {
  return reach_ + walker.halfSize().length();
}

std::vector<Crossing> AnimalGap::crossingsOf(const std::vector<Vec2>& path) const {
  std::vector<Crossing> out;
  for (const PathPoint& p : sampled(path)) {
    bool near = false;
    for (const hy::Ref<game::AnimalLoop>& w : walkers_) {
      if (w && distanceToLoop(p.at, w->points) < reachOf(*w)) near = true;
    }
    if (!near) continue;
    // A sample's stretch reaches half a step either way.
    const Crossing here{p.along - kPathStep, p.along + kPathStep};
    if (!out.empty() && here.from <= out.back().to) {
      out.back().to = here.to;
    } else {
      out.push_back(here);
    }
  }
  return out;
}

bool AnimalGap::clearFor(const std::vector<Vec2>& path, Crossing crossing, float seconds) const {
  std::vector<Vec2> stretch;
  for (const PathPoint& p : sampled(path)) {
    if (p.along >= crossing.from && p.along <= crossing.to) stretch.push_back(p.at);
  }
  for (const hy::Ref<game::AnimalLoop>& w : walkers_) {
    if (!w) continue;
    const float reach = reachOf(*w);
    for (float t = 0; t <= seconds + kTimeStep * 0.5f; t += kTimeStep) {
      const Vec2 at = w->positionAt(t);
      for (Vec2 p : stretch) {
        if ((p - at).length() < reach) return false;
      }
    }
  }
  return true;
}

float alongPath(const std::vector<Vec2>& path, size_t segment, Vec2 p) {
  float along = 0;
  for (size_t i = 0; i < segment && i + 1 < path.size(); ++i)
    along += (path[i + 1] - path[i]).length();
  if (segment + 1 >= path.size()) return along;
  const Vec2 d = path[segment + 1] - path[segment];
  const float length = d.length();
  return length > 0 ? along + (p - path[segment]).dot(d) / length : along;
}

}  // namespace content
