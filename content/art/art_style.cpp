// Outline, shadow and randomness helpers of the procedural look.
#include "content/art/art_style.h"

#include <algorithm>
#include <cmath>

#include "content/art/palette.h"

namespace content::art {

using hy::Color;
using hy::Vec2;

float outlineFor(float size) {
  return std::max(kMinOutline, 0.06f * size);
}

Color outlineOf(Color fill) {
  // Mixing toward a deep brown-grey keeps dark fills from turning into pure black outlines.
  const Color deep = Color::hex(0x2B2220, fill.a);
  return fill.shaded(0.62f).mixed(deep, 0.25f);
}

hy::Shape& outlined(hy::Shape& shape, float width) {
  shape.outline = outlineOf(shape.fill);
  shape.outlineWidth = width;
  return shape;
}

std::vector<Vec2> grown(const std::vector<Vec2>& points, float by) {
  if (points.empty()) return points;
  Vec2 c;
  for (Vec2 p : points)
    c += p;
  c = c / static_cast<float>(points.size());
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) {
    const Vec2 d = p - c;
    const float len = d.length();
    out.push_back(len > 1e-5f ? p + d * (by / len) : p);
  }
  return out;
}

void addSoftShadow(hy::Drawing& into, const std::vector<Vec2>& silhouette, Vec2 offset,
                   float spread) {
  std::vector<Vec2> moved = silhouette;
  for (Vec2& p : moved)
    p += offset;
  // Two faint halos under a denser core read as a soft edge without any blur.
  into.polygon(grown(moved, spread), palette::kShadow.faded(0.35f));
  into.polygon(grown(moved, spread * 0.45f), palette::kShadow.faded(0.45f));
  into.polygon(moved, palette::kShadow.faded(0.8f));
}

std::vector<Vec2> roundedBoxPoints(Vec2 center, Vec2 size, float radius, float degrees) {
  hy::Drawing d;
  d.roundedRect(center, size, radius, {}, degrees);
  return d.shapes.front().points;
}

uint32_t Rng::next() {
  // PCG-XSH-RR: tiny, well mixed and defined the same everywhere, unlike std distributions.
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ull + 1442695040888963407ull;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

std::vector<Vec2> blobPoints(Vec2 center, float radius, float wobble, Rng& rng, int points,
                             Vec2 stretch) {
  // A sum of three low harmonics with random phases: smooth, never spiky.
  float amp[3], phase[3];
  for (int k = 0; k < 3; ++k) {
    amp[k] = rng.range(0.3f, 1.0f) * wobble / static_cast<float>(k + 1);
    phase[k] = rng.range(0.0f, 2 * hy::kPi);
  }
  std::vector<Vec2> out;
  out.reserve(points);
  for (int i = 0; i < points; ++i) {
    const float a = 2 * hy::kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = 1;
    for (int k = 0; k < 3; ++k)
      r += amp[k] * std::sin(static_cast<float>(k + 2) * a + phase[k]);
    r *= radius;
    out.push_back(center + Vec2{std::cos(a) * r * stretch.x, std::sin(a) * r * stretch.y});
  }
  return out;
}

}  // namespace content::art
