// Anchored layout.
#include "engine/ui/ui_rect.h"

namespace hy {

Rect UiRect::layout(const Rect& parent, float scale) const {
  const Vec2 psize = parent.size();
  const Vec2 boxMin = parent.min + psize.scaled(anchorMin);
  const Vec2 boxMax = parent.min + psize.scaled(anchorMax);
  const Vec2 size = (boxMax - boxMin) + sizeDelta * scale;
  // Anchor::Bottom, position {0, 60} and size {360, 130} in a 1000 wide parent at the origin,
  // scale 1, give x 320..680, y 60..190.
  const Vec2 pivotPoint = boxMin + (boxMax - boxMin).scaled(pivot) + anchoredPosition * scale;
  const Vec2 min = pivotPoint - size.scaled(pivot);
  return {min, min + size};
}

}  // namespace hy
