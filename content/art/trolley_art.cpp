// Drawings and sprite tree of the trolleys.
#include "content/art/trolley_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/art/animal_art.h"
#include "content/art/art_style.h"
#include "content/art/drop_shadow.h"
#include "content/art/palette.h"
#include "content/art/prop_art.h"
#include "content/art/sorting_order.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"

namespace content::art {

using hy::Color;
using hy::Drawing;
using hy::Vec2;
using Ptr = std::shared_ptr<const Drawing>;

namespace {

const Color kFrame = Color::hex(0x607D8B);
const Color kSteel = Color::hex(0xCFD8DC);
/// The tyres stick out this far beside the bed on each side.
constexpr float kTyreWidth = 0.32f;

/// The deck between the tyres.
Vec2 bedOf(const TrolleyStyle& s) {
  return {s.size.x - 2 * kTyreWidth + 0.3f, s.size.y};
}

/// Tandem wheels each side of the axle, peeking out under the bed; `width` wider for twin tyres.
void addWheels(Drawing& d, const TrolleyStyle& s, float width = kTyreWidth) {
  const Vec2 tyre{width, 0.78f};
  const float spread = std::clamp(s.size.y * 0.13f, 0.45f, 0.62f);
  for (float x : {-1.0f, 1.0f}) {
    const float cx = x * (s.size.x * 0.5f - tyre.x * 0.5f);
    for (float y : {s.axle - spread, s.axle + spread}) {
      outlined(d.roundedRect({cx, y}, tyre, 0.1f, palette::kTyre), 0.05f);
      for (float t = -0.28f; t <= 0.29f; t += 0.14f)
        d.line({{cx - width * 0.32f, y + t}, {cx + width * 0.32f, y + t}}, 0.05f, palette::kTread);
    }
  }
}

/// An A-frame drawbar from the front corners to the ring, and the ring: a thick steel loop.
void addDrawbar(Drawing& d, const TrolleyStyle& s) {
  const float y0 = s.size.y * 0.5f - 0.1f;
  const Vec2 ring = s.ring();
  const Vec2 tip = ring - Vec2{0, 0.2f};
  const float spread = std::min(0.55f, s.size.x * 0.25f);
  for (float x : {-spread, spread})
    d.line({{x, y0}, tip}, 0.2f, kFrame.shaded(0.7f));
  for (float x : {-spread, spread})
    d.line({{x, y0}, tip}, 0.12f, kFrame);
  outlined(d.circle(tip, 0.13f, kFrame), 0.05f);
  auto loop = hy::ellipsePoints(ring, {0.16f, 0.16f});
  loop.push_back(loop.front());
  d.line(loop, 0.14f, palette::kMetalDark);
  d.line(loop, 0.07f, palette::kMetal);
}

/// A sheep's head seen from above, looking along `facing` (degrees from +y): ears, dark face and
/// the woolly cap, small enough to poke over a side rail.
void sheepHead(Drawing& d, Vec2 at, float facing) {
  auto p = [&](Vec2 local) { return at + hy::rotated(local, facing); };
  outlined(d.ellipse(p({-0.12f, -0.04f}), {0.08f, 0.04f}, palette::kSheepFace, facing + 20),
           kMinOutline);
  outlined(d.ellipse(p({0.12f, -0.04f}), {0.08f, 0.04f}, palette::kSheepFace, facing - 20),
           kMinOutline);
  outlined(d.ellipse(p({0, 0.04f}), {0.11f, 0.14f}, palette::kSheepFace, facing), kMinOutline);
  d.circle(p({0, -0.04f}), 0.075f, palette::kWool);
}

/// An open livestock box: straw floor, a flock of sheep, slatted plank sides with steel posts,
/// a tall headboard at the front and the tail gate; two sheep look out over the rails.
Ptr drawAnimal(const TrolleyStyle& s) {
  auto d = std::make_shared<Drawing>();
  addWheels(*d, s);
  addDrawbar(*d, s);
  const Vec2 bed = bedOf(s);
  const Vec2 h = bed * 0.5f;
  const Color wall = Color::hex(0xA1887F);
  outlined(d->roundedRect({}, bed, 0.16f, wall), outlineFor(bed.x));
  d->roundedRect({}, bed - Vec2{0.3f, 0.3f}, 0.08f, palette::kHayDark);
  Rng rng(0xA417);
  for (int i = 0; i < 14; ++i) {
    const Vec2 c{rng.range(-h.x + 0.3f, h.x - 0.3f), rng.range(-h.y + 0.3f, h.y - 0.3f)};
    const Vec2 dir = hy::rotated({0.12f, 0}, rng.range(0, 180));
    d->line({c - dir, c + dir}, 0.03f, palette::kHay.shaded(1.05f));
  }
  // The flock in three rows, packed in and facing every way, as a farmer loads them.
  const Ptr sheep = art::sheep();
  const float k = std::min(0.82f, (bed.x - 0.3f) / 1.55f);
  const float row = (bed.y - 0.6f) / 3;
  const struct {
    Vec2 at;
    float facing;
  } flock[] = {
      {{-0.4f, row}, 80},  // looks out to the left
      {{0.4f, row + 0.05f}, 10},
      {{-0.38f, 0.05f}, 170},
      {{0.36f, 0}, -80},  // looks out to the right
      {{-0.4f, -row + 0.05f}, -15},
      {{0.38f, -row}, 200},
  };
  for (const auto& f : flock)
    d->append(*sheep, {f.at.x * k / 0.82f, f.at.y}, f.facing, {k, k});
  // Slatted sides: planks on edge with dark gaps, held by steel posts.
  const float rail = 0.16f;
  for (float x : {-1.0f, 1.0f}) {
    const float cx = x * (h.x - rail * 0.5f);
    outlined(d->roundedRect({cx, 0}, {rail, bed.y - 0.06f}, 0.05f, palette::kWood), 0.04f);
    d->line({{cx, -h.y + 0.12f}, {cx, h.y - 0.12f}}, 0.025f, palette::kWood.shaded(1.2f));
    const int posts = std::max(3, static_cast<int>(std::lround(bed.y / 0.85f)));
    for (int i = 0; i <= posts; ++i) {
      const float y = -h.y + 0.1f + (bed.y - 0.2f) * static_cast<float>(i) / posts;
      outlined(d->roundedRect({cx, y}, {rail + 0.05f, 0.13f}, 0.04f, kFrame), 0.035f);
    }
  }
  outlined(d->roundedRect({0, h.y - 0.11f}, {bed.x, 0.22f}, 0.06f, kFrame), 0.05f);
  d->line({{-h.x + 0.15f, h.y - 0.08f}, {h.x - 0.15f, h.y - 0.08f}}, 0.04f, kFrame.shaded(1.25f));
  outlined(d->roundedRect({0, -h.y + 0.08f}, {bed.x, 0.16f}, 0.06f, kFrame), 0.05f);
  for (float x : {-0.3f, 0.3f})
    outlined(d->circle({x, -h.y + 0.08f}, 0.05f, palette::kMetal), 0.03f);
  // Heads over the rails.
  sheepHead(*d, {-h.x + 0.03f, row}, 80);
  sheepHead(*d, {h.x - 0.03f, 0}, -80);
  return d;
}

/// A long flat bed of planks with a ladder rack at the front, corner stakes, and square bales
/// laid two by two with a second layer across them.
Ptr drawHay(const TrolleyStyle& s) {
  auto d = std::make_shared<Drawing>();
  addWheels(*d, s);
  addDrawbar(*d, s);
  const Vec2 bed = bedOf(s);
  const Vec2 h = bed * 0.5f;
  outlined(d->roundedRect({}, bed, 0.12f, kFrame), outlineFor(bed.x));
  d->rect({}, bed - Vec2{0.18f, 0.18f}, palette::kWood);
  for (float x = -h.x + 0.35f; x < h.x - 0.2f; x += 0.3f)
    d->line({{x, -h.y + 0.12f}, {x, h.y - 0.12f}}, 0.035f, palette::kWoodDark);
  // Bottom layer: bales along the bed; top layer: bales across, each casting its shadow down.
  const Ptr bale = squareBale();
  const float k = std::min((bed.x - 0.3f) / 2.4f, (bed.y - 0.7f) / 4.8f);
  const Vec2 baleSize = Vec2{1.2f, 2.4f} * k;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      d->append(*bale, {x * baleSize.x * 1.04f, y * baleSize.y * 1.03f - 0.1f}, 0, {k, k});
  for (float y : {-0.62f, 0.42f})
    d->append(*bale, {0.03f, y * baleSize.y}, 90, {k, k});
  // The ladder rack that keeps the load off the drawbar.
  outlined(d->roundedRect({0, h.y - 0.1f}, {bed.x, 0.2f}, 0.06f, kFrame), 0.05f);
  for (float x : {-0.6f, 0.0f, 0.6f})
    outlined(d->circle({x * h.x / 0.9f, h.y - 0.1f}, 0.07f, kFrame.shaded(1.2f)), 0.03f);
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      outlined(d->circle({x * (h.x - 0.12f), y * (h.y - 0.2f)}, 0.1f, kFrame.shaded(0.8f)), 0.04f);
  return d;
}

/// A steel tank on a chassis: the capsule darker at its flanks with a long highlight, a blue
/// band, manholes and a walkway, the outlet valve at the back, and the red and yellow air lines
/// of its brakes along the drawbar.
Ptr drawMilk(const TrolleyStyle& s) {
  auto d = std::make_shared<Drawing>();
  addWheels(*d, s, 0.42f);
  addDrawbar(*d, s);
  const Vec2 h = s.size * 0.5f;
  // The chassis, then the tank on it.
  outlined(d->roundedRect({}, {1.4f, s.size.y}, 0.1f, kFrame), 0.07f);
  const Vec2 tank{s.size.x - 0.44f, s.size.y - 0.2f};
  outlined(d->roundedRect({}, tank, tank.x * 0.47f, kSteel.shaded(0.82f)), outlineFor(tank.x));
  d->roundedRect({-0.06f, 0}, {tank.x * 0.74f, tank.y - 0.1f}, tank.x * 0.35f, kSteel);
  d->roundedRect({-tank.x * 0.18f, 0.05f}, {0.26f, tank.y - 0.9f}, 0.13f, Color::hex(0xF5F8F9));
  for (float y : {-tank.y * 0.24f, tank.y * 0.3f}) {
    d->rect({0, y}, {tank.x - 0.06f, 0.26f}, Color::hex(0x1E88E5));
    d->rect({0, y + 0.05f}, {tank.x - 0.06f, 0.08f}, Color::hex(0x64B5F6));
  }
  for (float y : {tank.y * 0.1f, -tank.y * 0.42f + 0.5f}) {
    outlined(d->circle({0.1f, y}, 0.34f, kSteel.shaded(0.9f)), 0.06f);
    outlined(d->circle({0.1f, y}, 0.2f, kSteel), 0.05f);
  }
  // The outlet valve at the back end, its red handwheel over the chassis.
  outlined(d->roundedRect({0.35f, -h.y + 0.22f}, {0.16f, 0.28f}, 0.05f, palette::kMetalDark),
           0.04f);
  outlined(d->circle({0.35f, -h.y + 0.12f}, 0.09f, palette::kBarnRed), 0.04f);
  // Walkway along the top with its rungs.
  const float walk = tank.x * 0.3f;
  d->line({{walk, -tank.y * 0.4f}, {walk, tank.y * 0.4f}}, 0.06f, palette::kMetalDark);
  for (float y = -tank.y * 0.37f; y < tank.y * 0.4f; y += 0.3f)
    d->line({{walk - 0.1f, y}, {walk + 0.1f, y}}, 0.05f, palette::kMetalDark);
  // The air lines: they are what makes it brake with the tractor.
  const Vec2 tip = s.ring() - Vec2{0, 0.3f};
  d->line({tip + Vec2{-0.06f, 0}, {-0.3f, h.y - 0.1f}}, 0.06f, palette::kBarnRed);
  d->line({tip + Vec2{0.06f, 0}, {-0.16f, h.y - 0.1f}}, 0.06f, palette::kHayDark);
  return d;
}

Ptr draw(const TrolleyStyle& s) {
  switch (s.kind) {
    case TrolleyKind::Animal:
      return drawAnimal(s);
    case TrolleyKind::Milk:
      return drawMilk(s);
    case TrolleyKind::Hay:
      break;
  }
  return drawHay(s);
}

/// Styles are cached by kind and centimetres.
using StyleKey = std::tuple<int, int, int, int, int>;
StyleKey keyOf(const TrolleyStyle& s) {
  auto cm = [](float v) { return static_cast<int>(std::lround(v * 100)); };
  return {static_cast<int>(s.kind), cm(s.size.x), cm(s.size.y), cm(s.drawbarLength), cm(s.axle)};
}

}  // namespace

TrolleyStyle TrolleyStyle::forKind(TrolleyKind kind) {
  switch (kind) {
    case TrolleyKind::Animal:
      return {kind, {2.2f, 3.5f}, 1.2f, -0.2f};
    case TrolleyKind::Milk:
      return {kind, {2.3f, 4.2f}, 1.3f, -0.45f};
    case TrolleyKind::Hay:
      break;
  }
  return {TrolleyKind::Hay, {2.4f, 5.0f}, 1.5f, -0.3f};
}

std::shared_ptr<const Drawing> trolleyBody(const TrolleyStyle& style) {
  static std::map<StyleKey, Ptr> cache;
  const StyleKey key = keyOf(style);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, draw(style)).first;
  return it->second;
}

