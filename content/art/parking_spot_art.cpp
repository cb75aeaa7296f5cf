// Drawings of the parking bay and its glow.
#include "content/art/parking_spot_art.h"

#include <string>
#include <utility>

#include "content/art/art_style.h"
#include "content/art/bay_corner_marks.h"
#include "content/art/marking_art.h"
#include "content/art/palette.h"
#include "content/art/parking_spot_glow.h"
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

/// The pad and the arrow: the bay's look that stays put under the glow.
Ptr bayDrawing(Vec2 size, bool withBorder) {
  auto d = std::make_shared<Drawing>();
  // A worn pad so the paint has something to sit on.
  d->roundedRect({}, size, 0.2f, Color::hex(0x5D7F2E, 90));
  if (withBorder) bayMarking(*d, size);
  const Color paint = palette::kPaint;
  const Color edge = Color::hex(0x9EA7AA);
  // The big arrow, pointing the way in.
  const std::vector<Vec2> arrow = {{-0.38f, -1.55f}, {0.38f, -1.55f}, {0.38f, 0.3f}, {0.95f, 0.3f},
                                   {0, 1.6f},        {-0.95f, 0.3f},  {-0.38f, 0.3f}};
  std::vector<Vec2> under = arrow;
  for (Vec2& p : under)
    p += Vec2{0.06f, -0.08f};
  d->polygon(under, Color::hex(0x33691E, 80));
  hy::Shape& a = d->polygon(arrow, paint.withAlpha(235));
  a.outline = edge;
  a.outlineWidth = 0.06f;
  return d;
}

Ptr glowDrawing(Vec2 size) {
  auto d = std::make_shared<Drawing>();
  const Color g = palette::kSpotGlow;
  d->roundedRect({}, size, 0.25f, g.withAlpha(40));
  // Nested rings fading outward: a soft neon edge without blur.
  const float widths[4] = {0.9f, 0.6f, 0.36f, 0.16f};
  const uint8_t alphas[4] = {30, 55, 95, 200};
  for (int i = 0; i < 4; ++i) {
    auto ring = roundedBoxPoints({}, size + Vec2{0.3f, 0.3f}, 0.35f);
    ring.push_back(ring.front());
    d->line(ring, widths[i], g.withAlpha(alphas[i]));
  }
  return d;
}

}  // namespace

std::shared_ptr<const Drawing> parkingBay(Vec2 size) {
  static const Ptr common = bayDrawing(kBaySize, true);
  return size == kBaySize ? common : bayDrawing(size, true);
}

std::shared_ptr<const Drawing> parkingGlow(Vec2 size) {
  static const Ptr common = glowDrawing(kBaySize);
  return size == kBaySize ? common : glowDrawing(size);
}

std::shared_ptr<const Drawing> bayCornerMark(Vec2 size, int corner) {
  auto d = std::make_shared<Drawing>();
  const Vec2 h = size * 0.5f;
  const Vec2 k{corner == 1 || corner == 2 ? h.x : -h.x, corner >= 2 ? h.y : -h.y};
  const Vec2 in{k.x > 0 ? -1.0f : 1.0f, k.y > 0 ? -1.0f : 1.0f};
  // Thicker and longer than the painted corner under it, in the glow's green gone bright.
  const Color lit = Color::hex(0xC6FF00);
  d->line({k + Vec2{in.x * 0.9f, 0}, k, k + Vec2{0, in.y * 0.9f}}, 0.42f, lit.withAlpha(110));
  d->line({k + Vec2{in.x * 0.8f, 0}, k, k + Vec2{0, in.y * 0.8f}}, 0.22f, lit);
  return d;
}

hy::GameObject& buildParkingSpotArt(hy::Runtime& runtime, hy::GameObject& parent, Vec2 size) {
  hy::GameObject& bay = runtime.createObject("Bay", &parent);
  bay.addComponent<hy::SpriteRenderer>(bayDrawing(size, false), sorting::kSpot);
  // The border on a sprite of its own, never kept with the still world: that is drawn beneath
  // every moving sprite, and the glow would wash out the outline the border needs.
  auto border = std::make_shared<Drawing>();
  bayMarking(*border, size);
  runtime.createObject("BayBorder", &parent)
      .addComponent<hy::SpriteRenderer>(std::move(border), sorting::kSpot);
  hy::GameObject& glow = runtime.createObject("Glow", &parent);
  glow.addComponent<hy::SpriteRenderer>(parkingGlow(size), sorting::kSpotGlow);
  glow.addComponent<ParkingSpotGlow>();
  auto& marks = parent.addComponent<BayCornerMarks>();
  for (int i = 0; i < 4; ++i) {
    hy::GameObject& mark = runtime.createObject("CornerMark" + std::to_string(i), &parent);
    mark.addComponent<hy::SpriteRenderer>(bayCornerMark(size, i), sorting::kSpotMarks);
    mark.setActive(false);
    marks.marks[static_cast<size_t>(i)] = mark;
  }
  return glow;
}

}  // namespace content::art
