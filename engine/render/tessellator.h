// Turns the flat shapes of a Drawing into coloured triangles and boxes of whole pixels in screen
// space: fills (concave polygons too, by ear clipping; see-through ones as pixel rows) and
// outlines or thick lines (mitred strips, bevelled where a corner is too sharp). Buffers are
// kept between frames, so a steady scene does not allocate.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/affine.h"
#include "engine/render/drawing.h"

namespace hy {

/// One corner of a triangle, in the output space of the map given to the tessellator.
struct Vertex {
  Vec2 position;
  Color color;
};

/// The inside of a big convex fill, as one box of whole pixels: the software rasterizer fills a
/// box row by row, where a triangle costs its whole bounding box (and a see-through one a scratch
/// surface as big). The rest of the fill is triangles that meet the box on its pixel edges.
struct RectFill {
  size_t at;  ///< drawn after the triangles before this index into indices(), before the rest
  int x, y, w, h;
  Color color;
};

class Tessellator {
 public:
  /// Convex fills of at least this many square pixels have their inside drawn as a RectFill.
  static constexpr float kRectMinArea = 600;

  /// Outlines and lines are never thinner than this, in pixels, so they always read.
  static constexpr float kMinStrokePixels = 1.5f;
  /// A join whose miter would reach further than this many half-widths is bevelled instead.
  static constexpr float kMiterLimit = 2.5f;

  /// Appends `shape` mapped by `toScreen`: its fill, then its outline (width in the shape's units,
  /// scaled by the map's mean scale). Every colour is multiplied by `tint`.
  void addShape(const Shape& shape, const Affine& toScreen, Color tint = {});
  /// Appends a filled polygon given in output space (either winding; concave is fine).
  void fillPolygon(std::span<const Vec2> points, Color color);
  /// Appends a line of `width` through `points`, round the loop when `closed`.
  void strokePolyline(std::span<const Vec2> points, bool closed, float width, Color color);

  /// Empties the output, keeping its memory.
  void clear();
  const std::vector<Vertex>& vertices() const { return vertices_; }
  /// Three per triangle, into vertices().
  const std::vector<int>& indices() const { return indices_; }
  /// Boxes of whole pixels, in the order they interleave with the triangles.
  const std::vector<RectFill>& rects() const { return rects_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  /// Copies `points` into scratch without repeats (consecutive, and the last onto the first
  /// when `closed`).
  std::span<const Vec2> cleaned(std::span<const Vec2> points, bool closed);
  /// Fills the convex `p` as a box of whole pixels and the pieces round it; false (nothing
  /// added) when no box big enough fits.
  bool fillWithRect(std::span<const Vec2> p, float area, Color color);
  /// Fills `p` (any shape; even-odd) as boxes of whole pixel rows.
  void fillRows(std::span<const Vec2> p, Color color);

  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<RectFill> rects_;
  std::vector<Vec2> outline_;
  std::vector<Vec2> piece_;
  std::vector<Vec2> band_;
  bool inPiece_ = false;
  std::vector<Vec2> mapped_;
  std::vector<Vec2> clean_;
  std::vector<int> ring_;
  std::vector<float> rowXs_;
  std::vector<Vec2> rowCorners_;
};

/// Colour `c` multiplied channel by channel with `tint` (white leaves it as it is).
constexpr Color tinted(Color c, Color tint) {
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a)};
}

}  // namespace hy