std::shared_ptr<const Drawing> trolleyShadow(const TrolleyStyle& style) {
  static std::map<StyleKey, Ptr> cache;
  const StyleKey key = keyOf(style);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto d = std::make_shared<Drawing>();
  addSoftShadow(*d, roundedBoxPoints({}, style.size, 0.2f), {}, 0.14f);
  d->line({{0, style.size.y * 0.5f}, style.ring()}, 0.25f, palette::kShadow.faded(0.6f));
  cache.emplace(key, d);
  return d;
}

std::shared_ptr<const Drawing> trolleyPicture(const TrolleyStyle& style) {
  auto d = std::make_shared<Drawing>();
  d->append(*trolleyShadow(style), kShadowOffset);
  d->append(*trolleyBody(style));
  return d;
}

TrolleyParts buildTrolleyArt(hy::Runtime& runtime, hy::GameObject& parent,
                             const TrolleyStyle& style) {
  TrolleyParts parts;
  hy::GameObject& shadow = runtime.createObject("Shadow", &parent);
  shadow.addComponent<hy::SpriteRenderer>(trolleyShadow(style), sorting::kShadows);
  shadow.addComponent<DropShadow>().follow();
  parts.shadow = shadow;
  hy::GameObject& body = runtime.createObject("Body", &parent);
  body.addComponent<hy::SpriteRenderer>(trolleyBody(style), sorting::kTrolley);
  parts.body = body;
  hy::GameObject& ring = runtime.createObject("HitchRing", &parent);
  ring.transform().setLocalPosition(style.ring());
  // Just over the trolley, so the tractor that hooks it covers it.
  ring.addComponent<hy::SpriteRenderer>(hitchMarker(), sorting::kTrolley + 1);
  parts.ring = ring;
  return parts;
}

}  // namespace content::art
