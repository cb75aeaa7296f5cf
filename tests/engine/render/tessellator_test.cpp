// Fills and strokes turned into triangles.
#include "engine/render/tessellator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hy {
namespace {

float triangleArea(const Tessellator& t) {
  float sum = 0;
  const auto& v = t.vertices();
  const auto& i = t.indices();
  for (size_t k = 0; k + 2 < i.size(); k += 3) {
    const Vec2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return sum;
}

/// What the fill covers: its triangles and its boxes of whole pixels.
float filledArea(const Tessellator& t) {
  float sum = triangleArea(t);
  for (const RectFill& r : t.rects())
    sum += static_cast<float>(r.w * r.h);
  return sum;
}

Rect vertexBounds(const Tessellator& t) {
  Rect r = Rect::none();
  for (const Vertex& v : t.vertices())
    r = r.united({v.position, v.position});
  return r;
}

// An L of area 3 (a 2x2 square less a 1x1 corner), and shapes harder for ear clipping.
struct FillCase {
  const char* what;
  std::vector<Vec2> points;
  float area;
  float slantedPixels = 0;  ///< how far pixel rows may miss the area along slanted edges
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CoversExactlyThePolygonsArea) {
  const FillCase& c = GetParam();
  // See-through fills are whole pixel rows (those whose centres are inside): the area to
  // within the pixels the slanted edges cross; exact where the edges lie on pixel lines.
  for (Color colour : {Color::hex(0xFF0000), Color::hex(0xFF0000, 90)}) {
    for (bool reversed : {false, true}) {
      std::vector<Vec2> pts = c.points;
      if (reversed) std::reverse(pts.begin(), pts.end());
      Tessellator t;
      t.fillPolygon(pts, colour);
      const bool rows = colour.a < 255;
      EXPECT_NEAR(filledArea(t), c.area, rows ? c.slantedPixels : 1e-3f)
          << c.what << (reversed ? " clockwise" : "") << " alpha " << int(colour.a);
      EXPECT_GE(rows ? t.rects().size() : t.triangleCount(), 1u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillTest,
    ::testing::Values(
        FillCase{"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        FillCase{"square with a repeated point and a point on an edge",
                 {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
                 4},
        FillCase{"comb (three teeth)",
                 {{0, 0},
                  {5, 0},
                  {5, 3},
                  {4, 3},
                  {4, 1},
                  {3, 1},
                  {3, 3},
                  {2, 3},
                  {2, 1},
                  {1, 1},
                  {1, 3},
                  {0, 3}},
                 11},
        FillCase{"arrow", {{0, 1}, {3, 1}, {3, 0}, {5, 2}, {3, 4}, {3, 3}, {0, 3}}, 10, 2},
        FillCase{"octagon (slanted sides, metres apart)",
                 {{20, 0}, {40, 0}, {60, 20}, {60, 40}, {40, 60}, {20, 60}, {0, 40}, {0, 20}},
                 2800,
                 40}));

TEST(TessellatorTest, ConvexFillsClimbInThinBandsSoTriangleBoxesStaySmall) {
  // The software rasterizer walks each triangle's bounding box: a fan's slivers from one corner
  // of a wide ellipse would each span it. The strip keeps the area exact and the boxes near it.
  const std::vector<Vec2> ellipse = ellipsePoints({30, 20}, {20, 9}, 20, 64);  // no box inside
  float twice = 0;
  for (size_t i = 0, j = ellipse.size() - 1; i < ellipse.size(); j = i++)
    twice += ellipse[j].x * ellipse[i].y - ellipse[i].x * ellipse[j].y;
  Tessellator t;
  t.fillPolygon(ellipse, Color::hex(0x8BC34A));
  ASSERT_EQ(t.triangleCount(), 62u);
  EXPECT_TRUE(t.rects().empty());
  EXPECT_NEAR(triangleArea(t), std::abs(twice) * 0.5f, 1e-2f);
  float boxes = 0;
  const auto& v = t.vertices();
  const auto& idx = t.indices();
  for (size_t k = 0; k + 2 < idx.size(); k += 3) {
    Rect r = Rect::none();
    for (int c = 0; c < 3; ++c)
      r = r.united({v[idx[k + c]].position, v[idx[k + c]].position});
    boxes += r.size().x * r.size().y;
  }
  EXPECT_LT(boxes, 2.5f * triangleArea(t)) << "a fan from one corner: 22 times the area";
}

TEST(TessellatorTest, BigConvexFillsDrawTheirInsideAsABoxOfWholePixels) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    Color color;
    float minShare;  ///< of the area the box should cover
  };
  Drawing panel;
  panel.roundedRect({180.4f, 340.3f}, {360, 656}, 20, {});
  const Case cases[] = {
      {"opaque panel", panel.shapes[0].points, Color::hex(0x1E88E5), 0.9f},
      {"see-through panel", panel.shapes[0].points, Color::hex(0x000000, 34), 0.9f},
      {"see-through ellipse", ellipsePoints({200.3f, 100.6f}, {90, 40}), Color::hex(0x00E676, 80),
       0.55f},
  };
  for (const Case& c : cases) {
    Tessellator t;
    t.fillPolygon(c.points, c.color);
    // The box comes first; see-through pieces round it are pixel rows, which must not
    // overlap it.
    ASSERT_GE(t.rects().size(), 1u) << c.what;
    if (c.color.a == 255) {
      EXPECT_EQ(t.rects().size(), 1u) << c.what;
    }
    const RectFill& r = t.rects()[0];
    for (size_t k = 1; k < t.rects().size(); ++k) {
      const RectFill& q = t.rects()[k];
      EXPECT_TRUE(q.x + q.w <= r.x || q.x >= r.x + r.w || q.y + q.h <= r.y || q.y >= r.y + r.h)
          << c.what << " row " << k;
    }
    float twice = 0;
    for (size_t i = 0, j = c.points.size() - 1; i < c.points.size(); j = i++)
      twice += c.points[j].x * c.points[i].y - c.points[i].x * c.points[j].y;
    const float area = std::abs(twice) * 0.5f;
    EXPECT_NEAR(filledArea(t), area, c.color.a == 255 ? area * 1e-4f : area * 0.01f)
        << c.what << ": box and pieces cover it once";
    EXPECT_GT(static_cast<float>(r.w * r.h), c.minShare * area) << c.what;
    EXPECT_EQ(r.color, c.color);
    EXPECT_EQ(r.at, 0u) << "the box goes before the pieces round it";
    // Every piece lies outside the box: they meet on its pixel edges and never overlap it.
    const auto& v = t.vertices();
    const auto& idx = t.indices();
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
      Vec2 mid{};
      for (int n = 0; n < 3; ++n)
        mid += v[idx[k + n]].position * (1.0f / 3);
      const bool inBox = mid.x > r.x && mid.x < r.x + r.w && mid.y > r.y && mid.y < r.y + r.h;
      EXPECT_FALSE(inBox) << c.what << " triangle " << k / 3;
    }
  }
  Tessellator small;
  small.fillPolygon(ellipsePoints({10, 10}, {12, 12}), Color::hex(0xFF0000));
  EXPECT_TRUE(small.rects().empty()) << "under kRectMinArea the triangles do";
}

TEST(TessellatorTest, ShapesFillThenOutlineThroughTheMapAndTint) {
  Shape s;
  s.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  s.fill = Color::hex(0x808080);
  s.outline = Color::hex(0x202020);
  s.outlineWidth = 0.1f;
  Tessellator t;
  // Scale 10 and move: fill area 300 px^2, outline 1 px wide around a 80 px long boundary.
  t.addShape(s, Affine{10, 0, 0, 10, 100, 50}, Color{255, 255, 255, 128});
  const auto fillEnd = std::find_if(t.vertices().begin(), t.vertices().end(),
                                    [](const Vertex& v) { return v.color.r != 0x80; });
  ASSERT_NE(fillEnd, t.vertices().end()) << "the outline is missing";
  EXPECT_EQ(fillEnd->color, (Color{0x20, 0x20, 0x20, 128}));
  ASSERT_FALSE(t.rects().empty()) << "the see-through fill, as pixel rows";
  EXPECT_EQ(t.rects().front().color, (Color{0x80, 0x80, 0x80, 128}));
  EXPECT_EQ(t.rects().front().at, 0u) << "the fill goes before its outline";
  // The outline stays within half its width (and its bevels) of the shape's box.
  const Rect box = vertexBounds(t);
  EXPECT_NEAR(box.min.x, 100, 1.5f);
  EXPECT_NEAR(box.max.x, 120, 1.5f);
  EXPECT_NEAR(filledArea(t), 300 + 80 * 1.5f, 12) << "fill plus a 1.5 px outline";
}

TEST(TessellatorTest, ThinStrokesAreWidenedSoTheyRead) {
  Tessellator t;
  const std::vector<Vec2> line{{0, 0}, {100, 0}};
  t.strokePolyline(line, false, 0.1f, Color::hex(0xFFFFFF));
  EXPECT_NEAR(triangleArea(t), 100 * Tessellator::kMinStrokePixels, 1e-2f);
  t.clear();
  t.strokePolyline(line, false, 8, Color::hex(0xFFFFFF));
  EXPECT_NEAR(triangleArea(t), 800, 1e-2f);
  EXPECT_EQ(t.triangleCount(), 2u);
}

TEST(TessellatorTest, SharpCornersAreBevelledNotSpiked) {
  // A hairpin: a miter at its tip would reach far beyond the line's width.
  Tessellator t;
  const std::vector<Vec2> hairpin{{0, 0}, {100, 2}, {0, 4}};
  t.strokePolyline(hairpin, false, 4, Color::hex(0xFFFFFF));
  EXPECT_LT(vertexBounds(t).max.x, 100 + 2 * Tessellator::kMiterLimit + 0.01f);
  // A right angle is mitred: the outer corner is filled square.
  t.clear();
  t.strokePolyline(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}}, false, 2, Color::hex(0xFFFFFF));
  const Rect box = vertexBounds(t);
  EXPECT_NEAR(box.max.x, 11, 1e-4f);
  EXPECT_NEAR(box.min.y, -1, 1e-4f);
}

TEST(TessellatorTest, ClosedOutlinesJoinAllRound) {
  Tessellator t;
  const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  t.strokePolyline(square, true, 2, Color::hex(0xFFFFFF));
  // A 2 px frame centred on the edges: 12x12 outside, 8x8 inside.
  EXPECT_NEAR(triangleArea(t), 80, 1e-3f);
  EXPECT_EQ(t.triangleCount(), 8u);
}

TEST(TessellatorTest, DegenerateInputDrawsNothingAndReusesItsBuffers) {
  Tessellator t;
  t.fillPolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, Color{});
  t.fillPolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, Color{});
  t.strokePolyline(std::vector<Vec2>{{3, 3}, {3, 3}}, false, 2, Color{});
  EXPECT_EQ(t.triangleCount(), 0u);

  Shape circle;
  circle.points = ellipsePoints({}, {5, 5});
  t.addShape(circle, {});
  const size_t first = t.vertices().capacity();
  for (int i = 0; i < 10; ++i) {
    t.clear();
    t.addShape(circle, {});
  }
  EXPECT_EQ(t.vertices().capacity(), first);
}

}  // namespace
}  // namespace hy
