// Drawings of the yard's props.
#include "content/art/prop_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "content/art/art_style.h"
#include "content/art/marking_art.h"
#include "content/art/palette.h"
#include "content/art/tractor_art.h"

namespace content::art {

using hy::Color;
using hy::Drawing;
using hy::Vec2;
using Ptr = std::shared_ptr<const Drawing>;

namespace {

/// A shadow's offset in the drawing of a prop turned by `facing`: the same offset in the yard.
Vec2 inYard(Vec2 offset, float facing) {
  return hy::rotated(offset, -facing);
}

/// Turns are cached by whole degrees.
int facingKey(float facing) {
  return static_cast<int>(std::lround(std::remainder(facing, 360.0f)));
}

}  // namespace

std::shared_ptr<const Drawing> fenceSegment(float length, float facing) {
  static std::map<std::pair<int, int>, Ptr> cache;
  length = std::max(length, 0.4f);
  const std::pair key{static_cast<int>(std::lround(length * 100)), facingKey(facing)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto d = std::make_shared<Drawing>();
  const float half = length * 0.5f;
  const int spans = std::max(1, static_cast<int>(std::lround(length / 2.0f)));
  const float post = 0.26f;
  const float rail = 0.14f;
  addSoftShadow(*d, roundedBoxPoints({}, {length, rail}, rail * 0.5f),
                inYard({0.18f, -0.2f}, facing), 0.05f);
  for (int i = 0; i <= spans; ++i) {
    const float x = -half + post * 0.5f + (length - post) * static_cast<float>(i) / spans;
    addSoftShadow(*d, roundedBoxPoints({x, 0}, {post, post}, 0.05f),
                  inYard({0.24f, -0.28f}, facing), 0.05f);
  }
  // Two rails side by side read as a post-and-rail fence from above.
  outlined(d->roundedRect({0, 0.05f}, {length - 0.1f, rail}, rail * 0.4f, palette::kWood), 0.05f);
  d->line({{-half + 0.15f, 0.07f}, {half - 0.15f, 0.07f}}, 0.03f, palette::kWood.shaded(1.18f));
  for (int i = 0; i <= spans; ++i) {
    const float x = -half + post * 0.5f + (length - post) * static_cast<float>(i) / spans;
    outlined(d->roundedRect({x, 0}, {post, post}, 0.05f, palette::kWoodDark), 0.05f);
    d->circle({x - 0.02f, 0.02f}, post * 0.22f, palette::kWood);
  }
  cache.emplace(key, d);
  d->isStatic = true;
  return d;
}

std::shared_ptr<const Drawing> roundBale() {
  static const Ptr cached = [] {
    auto d = std::make_shared<Drawing>();
    const float r = 0.6f;
    addSoftShadow(*d, hy::ellipsePoints({}, {r, r}), kShadowOffset, 0.1f);
    outlined(d->circle({}, r, palette::kHay), outlineFor(2 * r));
    // The spiral of the roll as rings of darker straw, and a sunny highlight top left.
    for (float k : {0.72f, 0.46f, 0.22f}) {
      auto ring = hy::ellipsePoints({0.01f, -0.01f}, {r * k, r * k});
      ring.push_back(ring.front());
      d->line(ring, 0.045f, palette::kHayDark);
    }
    d->ellipse({-0.22f, 0.24f}, {0.16f, 0.09f}, palette::kHay.shaded(1.08f).withAlpha(200), 45);
    d->isStatic = true;
    return d;
  }();
  return cached;
}

std::shared_ptr<const Drawing> squareBale(float facing) {
  static std::map<int, Ptr> cache;
  const int key = facingKey(facing);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto d = std::make_shared<Drawing>();
  const Vec2 size{1.2f, 2.4f};
  addSoftShadow(*d, roundedBoxPoints({}, size, 0.12f), inYard(kShadowOffset, facing), 0.1f);
  outlined(d->roundedRect({}, size, 0.12f, palette::kHay), outlineFor(size.x));
  // Straw grain along the bale, lighter top face, then the two twine wraps across.
  d->roundedRect({-0.04f, 0.04f}, {size.x - 0.3f, size.y - 0.3f}, 0.08f,
                 palette::kHay.shaded(1.06f).withAlpha(210));
  for (float x : {-0.36f, -0.12f, 0.12f, 0.36f})
    d->line({{x, -1.0f}, {x + 0.02f, 1.0f}}, 0.03f, palette::kHayDark.faded(0.55f));
  for (float y : {-0.62f, 0.62f})
    d->line({{-0.6f, y}, {0.6f, y}}, 0.08f, palette::kHayDark.shaded(0.8f));
  cache.emplace(key, d);
  d->isStatic = true;
  return d;
}

namespace {

/// A pitched roof over `size`: the barn's red one, or a shed's metal one.
Ptr roofedBuilding(Vec2 size, float facing, Color roof) {
  static std::map<std::tuple<int, int, int, uint32_t>, Ptr> cache;
  const std::tuple key{static_cast<int>(size.x * 100), static_cast<int>(size.y * 100),
                       facingKey(facing),
                       uint32_t{roof.r} << 16 | uint32_t{roof.g} << 8 | uint32_t{roof.b}};
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto d = std::make_shared<Drawing>();
  const Vec2 h = size * 0.5f;
  const float trim = std::max(0.22f, size.x * 0.035f);
  addSoftShadow(*d, roundedBoxPoints({}, size, 0.2f), inYard({0.8f, -0.9f}, facing), 0.35f);
  // Eaves trim, then the sunny west half and the shaded east half of the roof.
  outlined(d->roundedRect({}, size, 0.2f, palette::kTrim), outlineFor(size.x) * 0.6f);
  const Color lit = roof.shaded(1.12f);
  const Color dark = roof.shaded(0.82f);
  d->rect({-h.x * 0.5f, 0}, {h.x - trim * 1.5f, size.y - trim * 2}, lit);
  d->rect({h.x * 0.5f, 0}, {h.x - trim * 1.5f, size.y - trim * 2}, dark);
  // Corrugation ridges down each half.
  const int ribs = std::max(4, static_cast<int>(size.y / 1.0f));
  for (int i = 1; i < ribs; ++i) {
    const float y = -h.y + trim + (size.y - 2 * trim) * static_cast<float>(i) / ribs;
    d->line({{-h.x + trim, y}, {-trim * 0.75f, y}}, 0.08f, lit.shaded(0.85f));
    d->line({{trim * 0.75f, y}, {h.x - trim, y}}, 0.08f, dark.shaded(0.82f));
  }
  // Shade under the eaves and light along the ridge give the roof its pitch.
  const float band = std::max(0.25f, size.x * 0.04f);
  const float inner = size.y - trim * 2;
  d->rect({-h.x + trim + band * 0.5f, 0}, {band, inner}, lit.shaded(0.88f));
  d->rect({h.x - trim - band * 0.5f, 0}, {band, inner}, dark.shaded(0.85f));
  d->rect({-trim * 0.75f - band * 0.5f, 0}, {band, inner}, lit.shaded(1.08f));
  // Ridge cap, skylights, and a cupola on the ridge with its own little hipped roof.
  d->rect({0, 0}, {trim * 1.5f, size.y - trim}, palette::kTrim);
  d->line({{0, -h.y + trim}, {0, h.y - trim}}, 0.06f, palette::kTrim.shaded(0.8f));
  for (float y : {-h.y * 0.55f, h.y * 0.55f}) {
    outlined(d->roundedRect({-h.x * 0.5f, y}, {h.x * 0.42f, 1.1f}, 0.08f, palette::kGlass), 0.06f);
    d->line({{-h.x * 0.62f, y + 0.3f}, {-h.x * 0.45f, y + 0.3f}}, 0.07f, Color::hex(0xE1F5FE));
  }
  const float c = std::min(1.8f, size.x * 0.24f);
  d->polygon(roundedBoxPoints(inYard({0.25f, -0.3f}, facing), {c, c}, 0.1f),
             palette::kShadow.faded(0.9f));
  outlined(d->roundedRect({}, {c, c}, 0.1f, palette::kTrim), 0.07f);
  const float r = c * 0.5f - 0.12f;
  const Color roofLit = roof.shaded(1.15f);
  const Color roofDark = roof.shaded(0.72f);
  d->polygon({{-r, -r}, {0, 0}, {-r, r}}, roofLit);
  d->polygon({{-r, r}, {0, 0}, {r, r}}, roof);
  d->polygon({{r, r}, {0, 0}, {r, -r}}, roofDark);
  d->polygon({{r, -r}, {0, 0}, {-r, -r}}, roof.shaded(0.85f));
  d->line({{-r, -r}, {r, r}}, 0.05f, palette::kTrim.shaded(0.85f));
  d->line({{-r, r}, {r, -r}}, 0.05f, palette::kTrim.shaded(0.85f));
  // The weather vane: a rooster's arrow on a pole.
  outlined(d->circle({}, 0.1f, palette::kSootGrey), kMinOutline);
  d->line({{-0.45f, 0.2f}, {0.45f, -0.2f}}, 0.07f, palette::kSootGrey);
  d->polygon({{0.5f, -0.22f}, {0.32f, -0.05f}, {0.28f, -0.3f}}, palette::kSootGrey);
  cache.emplace(key, d);
  d->isStatic = true;
  return d;
}

}  // namespace

std::shared_ptr<const Drawing> barn(Vec2 size, float facing) {
  return roofedBuilding(size, facing, palette::kBarnRed);
}

std::shared_ptr<const Drawing> shed(Vec2 size, float facing) {
  return roofedBuilding(size, facing, palette::kMetalDark);
}

std::shared_ptr<const Drawing> silo() {
  static const Ptr cached = [] {
    auto d = std::make_shared<Drawing>();
    const float r = kSiloRadius;
    addSoftShadow(*d, hy::ellipsePoints({}, {r, r}), {0.9f, -1.0f}, 0.3f);
    outlined(d->circle({}, r, palette::kMetal), outlineFor(2 * r) * 0.6f);
    // The cone's panels, lit to the upper left, shaded to the lower right.
    const int panels = 12;
    for (int i = 0; i < panels; ++i) {
      const float a0 = 360.0f * static_cast<float>(i) / panels;
      const float a1 = 360.0f * static_cast<float>(i + 1) / panels;
      const float light = 0.5f + 0.5f * std::cos(hy::degToRad((a0 + a1) * 0.5f - 135));
      const Vec2 p0 = hy::rotated({r * 0.92f, 0}, a0);
      const Vec2 p1 = hy::rotated({r * 0.92f, 0}, a1);
      d->polygon({{0, 0}, p0, p1}, palette::kMetal.shaded(0.82f + 0.3f * light));
      d->line({{0, 0}, p0}, 0.05f, palette::kMetalDark.faded(0.6f));
    }
    outlined(d->circle({}, r * 0.22f, palette::kTrim), 0.06f);
    d->rect({r * 0.55f, 0}, {0.22f, r * 0.7f}, palette::kMetalDark, 90);
    d->isStatic = true;
    return d;
  }();
  return cached;
}

Vec2 parkedMachineSize(int variant) {
  switch (std::clamp(variant, 0, 2)) {
    case 0:
      return {2.2f, 3.7f};
    case 1:
      return {2.3f, 5.6f};
    default:
      return {2.4f, 6.0f};
  }
}

std::shared_ptr<const Drawing> parkedMachine(int variant, float facing) {
  static std::map<std::pair<int, int>, Ptr> cache;
  variant = std::clamp(variant, 0, 2);
  const std::pair key{variant, facingKey(facing)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto d = std::make_shared<Drawing>();
  const Vec2 size = parkedMachineSize(variant);
  if (variant == 0) {
    // An old tractor in faded blue-grey: a shape the player knows, a colour none of theirs has.
    TractorStyle style = TractorStyle::forModel(kStrong);
    style.bodyColor = 0x78909C;
    style.width = size.x;
    style.length = size.y;
    d->append(*tractorPicture(style));
  } else {
    const float bed = size.y - 1.4f;  // the drawbar takes the rest
    const Vec2 c{0, -0.7f};
    addSoftShadow(*d, roundedBoxPoints(c, {size.x, bed}, 0.2f), inYard(kShadowOffset, facing),
                  0.12f);
    for (float side : {-1.0f, 1.0f}) {
      outlined(d->roundedRect(c + Vec2{side * (size.x * 0.5f - 0.15f), -0.3f}, {0.4f, 1.3f}, 0.1f,
                              palette::kTyre),
               0.05f);
    }
    d->line({{0, c.y + bed * 0.5f}, {0, size.y * 0.5f - 0.15f}}, 0.16f, palette::kMetalDark);
    outlined(d->circle({0, size.y * 0.5f - 0.15f}, 0.16f, palette::kMetal), 0.04f);
    if (variant == 1) {
      // A muck spreader: a wooden box of muck, its beaters at the back.
      outlined(d->roundedRect(c, {size.x - 0.3f, bed}, 0.12f, palette::kWoodDark), 0.07f);
      d->roundedRect(c, {size.x - 0.7f, bed - 0.5f}, 0.1f, Color::hex(0x5D4037));
      for (int i = 0; i < 6; ++i) {
        const Vec2 at = c + Vec2{-0.6f + 0.24f * static_cast<float>(i), -0.4f + 0.3f * (i % 3)};
        d->circle(at, 0.18f, Color::hex(0x795548));
      }
      d->rect(c + Vec2{0, -bed * 0.5f + 0.15f}, {size.x - 0.2f, 0.3f}, palette::kSootGrey);
    } else {
      // A slurry tanker: a long green barrel with its filler dome and its spreading plate.
      const Color tank = Color::hex(0x2E7D32);
      outlined(d->roundedRect(c, {size.x - 0.4f, bed}, (size.x - 0.4f) * 0.5f, tank), 0.08f);
      d->roundedRect(c + Vec2{-0.35f, 0}, {0.35f, bed - 0.8f}, 0.17f, tank.shaded(1.25f));
      outlined(d->circle(c + Vec2{0, 0.5f}, 0.35f, palette::kMetal), 0.05f);
      d->rect(c + Vec2{0, -bed * 0.5f - 0.1f}, {1.6f, 0.25f}, palette::kMetalDark);
    }
  }
  cache.emplace(key, d);
  d->isStatic = true;
  return d;
}

std::shared_ptr<const Drawing> tree(int variant, float radius) {
  static std::map<std::pair<int, int>, Ptr> cache;
  variant = std::clamp(variant, 0, 2);
  const std::pair key{variant, static_cast<int>(radius * 100)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto d = std::make_shared<Drawing>();
  Rng rng(0x7EE5 + static_cast<uint64_t>(variant));
  const Color tones[3][3] = {
      {palette::kLeafDark, palette::kLeaf, palette::kLeafLight},
      {Color::hex(0x2E7D32), Color::hex(0x43A047), Color::hex(0x66BB6A)},
      {Color::hex(0x4E6B1F), Color::hex(0x827717), Color::hex(0xAFB42B)},
  };
  const Color* t = tones[variant];
  const auto crown = blobPoints({}, radius, 0.12f, rng, 32);
  addSoftShadow(*d, crown, {radius * 0.35f, -radius * 0.42f}, radius * 0.12f);
  outlined(d->polygon(crown, t[0]), outlineFor(radius * 2) * 0.6f);
  // Clumps of foliage stacked toward the light (upper left), each lighter than the last.
  const int clumps = 5 + variant;
  for (int i = 0; i < clumps; ++i) {
    const float a = rng.range(0, 360);
    const Vec2 c = hy::rotated({radius * rng.range(0.25f, 0.5f), 0}, a);
    // A soft edge of the clump's own shade: depth without the busy look of full outlines.
    hy::Shape& clump =
        d->polygon(blobPoints(c, radius * rng.range(0.38f, 0.5f), 0.15f, rng, 20), t[1]);
    clump.outline = t[1].mixed(t[0], 0.6f);
    clump.outlineWidth = kMinOutline;
  }
  for (int i = 0; i < 3; ++i) {
    const Vec2 c = Vec2{-radius * 0.28f, radius * 0.28f} +
                   Vec2{rng.range(-0.2f, 0.2f), rng.range(-0.2f, 0.2f)} * radius;
    d->polygon(blobPoints(c, radius * rng.range(0.2f, 0.3f), 0.15f, rng, 16), t[2]);
  }
  if (variant == 1) {  // an apple tree
    for (int i = 0; i < 7; ++i) {
      const Vec2 c = hy::rotated({radius * rng.range(0.2f, 0.75f), 0}, rng.range(0, 360));
      outlined(d->circle(c, radius * 0.07f, Color::hex(0xE53935)), kMinOutline);
    }
  }
  cache.emplace(key, d);
  d->isStatic = true;
  return d;
}

std::vector<Vec2> pondShore(Vec2 size, uint64_t seed) {
  Rng rng(seed);
  const float r = std::min(size.x, size.y) * 0.5f;
  const Vec2 stretch{size.x * 0.5f / r, size.y * 0.5f / r};
  return blobPoints({}, r * 0.92f, 0.12f, rng, 40, stretch);
}

std::shared_ptr<const Drawing> pond(Vec2 size, uint64_t seed) {
  auto d = std::make_shared<Drawing>();
  // The shore's own draws first, so the rest of the pond's look follows from the same seed.
  Rng rng(seed + 1);
  const float r = std::min(size.x, size.y) * 0.5f;
  const auto shore = pondShore(size, seed);
  // Damp grass, the striped hazard edge, the pale rim, the water, a deeper middle, then glints.
  d->polygon(grown(shore, 0.55f), palette::kGrassDark.faded(0.5f));
  pondMarking(*d, shore);
  outlined(d->polygon(grown(shore, 0.3f), palette::kWaterRim), 0.08f);
  d->polygon(shore, palette::kWater).outline = palette::kWater.shaded(0.8f);
  d->shapes.back().outlineWidth = 0.08f;
  d->polygon(grown(shore, -r * 0.35f), palette::kWaterDeep);
  for (int i = 0; i < 3; ++i) {
    const Vec2 c{rng.range(-0.4f, 0.2f) * size.x * 0.5f, rng.range(-0.1f, 0.4f) * size.y * 0.5f};
    d->line({c, c + Vec2{r * 0.25f, 0}}, 0.08f, palette::kWaterRim.withAlpha(190));
  }
  // Lily pads: discs with a notch, one with a flower.
  const int pads = 2 + static_cast<int>(rng.next() % 3);
  for (int i = 0; i < pads; ++i) {
    const float a = rng.range(0, 360);
    const Vec2 c = hy::rotated({0.6f, 0}, a).scaled(size * 0.5f) * 0.9f;
    const float pr = rng.range(0.22f, 0.32f);
    auto disc = hy::ellipsePoints(c, {pr, pr}, rng.range(0, 360), 16);
    disc[0] = c;  // the notch
    outlined(d->polygon(disc, Color::hex(0x66BB6A)), 0.05f);
    if (i == 0) {
      d->circle(c + Vec2{0.04f, 0.04f}, pr * 0.42f, Color::hex(0xF8BBD0));
      d->circle(c + Vec2{0.04f, 0.04f}, pr * 0.16f, Color::hex(0xFFD54F));
    }
  }
  // Reeds in a clump on the shore.
  const Vec2 reedAt = shore[static_cast<size_t>(rng.next() % shore.size())];
  for (int i = 0; i < 6; ++i) {
    const Vec2 base = reedAt + Vec2{rng.range(-0.5f, 0.5f), rng.range(-0.5f, 0.5f)};
    const Vec2 tip = base + Vec2{rng.range(-0.25f, 0.25f), rng.range(0.45f, 0.7f)};
    d->line({base, tip}, 0.07f, Color::hex(0x558B2F));
    outlined(d->ellipse(tip, {0.07f, 0.16f}, Color::hex(0x795548)), kMinOutline);
  }
  d->isStatic = true;
  return d;
}

std::shared_ptr<const Drawing> hitchMarker() {
  static const Ptr cached = [] {
    auto d = std::make_shared<Drawing>();
    hitchMarking(*d);
    return d;
  }();
  return cached;
}

}  // namespace content::art
