// Grass and dirt tracks, drawn procedurally from a seed.
#include "content/art/ground_art.h"

#include <algorithm>
#include <cmath>

#include "content/art/art_style.h"
#include "content/art/palette.h"
#include "content/art/sorting_order.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"

namespace content::art {

using hy::Color;
using hy::Drawing;
using hy::Vec2;

namespace {

Vec2 normalOf(Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float len = d.length();
  return len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
}

/// The path shifted sideways by `by` metres (left of the direction of travel when positive).
std::vector<Vec2> offsetPath(const std::vector<Vec2>& path, float by) {
  std::vector<Vec2> out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    Vec2 n;
    if (i > 0) n += normalOf(path[i - 1], path[i]);
    if (i + 1 < path.size()) n += normalOf(path[i], path[i + 1]);
    const float len = n.length();
    n = len > 1e-6f ? n / len : Vec2{0, 1};
    out.push_back(path[i] + n * by);
  }
  return out;
}

/// A thick line with round joins and caps, whatever the renderer does at corners.
void roundLine(Drawing& d, const std::vector<Vec2>& path, float width, Color color) {
  d.line(path, width, color);
  for (Vec2 p : path)
    d.circle(p, width * 0.5f, color);
}

/// What a look changes: the tones of the grass and how much is strewn on it.
struct GroundTones {
  Color base;
  Color light;
  Color dark;
  /// Square metres of ground per flower.
  float perFlower;
  /// Straw: the tufts are stubble and the light patches are cut hay.
  bool stubble;
};

GroundTones tonesOf(GroundLook look) {
  switch (look) {
    case GroundLook::Meadow:
      return {Color::hex(0x84BB45), Color::hex(0x9CCC65), palette::kGrassDark, 16, false};
    case GroundLook::Stubble:
      return {Color::hex(0x9DB04A), palette::kHay.mixed(palette::kGrassLight, 0.45f),
              palette::kGrassDark, 90, true};
    case GroundLook::Grazed:
      return {Color::hex(0x74AB3F), palette::kGrass, Color::hex(0x5F9434), 70, false};
    case GroundLook::Farm:
      break;
  }
  return {palette::kGrass, palette::kGrassLight, palette::kGrassDark, 50, false};
}

}  // namespace

Color groundBase(GroundLook look) {
  return tonesOf(look).base;
}

std::shared_ptr<const Drawing> grassGround(const hy::Rect& area, uint64_t seed, GroundLook look) {
  auto d = std::make_shared<Drawing>();
  Rng rng(seed);
  const GroundTones tones = tonesOf(look);
  const Vec2 size = area.size();
  d->rect(area.center(), size, tones.base);
  const float areaM2 = std::max(1.0f, size.x * size.y);
  auto somewhere = [&] {
    return Vec2{rng.range(area.min.x, area.max.x), rng.range(area.min.y, area.max.y)};
  };

  // Large light patches, each three nested blobs fading out towards their edge.
  const int patches = std::max(2, static_cast<int>(areaM2 / 120));
  for (int i = 0; i < patches; ++i) {
    const Vec2 c = somewhere();
    const float r = rng.range(2.5f, 6.5f);
    const Vec2 stretch{rng.range(0.8f, 1.5f), rng.range(0.7f, 1.2f)};
    const bool dark = rng.unit() < 0.25f;
    const Color tone = dark ? tones.dark : tones.light;
    const float alphas[3] = {0.3f, 0.5f, 0.8f};
    const float shrink[3] = {1.0f, 0.8f, 0.6f};
    const uint32_t shapeSeed = rng.next();
    for (int k = 0; k < 3; ++k) {
      Rng shapeRng(shapeSeed);  // same outline, nested: the patch fades without seams
      d->polygon(blobPoints(c, r * shrink[k], 0.25f, shapeRng, 22, stretch),
                 tone.faded(alphas[k] * (dark ? 0.6f : 1.0f)));
    }
  }

  // Tufts: a fork of darker blades, for lawn texture at play zoom. One open line each: the
  // whole ground is drawn every frame, and strokes cost less than concave fills.
  const int tufts = static_cast<int>(areaM2 / 7);
  const Color blade = tones.stubble ? palette::kHayDark : tones.dark.shaded(0.9f);
  for (int i = 0; i < tufts; ++i) {
    const Vec2 c = somewhere();
    const float h = rng.range(0.24f, 0.4f);
    if (tones.stubble) {  // cut straw: short stalks in a row, as the mower left them
      d->line({c, c + Vec2{h * 0.15f, h}, c + Vec2{h * 0.5f, h * 0.1f}, c + Vec2{h * 0.7f, h}},
              0.06f, blade);
      continue;
    }
    d->line({c + Vec2{-h * 0.45f, h}, c, c + Vec2{h * 0.1f, h * 1.2f}, c + Vec2{h * 0.2f, h * 0.4f},
             c + Vec2{h * 0.5f, h * 0.95f}},
            0.06f, blade);
  }

  // A sprinkle of flowers, rare enough to stay calm.
  const int flowers = static_cast<int>(areaM2 / tones.perFlower);
  const Color petals[3] = {Color::hex(0xFFF176), Color::hex(0xF8F3FF), Color::hex(0xF48FB1)};
  for (int i = 0; i < flowers; ++i) {
    const Vec2 c = somewhere();
    const Color petal = petals[rng.next() % 3];
    for (int k = 0; k < 4; ++k) {
      const Vec2 o = hy::rotated({0.09f, 0}, 90.0f * static_cast<float>(k) + 45);
      d->circle(c + o, 0.075f, petal);
    }
    d->circle(c, 0.06f, Color::hex(0xFFB300));
  }
  d->isStatic = true;
  return d;
}

std::shared_ptr<const Drawing> dirtTrack(const std::vector<Vec2>& path, float width) {
  auto d = std::make_shared<Drawing>();
  if (path.size() < 2) return d;
  roundLine(*d, path, width + 0.4f, palette::kDirtEdge);
  roundLine(*d, path, width, palette::kDirt);
  // Worn ruts where the wheels run, and a faint grass strip down the middle.
  const Color rut = palette::kDirtEdge.faded(0.55f);
  for (float side : {-0.27f, 0.27f})
    d->line(offsetPath(path, side * width), std::max(0.2f, width * 0.1f), rut);
  d->line(path, std::max(0.15f, width * 0.07f), palette::kGrass.faded(0.35f));
  d->isStatic = true;
  return d;
}

hy::GameObject& buildGround(hy::Runtime& runtime, hy::GameObject* parent, const hy::Rect& area,
                            uint64_t seed, GroundLook look) {
  hy::GameObject& o = runtime.createObject("Ground", parent);
  o.addComponent<hy::SpriteRenderer>(grassGround(area, seed, look), sorting::kGround);
  return o;
}

hy::GameObject& buildTrack(hy::Runtime& runtime, hy::GameObject* parent,
                           const std::vector<Vec2>& path, float width) {
  hy::GameObject& o = runtime.createObject("Track", parent);
  o.addComponent<hy::SpriteRenderer>(dirtTrack(path, width), sorting::kTracks);
  return o;
}

}  // namespace content::art
