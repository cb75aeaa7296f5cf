// Where the banner goes: the ad service's own configuration fixes one strip for each screen
// shape, so no banner call takes a position and every screen can keep that strip free. Sizes are
// in reference pixels of the 1080-pixel-tall canvas (screen pixels = reference pixels x screen
// height / 1080), like every other layout of the game.
#pragma once

#include "engine/core/math.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"

namespace services {

enum class BannerEdge { Bottom, Top };

struct BannerStrip {
  BannerEdge edge = BannerEdge::Bottom;
  /// Width and height, reference pixels.
  hy::Vec2 size;
  /// Gap between the strip and its edge of the safe area, reference pixels.
  float margin = 0;
};

/// The strip for a screen of this shape: a phone banner (wider than 16:10) or a tablet one,
/// centred on its edge.
BannerStrip bannerStripFor(const hy::Screen& screen);

/// Where that strip lies on `screen`, in screen pixels (origin at the bottom left), inside the
/// safe area.
hy::Rect bannerStripRect(const hy::Screen& screen);

}  // namespace services
