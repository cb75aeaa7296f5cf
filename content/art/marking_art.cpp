// The outlines and patterns of the markings.
#include "content/art/marking_art.h"

#include <cmath>

#include "content/art/art_style.h"
#include "content/art/prop_art.h"

namespace content::art {

using hy::Vec2;

namespace {

/// How far past a bay's line centre its outline's middle lies: half the white line, then half
/// the outline.
constexpr float kBayLine = 0.2f;
/// The hitch marker's light ring: centre radius and width.
constexpr float kHitchRadius = 0.42f;
constexpr float kHitchRing = 0.14f;
/// A pond's striped edge: how far out of the shore its middle runs, and its width.
constexpr float kPondEdgeOut = 0.4f;
constexpr float kPondEdgeWidth = 0.2f + 2 * kMarkingOutline;
/// The light parts: the bay's white paint, the hitch's pale gold ring.
constexpr hy::Color kBayPaint = hy::Color::hex(0xF4F6F7);
constexpr hy::Color kHitchLight = hy::Color::hex(0xFFE082);

std::vector<Vec2> loopPoints(const std::vector<Vec2>& corners, float spacing) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i];
    const Vec2 b = corners[(i + 1) % corners.size()];
    const int n = std::max(1, static_cast<int>((b - a).length() / spacing));
    for (int k = 0; k < n; ++k)
      out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
  }
  return out;
}

}  // namespace

void stripedEdge(hy::Drawing& d, const std::vector<Vec2>& edge, float width, hy::Color light) {
  std::vector<Vec2> loop = edge;
  loop.push_back(loop.front());
  d.line(loop, width, kMarkingInk);
  // Dashes about as long as the band is wide, so the stripes read even on a small pond.
  const float dash = std::max(width * 1.6f, 0.3f);
  const std::vector<Vec2> marks = loopPoints(edge, dash);
  for (size_t i = 0; i < marks.size(); i += 2) {
    const Vec2 a = marks[i];
    const Vec2 b = marks[(i + 1) % marks.size()];
    d.line({a, b}, width - 2 * kMarkingOutline, light);
  }
}

std::vector<Vec2> bayOutlinePoints(Vec2 size) {
  const Vec2 h = size * 0.5f + Vec2{kBayLine / 2, kBayLine / 2} +
                 Vec2{kMarkingOutline / 2, kMarkingOutline / 2};
  return loopPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, 0.25f);
}

std::vector<Vec2> hitchOutlinePoints() {
  const float r = kHitchRadius + kHitchRing / 2 + kMarkingOutline / 2;
  return hy::ellipsePoints({}, {r, r}, 0, 24);
}

std::vector<Vec2> pondOutlinePoints(Vec2 size, uint64_t seed) {
  return grown(pondShore(size, seed), kPondEdgeOut + kPondEdgeWidth / 2 - kMarkingOutline / 2);
}

void bayMarking(hy::Drawing& d, Vec2 size) {
  const Vec2 h = size * 0.5f;
  const std::vector<Vec2> corners = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  std::vector<Vec2> loop = corners;
  loop.push_back(loop.front());
  d.line(loop, kBayLine + 2 * kMarkingOutline, kMarkingInk);
  // Hatching inside the border, each stroke at 45 degrees running in from the line.
  constexpr float kHatch = 0.5f;
  constexpr float kSpacing = 0.55f;
  for (int side = 0; side < 4; ++side) {
    const Vec2 a = corners[static_cast<size_t>(side)];
    const Vec2 b = corners[static_cast<size_t>((side + 1) % 4)];
    const Vec2 along = (b - a) * (1 / (b - a).length());
    const Vec2 in{-along.y, along.x};  // counter-clockwise corners: inward is to the left
    const float len = (b - a).length();
    const int n = static_cast<int>(len / kSpacing);
    for (int k = 1; k < n; ++k) {
      const Vec2 p = a + along * (len * static_cast<float>(k) / static_cast<float>(n));
      const Vec2 from = p + in * (kBayLine / 2);
      d.line({from, from + (in + along) * (kHatch / std::sqrt(2.0f))}, 0.09f,
             kMarkingInk.withAlpha(150));
      d.line({from, from + (in + along) * (kHatch / std::sqrt(2.0f))}, 0.06f, kBayPaint);
    }
  }
  d.line(loop, kBayLine, kBayPaint);
}

void hitchMarking(hy::Drawing& d) {
  auto ring = hy::ellipsePoints({}, {kHitchRadius, kHitchRadius});
  ring.push_back(ring.front());
  d.line(ring, kHitchRing + 2 * kMarkingOutline, kMarkingInk);
  d.line(ring, kHitchRing, kHitchLight);
  d.circle({}, 0.1f, kHitchLight).outline = kMarkingInk;
  d.shapes.back().outlineWidth = 0.05f;
}

void pondMarking(hy::Drawing& d, const std::vector<Vec2>& shore) {
  stripedEdge(d, grown(shore, kPondEdgeOut), kPondEdgeWidth, kBayPaint);
}

}  // namespace content::art
