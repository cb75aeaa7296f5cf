// Rounded boxes, fill regions and convex clipping.
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace hy::ui {
namespace {

/// Positive on the left of a -> b, which is inside a counter-clockwise region.
float side(Vec2 a, Vec2 b, Vec2 p) {
  return (b - a).cross(p - a);
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

Polygon roundedBox(const Rect& box, float radius) {
  // The same points Drawing::roundedRect makes, from a table: the UI draws many boxes a frame.
  constexpr int kCornerSteps = 6;
  static const std::array<Vec2, kCornerSteps + 1> arc = [] {
    std::array<Vec2, kCornerSteps + 1> a{};
    for (int i = 0; i <= kCornerSteps; ++i) {
      const float t = (kPi / 2) * static_cast<float>(i) / kCornerSteps;
      a[i] = {std::cos(t), std::sin(t)};
    }
    return a;
  }();
  const Vec2 h = box.size() * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  if (radius <= 0) return {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  const Vec2 corners[4] = {{box.max.x - radius, box.min.y + radius},
                           {box.max.x - radius, box.max.y - radius},
                           {box.min.x + radius, box.max.y - radius},
                           {box.min.x + radius, box.min.y + radius}};
  Polygon points;
  points.reserve(4 * (kCornerSteps + 1));
  for (int c = 0; c < 4; ++c) {
    // Corner c starts at -90 + 90c degrees: rotate the first quadrant's arc by quarter turns.
    for (const Vec2& u : arc) {
      Vec2 d = u;
      for (int q = 0; q < (c + 3) % 4; ++q)
        d = {-d.y, d.x};
      points.push_back(corners[c] + d * radius);
    }
  }
  return points;
}

std::vector<Polygon> fillRegions(const Rect& box, FillMethod method, FillOrigin origin,
                                 bool clockwise, float amount) {
  const Vec2 size = box.size();
  auto at = [&](float u, float v) { return box.min + Vec2{u * size.x, v * size.y}; };
  auto quad = [&](float u0, float v0, float u1, float v1) {
    return Polygon{at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
  };
  switch (method) {
    case FillMethod::Horizontal:
      return {origin == FillOrigin::Right ? quad(1 - amount, 0, 1, 1) : quad(0, 0, amount, 1)};
    case FillMethod::Vertical:
      return {origin == FillOrigin::Top ? quad(0, 1 - amount, 1, 1) : quad(0, 0, 1, amount)};
    case FillMethod::Radial360:
      break;
  }
  // Angles in the box's own 0..1 square, so the sweep follows the box's corners whatever its
  // shape. A triangle from the centre out to 1.05 covers its square for a quarter turn or less.
  float start = -90;
  if (origin == FillOrigin::Right) start = 0;
  if (origin == FillOrigin::Top) start = 90;
  if (origin == FillOrigin::Left) start = 180;
  const float sweep = amount * 360 * (clockwise ? -1.0f : 1.0f);
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0f)));
  std::vector<Polygon> out;
  for (int i = 0; i < pieces; ++i) {
    float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(pieces);
    float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
    if (a1 < a0) std::swap(a0, a1);  // counter-clockwise
    constexpr float kReach = 1.05f;
    auto ray = [&](float deg) {
      return at(0.5f + kReach * std::cos(degToRad(deg)), 0.5f + kReach * std::sin(degToRad(deg)));
    };
    out.push_back({at(0.5f, 0.5f), ray(a0), ray(a1)});
  }
  return out;
}

Polygon shadowInView(const Rect& shadow, float shadowRadius, const Rect& panel, float panelRadius) {
  const Polygon outer = roundedBox(shadow, shadowRadius);
  auto outside = [&](Vec2 p) { return p.x > panel.max.x || p.y < panel.min.y; };
  const size_t n = outer.size();
  // The outer points in view run in one stretch, counter-clockwise from the bottom edge round
  // the lower-right corner to the right edge.
  size_t first = n;
  for (size_t i = 0; i < n; ++i) {
    if (outside(outer[i]) && !outside(outer[(i + n - 1) % n])) first = i;
  }
  if (first == n) return outside(outer[0]) ? outer : Polygon{};
  Polygon out;
  for (size_t k = 0; k < n && outside(outer[(first + k) % n]); ++k)
    out.push_back(outer[(first + k) % n]);
  const Vec2 start = out.front();
  const Vec2 end = out.back();
  // Back along the panel: down its right edge, round its lower-right corner, along its bottom.
  out.push_back({panel.max.x, std::max(end.y, panel.min.y)});
  const Polygon inner = roundedBox(panel, panelRadius);
  if (inner.size() == 4) {
    out.push_back({panel.max.x, panel.min.y});  // square corners
  } else {
    const size_t arc = inner.size() / 4;  // the first corner is the lower-right one
    for (size_t k = arc; k-- > 0;)
      out.push_back(inner[k]);
  }
  out.push_back({std::min(start.x, panel.max.x), panel.min.y});
  return out;
}

Polygon clipToConvex(const Polygon& subject, const Polygon& region) {
  Polygon out = subject;
  for (size_t e = 0; e < region.size() && !out.empty(); ++e) {
    const Vec2 a = region[e];
    const Vec2 b = region[(e + 1) % region.size()];
    const Polygon in = std::exchange(out, {});
    for (size_t i = 0; i < in.size(); ++i) {
      const Vec2 p = in[i];
      const Vec2 q = in[(i + 1) % in.size()];
      const float sp = side(a, b, p);
      const float sq = side(a, b, q);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) out.push_back(lerp(p, q, sp / (sp - sq)));
    }
  }
  if (out.size() < 3) out.clear();
  return out;
}

std::vector<Polygon> clipLineToConvex(const Polygon& line, const Polygon& region) {
  std::vector<Polygon> out;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    float t0 = 0;
    float t1 = 1;
    const Vec2 p = line[i];
    const Vec2 d = line[i + 1] - p;
    for (size_t e = 0; e < region.size() && t0 <= t1; ++e) {
      const Vec2 a = region[e];
      const Vec2 b = region[(e + 1) % region.size()];
      const float s0 = side(a, b, p);
      const float ds = (b - a).cross(d);
      if (ds == 0) {
        if (s0 < 0) t1 = -1;
        continue;
      }
      const float t = -s0 / ds;
      if (ds > 0) {
        t0 = std::max(t0, t);
      } else {
        t1 = std::min(t1, t);
      }
    }
    if (t0 < t1) out.push_back({p + d * t0, p + d * t1});
  }
  return out;
}

}  // namespace hy::ui
