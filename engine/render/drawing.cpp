// Builders of the flat vector shapes.
#include "engine/render/drawing.h"

#include <algorithm>
#include <cmath>

namespace hy {

// Builds pictures out of flat polygons and lines, and works out the boxes around them. The
// builders end in polygon, which adds a filled shape, apart from line, which adds an open stroke.
// Turning happens while the points are made, so a finished shape holds plain points and no angle.
// shapeBounds keeps its result, while bounds is computed on each call.
Rect Rect::united(const Rect& o) const {
  return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
          {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
}

std::vector<Vec2> ellipsePoints(Vec2 center, Vec2 radii, float degrees, int segments) {
  if (segments <= 0) {
    // About one segment per 4 % of the radius keeps edges smooth at any zoom we use.
    const float r = std::max(radii.x, radii.y);
    // A radius of 1 gives 20 segments, and from 6.5 on the count stays at 64.
    segments = std::clamp(static_cast<int>(12 + r * 8), 12, 64);
  }
  std::vector<Vec2> points;
  points.reserve(segments);
  // Stops short of the full turn, since a closed shape joins its last point to the first by
  // itself.
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(center + rotated({std::cos(a) * radii.x, std::sin(a) * radii.y}, degrees));
  }
  return points;
}

Shape& Drawing::polygon(std::vector<Vec2> points, Color fill) {
  Shape s;
  s.points = std::move(points);
  s.fill = fill;
  shapes.push_back(std::move(s));
  // The reference lasts until the next shape is added, as growing the vector may move its shapes.
  return shapes.back();
}

Shape& Drawing::rect(Vec2 center, Vec2 size, Color fill, float degrees) {
  const Vec2 h = size * 0.5f;
  return polygon({center + rotated({-h.x, -h.y}, degrees), center + rotated({h.x, -h.y}, degrees),
                  center + rotated({h.x, h.y}, degrees), center + rotated({-h.x, h.y}, degrees)},
                 fill);
}

Shape& Drawing::roundedRect(Vec2 center, Vec2 size, float radius, Color fill, float degrees) {
  const Vec2 h = size * 0.5f;
  // Past half the shorter side the corner centres would cross over and the outline would fold.
  radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  if (radius <= 0) return rect(center, size, fill, degrees);
  constexpr int kCornerSteps = 6;
  std::vector<Vec2> points;
  points.reserve(4 * (kCornerSteps + 1));
  const Vec2 corners[4] = {{h.x - radius, -h.y + radius},
                           {h.x - radius, h.y - radius},
                           {-h.x + radius, h.y - radius},
                           {-h.x + radius, -h.y + radius}};
  for (int c = 0; c < 4; ++c) {
    // Corner 0 is the lower right and sweeps from -90 to 0 degrees, corner 1 the upper right from
    // 0 to 90, and so on, so the points run counter-clockwise.
    const float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
    for (int i = 0; i <= kCornerSteps; ++i) {
      const float a = start + (kPi / 2) * static_cast<float>(i) / kCornerSteps;
      points.push_back(
          center + rotated(corners[c] + Vec2{std::cos(a) * radius, std::sin(a) * radius}, degrees));
    }
  }
  return polygon(std::move(points), fill);
}

Shape& Drawing::circle(Vec2 center, float radius, Color fill) {
  return polygon(ellipsePoints(center, {radius, radius}), fill);
}

Shape& Drawing::ellipse(Vec2 center, Vec2 radii, Color fill, float degrees) {
  return polygon(ellipsePoints(center, radii, degrees), fill);
}

Shape& Drawing::line(std::vector<Vec2> points, float width, Color color) {
  Shape s;
  s.points = std::move(points);
  s.closed = false;
  s.filled = false;
  s.outline = color;
  s.outlineWidth = width;
  shapes.push_back(std::move(s));
  return shapes.back();
}

void Drawing::append(const Drawing& other, Vec2 offset, float degrees, Vec2 scale) {
  for (Shape s : other.shapes) {
    for (Vec2& p : s.points)
      p = offset + rotated(p.scaled(scale), degrees);
    // The outline has a single width, so uneven scales use their geometric mean: 2 by 8 widens it
    // 4 times.
    s.outlineWidth *= std::sqrt(std::abs(scale.x * scale.y));
    shapes.push_back(std::move(s));
  }
}

void Drawing::outlineFrom(size_t firstShape, Color color, float width) {
  for (size_t i = firstShape; i < shapes.size(); ++i) {
    shapes[i].outline = color;
    shapes[i].outlineWidth = width;
  }
}

const std::vector<Rect>& Drawing::shapeBounds() const {
  // Only the count is compared, so a shape edited in place after the first call keeps its old box.
  if (shapeBounds_.size() == shapes.size()) return shapeBounds_;
  shapeBounds_.clear();
  shapeBounds_.reserve(shapes.size());
  for (const Shape& s : shapes) {
    Rect r = Rect::none();
    for (Vec2 p : s.points)
      r = r.united({p, p});
    // A mitred join reaches 2.5 half-widths out (the tessellator's miter limit).
    const float reach = s.outlineWidth > 0 ? s.outlineWidth * 1.25f : 0;
    // A width of 0.2 has a half-width of 0.1, so the box grows by 0.25 on each side.
    shapeBounds_.push_back({r.min - Vec2{reach, reach}, r.max + Vec2{reach, reach}});
  }
  return shapeBounds_;
}

Rect Drawing::bounds() const {
  Rect r = Rect::none();
  for (const Shape& s : shapes) {
    for (Vec2 p : s.points)
      r = r.united({p, p});
  }
  return r;
}

}  // namespace hy
