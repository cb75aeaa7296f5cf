// A vector picture made of flat shapes in its own units (metres for world art, reference pixels
// for UI art): what the procedural art builds and the renderers draw. Shapes are drawn in the
// order they were added, each fill first and then its outline.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace hy {

/// An axis-aligned box.
struct Rect {
  Vec2 min;
  Vec2 max;

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  /// The smallest box holding both.
  Rect united(const Rect& o) const;
  bool empty() const { return max.x < min.x || max.y < min.y; }
  /// A box that unites with anything to that thing.
  static Rect none() { return {{1e30f, 1e30f}, {-1e30f, -1e30f}}; }
};

/// One shape: a closed polygon (filled, optionally outlined) or an open polyline (stroked).
/// Circles and rounded boxes are built as polygons with enough points to look round on a phone.
struct Shape {
  std::vector<Vec2> points;
  bool closed = true;      ///< a filled polygon; false: a polyline stroked with `outline`
  Color fill;              ///< unused for polylines
  bool filled = true;      ///< false: outline only
  Color outline;           ///< the outline or line colour
  float outlineWidth = 0;  ///< in the drawing's units; 0: no outline
};

class Drawing {
 public:
  std::vector<Shape> shapes;

  // Builders: each appends one shape and returns it so its outline can be set.
  Shape& polygon(std::vector<Vec2> points, Color fill);
  /// A box centred at `center`, turned `degrees` counter-clockwise.
  Shape& rect(Vec2 center, Vec2 size, Color fill, float degrees = 0);
  Shape& roundedRect(Vec2 center, Vec2 size, float radius, Color fill, float degrees = 0);
  Shape& circle(Vec2 center, float radius, Color fill);
  Shape& ellipse(Vec2 center, Vec2 radii, Color fill, float degrees = 0);
  /// A thick open line through the points.
  Shape& line(std::vector<Vec2> points, float width, Color color);
  /// Appends every shape of `other`, moved, turned and scaled.
  void append(const Drawing& other, Vec2 offset = {}, float degrees = 0, Vec2 scale = {1, 1});

  /// Gives every shape added from `firstShape` on the same outline.
  void outlineFrom(size_t firstShape, Color color, float width);
  /// The box holding every point (outlines not included); Rect::none() when empty.
  Rect bounds() const;
  bool empty() const { return shapes.empty(); }
  /// Each shape's box, outline included (as far as a miter reaches), one per shape. Built on
  /// first use and kept: a drawing is not changed once it is shared with renderers.
  const std::vector<Rect>& shapeBounds() const;

  /// Art for things that stay put (ground, tracks, props): the painter may keep it in its cache
  /// of the still world, which draws beneath every moving sprite.
  bool isStatic = false;

 private:
  mutable std::vector<Rect> shapeBounds_;
};

/// Points of a circle or ellipse, counter-clockwise, with a segment count that suits its size
/// on a phone (at least 12).
std::vector<Vec2> ellipsePoints(Vec2 center, Vec2 radii, float degrees = 0, int segments = 0);

}  // namespace hy
