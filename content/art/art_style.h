// Shared strokes of the procedural look: outline widths, outline shades, soft shadows and a
// seeded random source, so every drawing follows the same rules.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/drawing.h"

namespace content::art {

/// Thinnest outline in metres: 2 px on a 720 p phone at the play camera's ~40 px a metre.
inline constexpr float kMinOutline = 0.05f;
/// Where every shadow falls: to the lower right of its object, metres.
inline constexpr hy::Vec2 kShadowOffset{0.22f, -0.26f};

/// The outline width for a part whose smaller extent is `size`: about 6 %, never under 2 px.
float outlineFor(float size);
/// The outline colour of a fill: a darker shade of it, never pure black.
hy::Color outlineOf(hy::Color fill);
/// Gives a shape the darker outline of its own fill.
hy::Shape& outlined(hy::Shape& shape, float width);

/// A soft shadow of a closed outline: a faint wide halo and a denser core, offset to the lower
/// right. Appended to `into`, so add it before the object itself.
void addSoftShadow(hy::Drawing& into, const std::vector<hy::Vec2>& silhouette,
                   hy::Vec2 offset = kShadowOffset, float spread = 0.12f);
/// The points of `shape` pushed out from their centre by `by` metres (a silhouette grown
/// evenly for halos and glows; exact for convex shapes, close enough for gentle blobs).
std::vector<hy::Vec2> grown(const std::vector<hy::Vec2>& points, float by);
/// Points of a rounded box, for silhouettes.
std::vector<hy::Vec2> roundedBoxPoints(hy::Vec2 center, hy::Vec2 size, float radius,
                                       float degrees = 0);

/// A small, fast, portable random source: the same seed gives the same yard on every machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t next();
  /// Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

 private:
  uint64_t state_;
};

/// A closed blob around `center`: a circle of `radius` whose edge wobbles by up to `wobble`
/// (a share of the radius), smooth and seeded.
std::vector<hy::Vec2> blobPoints(hy::Vec2 center, float radius, float wobble, Rng& rng,
                                 int points = 24, hy::Vec2 stretch = {1, 1});

}  // namespace content::art
