// Spatial focus moves.
#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>

namespace hy {
namespace {

/// How far apart two spans are along one axis: 0 when they overlap.
float gapBetween(float aMin, float aMax, float bMin, float bMax) {
  return std::max({0.0f, bMin - aMax, aMin - bMax});
}

float boxArea(const Rect& r) {
  const Vec2 s = r.size();
  return std::max(0.0f, s.x) * std::max(0.0f, s.y);
}

}  // namespace

Vec2 focusStep(FocusMove move) {
  switch (move) {
    case FocusMove::Up:
      return {0, 1};
    case FocusMove::Down:
      return {0, -1};
    case FocusMove::Left:
      return {-1, 0};
    case FocusMove::Right:
      return {1, 0};
  }
  return {};
}

std::optional<size_t> focusNeighbour(const std::vector<Rect>& boxes, size_t from, FocusMove move) {
  if (from >= boxes.size()) return std::nullopt;
  const Vec2 step = focusStep(move);
  const bool vertical = step.x == 0;
  const Rect& here = boxes[from];
  struct Score {
    bool offBeam;  // not in line with the current box: only when nothing in line is that way
    float far;     // the way along, and three times the gap to the side
    float offset;  // centre to centre across the way, to choose between equals
    bool operator<(const Score& o) const {
      if (offBeam != o.offBeam) return !offBeam;
      if (far != o.far) return far < o.far;
      return offset < o.offset;
    }
  };
  std::optional<size_t> best;
  Score bestScore{};
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (i == from) continue;
    const Rect& there = boxes[i];
    const Vec2 apart = there.center() - here.center();
    const float ahead = apart.dot(step);
    if (ahead < 1) continue;
    const float aside = vertical ? gapBetween(here.min.x, here.max.x, there.min.x, there.max.x)
                                 : gapBetween(here.min.y, here.max.y, there.min.y, there.max.y);
    const Score score{aside > 0, ahead + 3 * aside, std::abs(vertical ? apart.x : apart.y)};
    if (!best || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

std::optional<size_t> focusStart(const std::vector<Rect>& boxes, const std::vector<bool>& preferred,
                                 Vec2 centre) {
  for (size_t i = 0; i < boxes.size() && i < preferred.size(); ++i)
    if (preferred[i]) return i;
  std::optional<size_t> best;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!best) {
      best = i;
      continue;
    }
    const float a = boxArea(boxes[i]);
    const float b = boxArea(boxes[*best]);
    // Within a hundredth counts as as big: a row of equal cards laid out to the pixel.
    if (a > b * 1.01f) {
      best = i;
    } else if (a >= b * 0.99f && (boxes[i].center() - centre).length() + 0.5f <
                                     (boxes[*best].center() - centre).length()) {
      best = i;
    }
  }
  return best;
}

}  // namespace hy
