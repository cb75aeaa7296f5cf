// The in-play screen's instruction strip on each screen shape.
#include "content/screens/HudLayout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace content {

void HudLayout::onEnable() {
  layout(hy::screenOf(runtime()));
}

void HudLayout::update() {
  layout(hy::screenOf(runtime()));
}

void HudLayout::layout(const hy::Screen& screen) {
  hy::GameObject* cardObject = timerCard.get();
  hy::GameObject* stripObject = strip.get();
  if (!cardObject || !stripObject || screen.height <= 0) return;
  hy::UiRect* card = cardObject->getComponent<hy::UiRect>();
  hy::UiRect* line = stripObject->getComponent<hy::UiRect>();
  if (!card || !line) return;
  const hy::Canvas* canvas = gameObject().root().getComponent<hy::Canvas>();
  const float scale =
      canvas ? canvas->scaleFactor(screen) : static_cast<float>(screen.height) / 1080.0f;
  const float safeWidth =
      static_cast<float>(screen.width - screen.safe.left - screen.safe.right) / scale;
  const float cardLeft = safeWidth / 2 + card->anchoredPosition.x - card->sizeDelta.x / 2;
  const float room = cardLeft - kGap - kLeft;
  line->setAnchor(hy::Anchor::TopLeft);
  // The card's top is at its anchored y below the safe area's top edge.
  const float cardBottom = -card->anchoredPosition.y + card->sizeDelta.y;
  if (room >= kMinWidth) {
    line->anchoredPosition = {kLeft, -kTop};
    line->sizeDelta = {std::min(kWidth, room), kHeight};
  } else if (room >= kNarrowWidth) {
    line->anchoredPosition = {kLeft, -kTop};
    line->sizeDelta = {room, std::max(kHeight, cardBottom - kTop)};
  } else {
    line->anchoredPosition = {kLeft, -cardBottom - kGap};
    line->sizeDelta = {kWidth, kHeight};
  }
}

}  // namespace content
