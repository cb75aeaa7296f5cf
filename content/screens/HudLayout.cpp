// The in-play screen's top row on each screen shape and UI size.
#include "content/screens/HudLayout.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_build.h"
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
  // Where the card may reach to on the right: short of the corner buttons.
  float rightmost = safeWidth - kGap;
  if (const hy::GameObject* corner = cornerButton.get()) {
    if (const hy::UiRect* r = corner->getComponent<hy::UiRect>())
      rightmost = safeWidth + r->anchoredPosition.x - r->sizeDelta.x - kGap;
  }
  // Centred where it clears the buttons, else slid left just clear of them; then right, towards
  // them, as far as the strip beside it needs to stay in the top row; then a little smaller.
  float cardScale = 1;
  float half = card->sizeDelta.x / 2;
  float centre = std::min(safeWidth / 2, rightmost - half);
  const float centredRoom = centre - half - kGap - kLeft;
  if (centredRoom < kNarrowWidth) {
    centre = std::min(centre + (kMinWidth - centredRoom), std::max(centre, rightmost - half));
    const float slidRoom = centre - half - kGap - kLeft;
    const float fits = (rightmost - kLeft - kGap - kNarrowWidth) / card->sizeDelta.x;
    // Never smaller than at 100 %.
    const float least = canvas ? 1 / canvas->uiScale(screen) : 1;
    if (slidRoom < kNarrowWidth && fits >= least && fits < 1) {
      cardScale = fits;
      half = card->sizeDelta.x * cardScale / 2;
      centre = rightmost - half;
    }
  }
  centre = std::max(centre, kLeft + half);
  card->anchoredPosition.x = centre - safeWidth / 2;
  cardObject->transform().setLocalScale({cardScale, cardScale});
  const float room = centre - half - kGap - kLeft;
  line->setAnchor(hy::Anchor::TopLeft);
  // The card's top is at its anchored y below the safe area's top edge; it scales about it.
  const float cardBottom = -card->anchoredPosition.y + card->sizeDelta.y * cardScale;
  if (room >= kMinWidth) {
    line->anchoredPosition = {kLeft, -kTop};
    line->sizeDelta = {std::min(kWidth, room), kHeight};
  } else if (room >= kNarrowWidth - 1e-3f) {
    line->anchoredPosition = {kLeft, -kTop};
    // As tall as the card at its full size, even beside a shrunk card: its longest line wraps
    // into that many lines.
    const float fullBottom = -card->anchoredPosition.y + card->sizeDelta.y;
    line->sizeDelta = {room, std::max({kHeight, cardBottom - kTop, fullBottom - kTop})};
  } else {
    // Under the card and as wide, so the thumbs' corners below stay free.
    const float width = std::min(card->sizeDelta.x, safeWidth - 2 * kLeft);
    const float left = std::clamp(centre - width / 2, kLeft, safeWidth - kLeft - width);
    line->anchoredPosition = {left, -cardBottom - kGap};
    line->sizeDelta = {width, kHeight};
  }
}

std::vector<hy::Rect> HudLayout::pieces(const hy::Screen& screen) {
  layout(screen);
  std::vector<hy::Rect> out;
  std::vector<const hy::GameObject*> all{timerCard.get(), strip.get(), cornerButton.get()};
  for (const hy::Ref<hy::GameObject>& b : otherButtons)
    all.push_back(b.get());
  for (const hy::GameObject* o : all) {
    if (!o) continue;
    if (const std::optional<hy::Rect> r = hy::ui::rectOf(*o, screen)) out.push_back(*r);
  }
  return out;
}

}  // namespace content
