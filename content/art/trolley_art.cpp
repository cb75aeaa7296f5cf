// Drawings and sprite tree of the trolleys.
#include "content/art/trolley_art.h"

#include <cmath>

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

constexpr Vec2 kBed{1.86f, 3.5f};
const Color kFrame = Color::hex(0x607D8B);

void addWheelsAndDrawbar(Drawing& d) {
  // Tandem wheels each side, peeking out under the bed.
  const Vec2 tyre{0.32f, 0.78f};
  for (float x : {-1.0f, 1.0f}) {
    for (float y : {-0.45f, 0.45f}) {
      outlined(d.roundedRect({x * (kTrolleySize.x * 0.5f - tyre.x * 0.5f), y}, tyre, 0.1f,
                             palette::kTyre),
               0.05f);
      for (float t = -0.28f; t <= 0.29f; t += 0.14f)
        d.line({{x * 0.96f - 0.1f, y + t}, {x * 0.96f + 0.1f, y + t}}, 0.05f, palette::kTread);
    }
  }
  // A-frame drawbar from the front corners to the ring.
  const float y0 = kTrolleySize.y * 0.5f - 0.1f;
  const Vec2 tip = kTrolleyRing - Vec2{0, 0.2f};
  for (float x : {-0.55f, 0.55f})
    d.line({{x, y0}, tip}, 0.2f, kFrame.shaded(0.7f));
  for (float x : {-0.55f, 0.55f})
    d.line({{x, y0}, tip}, 0.12f, kFrame);
  outlined(d.circle(tip, 0.13f, kFrame), 0.05f);
  // The ring: a thick steel loop.
  auto loop = hy::ellipsePoints(kTrolleyRing, {0.16f, 0.16f});
  loop.push_back(loop.front());
  d.line(loop, 0.14f, palette::kMetalDark);
  d.line(loop, 0.07f, palette::kMetal);
}

Ptr drawAnimal() {
  auto d = std::make_shared<Drawing>();
  addWheelsAndDrawbar(*d);
  const Color wall = Color::hex(0xA1887F);
  outlined(d->roundedRect({}, kBed, 0.16f, wall), outlineFor(kBed.x));
  // Straw floor between the walls, then roof slats across with gaps showing the straw.
  d->roundedRect({}, kBed - Vec2{0.3f, 0.3f}, 0.08f, palette::kHayDark);
  for (int i = 0; i < 7; ++i) {
    const float y = -1.44f + static_cast<float>(i) * 0.48f;
    outlined(d->roundedRect({0, y}, {kBed.x - 0.16f, 0.22f}, 0.05f, palette::kWood), kMinOutline);
    d->line({{-0.75f, y + 0.04f}, {0.75f, y + 0.04f}}, 0.03f, palette::kWood.shaded(1.2f));
  }
  // Side rails and the tail gate's latch bar.
  for (float x : {-1.0f, 1.0f})
    outlined(
        d->roundedRect({x * (kBed.x * 0.5f - 0.08f), 0}, {0.16f, kBed.y - 0.06f}, 0.06f, kFrame),
        0.05f);
  outlined(d->roundedRect({0, -kBed.y * 0.5f + 0.08f}, {kBed.x, 0.16f}, 0.06f, kFrame), 0.05f);
  outlined(d->roundedRect({0, kBed.y * 0.5f - 0.08f}, {kBed.x, 0.16f}, 0.06f, kFrame), 0.05f);
  return d;
}

Ptr drawHay() {
  auto d = std::make_shared<Drawing>();
  addWheelsAndDrawbar(*d);
  outlined(d->roundedRect({}, kBed, 0.12f, kFrame), outlineFor(kBed.x));
  // Plank bed, then four bales and corner stakes.
  d->rect({}, kBed - Vec2{0.18f, 0.18f}, palette::kWood);
  for (float x = -0.6f; x <= 0.61f; x += 0.3f)
    d->line({{x, -1.6f}, {x, 1.6f}}, 0.035f, palette::kWoodDark);
  const Ptr bale = squareBale();
  for (float x : {-0.43f, 0.43f})
    for (float y : {-0.83f, 0.83f})
      d->append(*bale, {x, y}, 0, {0.68f, 0.68f});
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      outlined(d->circle({x * 0.82f, y * 1.62f}, 0.1f, kFrame.shaded(0.8f)), 0.04f);
  return d;
}

