// Drawings of the animals.
#include "content/art/animal_art.h"

#include <algorithm>
#include <cmath>

#include "content/art/art_style.h"
#include "content/art/palette.h"

namespace content::art {

using hy::Color;
using hy::Drawing;
using hy::Vec2;
using Ptr = std::shared_ptr<const Drawing>;

namespace {

Ptr drawCow(int variant) {
  auto d = std::make_shared<Drawing>();
  const Color body = variant == 2 ? Color::hex(0xA1673F) : palette::kCowWhite;
  const Color patch = variant == 2 ? Color::hex(0xF1E6D8) : palette::kCowPatch;
  const float w = outlineFor(0.9f);
  // Silhouette for the shadow: body and head.
  auto sil = roundedBoxPoints({0, -0.12f}, {0.86f, 1.45f}, 0.36f);
  addSoftShadow(*d, sil, {0.16f, -0.2f}, 0.06f);
  // Tail first so the body covers its root.
  d->line({{0, -0.78f}, {0.06f, -0.95f}, {0.02f, -1.0f}}, 0.07f, outlineOf(body));
  outlined(d->ellipse({0.02f, -1.0f}, {0.07f, 0.09f}, patch), kMinOutline);
  // Ears stick out sideways behind the head; the head is drawn over them.
  outlined(d->ellipse({-0.3f, 0.68f}, {0.15f, 0.07f}, body, -15), kMinOutline);
  outlined(d->ellipse({0.3f, 0.68f}, {0.15f, 0.07f}, body, 15), kMinOutline);
  outlined(d->roundedRect({0, -0.12f}, {0.86f, 1.45f}, 0.36f, body), w);
  // Patches, clipped by eye to the body.
  // Patches kept well inside the body, so they never spill over its outline.
  const Vec2 spots[3][3] = {{{-0.13f, 0.2f}, {0.14f, -0.3f}, {-0.1f, -0.62f}},
                            {{0.12f, 0.26f}, {-0.14f, -0.18f}, {0.1f, -0.58f}},
                            {{0.0f, 0.1f}, {0.0f, -0.4f}, {0.0f, -0.4f}}};
  Rng rng(0xC0 + static_cast<uint64_t>(variant));
  if (variant == 2) {
    // A brown cow: a lighter saddle instead of patches.
    d->polygon(blobPoints(spots[2][0], 0.2f, 0.15f, rng, 16, {1.0f, 1.6f}), patch.withAlpha(110));
  } else {
    for (int i = 0; i < 3; ++i) {
      const float r = rng.range(0.13f, 0.17f);
      d->polygon(blobPoints(spots[variant][i], r, 0.25f, rng, 16, {1.0f, 1.3f}), patch);
    }
  }
  // Head, horns, muzzle and nostrils.
  outlined(d->roundedRect({0, 0.76f}, {0.44f, 0.46f}, 0.18f, body), w * 0.8f);
  if (variant != 2) d->ellipse({0.08f, 0.8f}, {0.12f, 0.1f}, patch, 20);
  outlined(d->ellipse({-0.2f, 0.88f}, {0.08f, 0.04f}, Color::hex(0xE8DCC0), 30), kMinOutline);
  outlined(d->ellipse({0.2f, 0.88f}, {0.08f, 0.04f}, Color::hex(0xE8DCC0), -30), kMinOutline);
  outlined(d->roundedRect({0, 0.98f}, {0.34f, 0.16f}, 0.07f, palette::kMuzzle), kMinOutline);
  d->circle({-0.07f, 1.0f}, 0.025f, palette::kMuzzle.shaded(0.6f));
  d->circle({0.07f, 1.0f}, 0.025f, palette::kMuzzle.shaded(0.6f));
  return d;
}

}  // namespace

std::shared_ptr<const Drawing> cow(int variant) {
  static const Ptr cows[3] = {drawCow(0), drawCow(1), drawCow(2)};
  return cows[std::clamp(variant, 0, 2)];
}

std::shared_ptr<const Drawing> sheep() {
  static const Ptr cached = [] {
    auto d = std::make_shared<Drawing>();
    addSoftShadow(*d, hy::ellipsePoints({0, -0.08f}, {0.42f, 0.52f}), {0.14f, -0.18f}, 0.06f);
    // Fleece: an outlined ring of puffs, then an unoutlined middle that hides the inner edges.
    const Color wool = palette::kWool;
    const int puffs = 11;
    std::vector<size_t> first;
    for (int i = 0; i < puffs; ++i) {
      const float a = 360.0f * static_cast<float>(i) / puffs;
      const Vec2 c = hy::rotated({0.27f, 0}, a).scaled({1.0f, 1.25f}) + Vec2{0, -0.08f};
      outlined(d->circle(c, 0.16f, wool), 0.05f);
    }
    d->ellipse({0, -0.08f}, {0.3f, 0.38f}, wool);
    d->circle({-0.08f, 0.0f}, 0.12f, wool.shaded(1.03f));
    d->circle({0.1f, -0.2f}, 0.1f, wool.shaded(0.96f));
    // Dark face and ears poking out at the front.
    outlined(d->ellipse({-0.15f, 0.42f}, {0.1f, 0.05f}, palette::kSheepFace, 20), kMinOutline);
    outlined(d->ellipse({0.15f, 0.42f}, {0.1f, 0.05f}, palette::kSheepFace, -20), kMinOutline);
    outlined(d->ellipse({0, 0.5f}, {0.13f, 0.16f}, palette::kSheepFace), kMinOutline);
    d->circle({0, 0.4f}, 0.09f, wool);  // the woolly cap on its head
    return d;
  }();
  return cached;
}

}  // namespace content::art
