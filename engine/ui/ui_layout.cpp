// Layout of one UI object within its parent.
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_rect.h"

namespace hy {
namespace {

/// `r` less the screen's safe insets (pixels; y grows upwards, so the bottom inset lifts min).
Rect insetBy(const Rect& r, const ScreenInsets& safe) {
  return {{r.min.x + static_cast<float>(safe.left), r.min.y + static_cast<float>(safe.bottom)},
          {r.max.x - static_cast<float>(safe.right), r.max.y - static_cast<float>(safe.top)}};
}

/// `child`'s slot in the row laid out across `rowRect`.
Rect rowSlot(const RowLayout& row, const GameObject& child, const UiRect& own, const Rect& rowRect,
             float scale) {
  std::vector<const GameObject*> cards;
  float widths = 0;
  // No check for active objects is made, so an inactive child with a UiRect still takes up its
  // width.
  for (const GameObject* c : row.gameObject().children()) {
    if (const UiRect* r = c->getComponent<UiRect>()) {
      cards.push_back(c);
      widths += r->sizeDelta.x * scale;
    }
  }
  // `child` has a UiRect and is in this row, so there is at least one card and the unsigned size()
  // - 1 can't wrap.
  const float gaps = row.spacing * scale * static_cast<float>(cards.size() - 1);
  float share = widths > 0 ? (rowRect.size().x - gaps) / widths : 1;
  // Cards shrink to fit but never grow. Three 300 wide cards with spacing 20 at scale 1 in a 760
  // row get (760 - 40) / 900 = 0.8, so 240 each. Once minShare holds, the row overflows equally on
  // both sides.
  share = std::clamp(share, std::clamp(row.minShare, 0.0f, 1.0f), 1.0f);
  float x = rowRect.center().x - (widths * share + gaps) / 2;
  for (const GameObject* c : cards) {
    const float w = c->getComponent<UiRect>()->sizeDelta.x * scale * share;
    if (c == &child) {
      // The row sets only x and width; the child's own anchors still decide its vertical extent.
      const Rect vertical = own.layout(rowRect, scale);
      return {{x, vertical.min.y}, {x + w, vertical.max.y}};
    }
    x += w + row.spacing * scale;
  }
  return own.layout(rowRect, scale);
}

}  // namespace

Rect layoutInParent(const GameObject& object, const Rect& parentRect, float scale,
                    const Screen& screen) {
  // The order matters: a SafeArea overrides both the object's UiRect and a row in its parent.
  if (object.getComponent<SafeArea>()) return insetBy(parentRect, screen.safe);
  const UiRect* own = object.getComponent<UiRect>();
  if (!own) return parentRect;
  const GameObject* parent = object.parent();
  const RowLayout* row = parent ? parent->getComponent<RowLayout>() : nullptr;
  if (row && row->enabled()) return rowSlot(*row, object, *own, parentRect, scale);
  return own->layout(parentRect, scale);
}

Vec2 pivotOf(const GameObject& object) {
  // Same precedence as layoutInParent, so a SafeArea's unused UiRect can't shift the scaling
  // centre.
  if (object.getComponent<SafeArea>()) return {0.5f, 0.5f};
  const UiRect* r = object.getComponent<UiRect>();
  return r ? r->pivot : Vec2{0.5f, 0.5f};
}

}  // namespace hy
