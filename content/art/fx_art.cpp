// Effect pictures.
#include "content/art/fx_art.h"

#include "content/art/art_style.h"
#include "content/art/palette.h"

namespace content::art {

using hy::Color;
using hy::Drawing;
using Ptr = std::shared_ptr<const Drawing>;

namespace {

/// Nested blobs growing fainter outward: a puff with a soft edge and a denser heart.
Ptr puff(float radius, Color tone, uint64_t seed) {
  auto d = std::make_shared<Drawing>();
  Rng rng(seed);
  const uint32_t shapeSeed = rng.next();
  const float scales[3] = {1.0f, 0.78f, 0.55f};
  const float alphas[3] = {0.35f, 0.55f, 0.75f};
  for (int k = 0; k < 3; ++k) {
    // Restarting from the same seed gives each layer the same wobble, so the outlines nest at 1,
    // 0.78 and 0.55 of the radius; one continuing generator would let them cross.
    Rng shape(shapeSeed);
    d->polygon(blobPoints({}, radius * scales[k], 0.22f, shape, 18), tone.faded(alphas[k]));
  }
  // A paler spot up and to the left, opposite the side shadows fall on.
  d->circle({-radius * 0.2f, radius * 0.2f}, radius * 0.25f, tone.shaded(1.12f).faded(0.5f));
  return d;
}

}  // namespace

std::shared_ptr<const Drawing> dustPuff() {
  // Built on the first call, then shared by every caller, hence const.
  static const Ptr cached = puff(0.5f, Color::hex(0xE8D5AE, 210), 0xD057);
  return cached;
}

std::shared_ptr<const Drawing> smokePuff() {
  static const Ptr cached = puff(0.25f, Color::hex(0xB0BEC5, 190), 0x5307);
  return cached;
}

}  // namespace content::art