Ptr drawMilk() {
  auto d = std::make_shared<Drawing>();
  addWheelsAndDrawbar(*d);
  outlined(d->roundedRect({}, {1.5f, kBed.y}, 0.1f, kFrame), 0.07f);
  // The tank: a steel capsule, darker at its flanks and with a long highlight, end caps, a
  // manhole and a blue band.
  const Vec2 tank{1.9f, 3.4f};
  const Color steel = Color::hex(0xCFD8DC);
  outlined(d->roundedRect({}, tank, 0.9f, steel.shaded(0.82f)), outlineFor(tank.x));
  d->roundedRect({-0.06f, 0}, {tank.x * 0.74f, tank.y - 0.1f}, 0.66f, steel);
  d->roundedRect({-0.34f, 0.05f}, {0.26f, tank.y - 0.8f}, 0.13f, Color::hex(0xF5F8F9));
  d->rect({0, -0.75f}, {tank.x - 0.08f, 0.26f}, Color::hex(0x1E88E5));
  d->rect({0, -0.75f}, {tank.x - 0.08f, 0.08f}, Color::hex(0x64B5F6));
  outlined(d->circle({0.1f, 0.55f}, 0.36f, steel.shaded(0.9f)), 0.06f);
  outlined(d->circle({0.1f, 0.55f}, 0.22f, steel), 0.05f);
  // Walkway along the top with its rungs.
  d->line({{0.55f, -1.3f}, {0.55f, 1.3f}}, 0.06f, palette::kMetalDark);
  for (float y = -1.2f; y < 1.25f; y += 0.3f)
    d->line({{0.45f, y}, {0.65f, y}}, 0.05f, palette::kMetalDark);
  return d;
}

}  // namespace

std::shared_ptr<const Drawing> trolleyBody(TrolleyKind kind) {
  static const Ptr bodies[3] = {drawAnimal(), drawHay(), drawMilk()};
  return bodies[static_cast<int>(kind)];
}

std::shared_ptr<const Drawing> trolleyShadow() {
  static const Ptr cached = [] {
    auto d = std::make_shared<Drawing>();
    std::vector<Vec2> sil = roundedBoxPoints({}, kTrolleySize, 0.2f);
    addSoftShadow(*d, sil, {}, 0.14f);
    d->line({{0, kTrolleySize.y * 0.5f}, kTrolleyRing}, 0.25f, palette::kShadow.faded(0.6f));
    return d;
  }();
  return cached;
}

std::shared_ptr<const Drawing> trolleyPicture(TrolleyKind kind) {
  auto d = std::make_shared<Drawing>();
  d->append(*trolleyShadow(), kShadowOffset);
  d->append(*trolleyBody(kind));
  return d;
}

TrolleyParts buildTrolleyArt(hy::Runtime& runtime, hy::GameObject& parent, TrolleyKind kind) {
  TrolleyParts parts;
  hy::GameObject& shadow = runtime.createObject("Shadow", &parent);
  shadow.addComponent<hy::SpriteRenderer>(trolleyShadow(), sorting::kShadows);
  shadow.addComponent<DropShadow>().follow();
  parts.shadow = shadow;
  hy::GameObject& body = runtime.createObject("Body", &parent);
  body.addComponent<hy::SpriteRenderer>(trolleyBody(kind), sorting::kTrolley);
  parts.body = body;
  hy::GameObject& ring = runtime.createObject("HitchRing", &parent);
  ring.transform().setLocalPosition(kTrolleyRing);
  parts.ring = ring;
  return parts;
}

}  // namespace content::art
