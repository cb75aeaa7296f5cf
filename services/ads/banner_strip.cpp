// The banner strip of each screen shape.
#include "services/ads/banner_strip.h"

#include <algorithm>

namespace services {
namespace {

/// The canvas's reference height: the strip scales with the rest of the layout.
constexpr float kReferenceHeight = 1080;
/// Wider than this is a phone; up to it (4:3, 16:10) a tablet.
constexpr float kTabletAspect = 1.61f;

}  // namespace

BannerStrip bannerStripFor(const hy::Screen& screen) {
  const float aspect =
      static_cast<float>(screen.width) / static_cast<float>(std::max(screen.height, 1));
  if (aspect <= kTabletAspect) return {BannerEdge::Bottom, {728, 112}, 8};
  return {BannerEdge::Bottom, {640, 112}, 8};
}

hy::Rect bannerStripRect(const hy::Screen& screen) {
  const BannerStrip strip = bannerStripFor(screen);
  const float scale = static_cast<float>(screen.height) / kReferenceHeight;
  const hy::Vec2 size = strip.size * scale;
  const float left = static_cast<float>(screen.safe.left);
  const float right = static_cast<float>(screen.width - screen.safe.right);
  const float centreX = (left + right) / 2;
  const float y =
      strip.edge == BannerEdge::Bottom
          ? static_cast<float>(screen.safe.bottom) + strip.margin * scale
          : static_cast<float>(screen.height - screen.safe.top) - strip.margin * scale - size.y;
  return {{centreX - size.x / 2, y}, {centreX + size.x / 2, y + size.y}};
}

}  // namespace services
