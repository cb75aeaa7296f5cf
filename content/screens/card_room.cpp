// The room of a modal card.
#include "content/screens/card_room.h"

#include "content/screens/CardFit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_build.h"
#include "services/ads/banner_strip.h"

namespace content {

float bannerBand() {
  constexpr float kGap = 16;
  float band = 0;
  // A phone's strip and a tablet's: the room is the same on every shape.
  for (const hy::Screen& shape : {hy::Screen{1920, 1080}, hy::Screen{1600, 1200}}) {
    const services::BannerStrip strip = services::bannerStripFor(shape);
    // Keeps the larger of the two strips, margin included, so the result depends on neither the
    // running device nor the order of the shapes.
    band = std::max(band, strip.margin + strip.size.y);
  }
  return band + kGap;
}

hy::GameObject& cardRoom(hy::Runtime& runtime, hy::GameObject& panel) {
  // Named after the panel, as in "PausePanelSafe", so panels with different names get distinct
  // groups on one canvas.
  hy::GameObject& safe =
      hy::ui::makeGroup(runtime, panel, panel.name() + "Safe", hy::Anchor::Stretch, {}, {})
          .gameObject();
  safe.addComponent<hy::SafeArea>();
  const float band = bannerBand();
  // Stretched to the safe area, then shortened by the band and raised by half of it: with a band
  // of 120, the centre rises 60 and the height drops 120, so the bottom edge rises 120 and the top
  // edge stays put.
  hy::GameObject& room = hy::ui::makeGroup(runtime, safe, panel.name() + "Room",
                                           hy::Anchor::Stretch, {0, band / 2}, {0, -band})
                             .gameObject();
  // Must be the same band that the room's rectangle was cut by.
  room.addComponent<CardFit>().band = band;
  return room;
}

}  // namespace content
