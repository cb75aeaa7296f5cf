// A card room's fit to the UI size.
#include "content/screens/CardFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scale.h"

namespace content {

// Fits at once, without waiting for the first update.
void CardFit::onEnable() {
  fit(hy::screenOf(runtime()));
}

void CardFit::update() {
  fit(hy::screenOf(runtime()));
}

void CardFit::fit(const hy::Screen& screen) {
  hy::UiRect* room = gameObject().getComponent<hy::UiRect>();
  const hy::Canvas* canvas = gameObject().getComponentInParent<hy::Canvas>();
  if (!room || !canvas || screen.height <= 0) return;
  // The band is the banner's, in screen pixels: on a canvas that grows it takes fewer of its
  // reference pixels.
  const float canvasSize = canvas->uiScale(screen);
  // Raising the centre by half of what the height loses keeps the top edge in place: a band of 100
  // at a canvas scale of 1.25 takes 80 off and moves the room up 40.
  room->anchoredPosition = {0, band / canvasSize / 2};
  room->sizeDelta = {0, -band / canvasSize};
  // The last fit's scale must go before measuring, or it would shrink the measured room.
  gameObject().transform().setLocalScale({1, 1});
  const std::optional<hy::Rect> roomRect = hy::ui::rectOf(gameObject(), screen);
  if (!roomRect) return;
  const float pixels = canvas->scaleFactor(screen);
  // Only what the canvas has not applied yet: a UI size of 1.5 on a canvas at 1.25 leaves 1.2.
  float scale = hy::UiScale::current() / canvasSize;
  for (const hy::GameObject* card : gameObject().children()) {
    const hy::UiRect* r = card->getComponent<hy::UiRect>();
    // Only with both anchors at one point is sizeDelta the card's whole size.
    const bool centred = r && r->anchorMin.x == r->anchorMax.x && r->anchorMin.y == r->anchorMax.y;
    if (!centred || !card->activeSelf()) continue;
    // The offset counts twice because the far edge sets the need: 800 wide and 50 off centre
    // reaches 450, so it takes 900.
    const float w = (r->sizeDelta.x + 2 * std::abs(r->anchoredPosition.x)) * pixels;
    const float h = (r->sizeDelta.y + 2 * std::abs(r->anchoredPosition.y)) * pixels;
    if (w > 0) scale = std::min(scale, roomRect->size().x / w);
    if (h > 0) scale = std::min(scale, roomRect->size().y / h);
  }
  gameObject().transform().setLocalScale({scale, scale});
}

}  // namespace content
