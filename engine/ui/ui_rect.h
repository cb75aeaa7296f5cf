// Where a UI object sits within its parent's rectangle: anchors, pivot, position and size in
// reference pixels, like a layout box anchored to the screen edges.
//
// The rect is computed from the parent's (the canvas's is the whole screen):
//   anchor box  = parent.min + parent.size * anchorMin .. parent.min + parent.size * anchorMax
//   size        = anchor box size + sizeDelta * scale
//   pivot point = lerp(anchor box, pivot) + anchoredPosition * scale
//   rect        = pivot point - size * pivot .. + size
// so equal anchors give a fixed-size box at an offset from that point of the parent, and
// spread anchors (0,0)-(1,1) stretch it with the parent, sizeDelta then growing it.
// The object's Transform local scale scales it and its children about its pivot (popup
// animations); the Transform's position and rotation are not used by the UI.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/drawing.h"

namespace hy {

/// Anchors and pivot together, for the usual placements.
struct Anchor {
  Vec2 min;
  Vec2 max;
  Vec2 pivot;

  static constexpr Anchor at(Vec2 point) { return {point, point, point}; }
  static const Anchor Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight,
      Stretch;
  /// As wide as the parent (size.x is then added to its width) at its top, middle or bottom:
  /// what a card's contents use to narrow with the card.
  static const Anchor AcrossTop, AcrossMiddle, AcrossBottom;
};

inline constexpr Anchor Anchor::Center = Anchor::at({0.5f, 0.5f});
inline constexpr Anchor Anchor::Top = Anchor::at({0.5f, 1});
inline constexpr Anchor Anchor::Bottom = Anchor::at({0.5f, 0});
inline constexpr Anchor Anchor::Left = Anchor::at({0, 0.5f});
inline constexpr Anchor Anchor::Right = Anchor::at({1, 0.5f});
inline constexpr Anchor Anchor::TopLeft = Anchor::at({0, 1});
inline constexpr Anchor Anchor::TopRight = Anchor::at({1, 1});
inline constexpr Anchor Anchor::BottomLeft = Anchor::at({0, 0});
inline constexpr Anchor Anchor::BottomRight = Anchor::at({1, 0});
inline constexpr Anchor Anchor::Stretch = {{0, 0}, {1, 1}, {0.5f, 0.5f}};
inline constexpr Anchor Anchor::AcrossTop = {{0, 1}, {1, 1}, {0.5f, 1}};
inline constexpr Anchor Anchor::AcrossMiddle = {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor Anchor::AcrossBottom = {{0, 0}, {1, 0}, {0.5f, 0}};

class UiRect : public Copyable<UiRect> {
 public:
  UiRect() = default;
  /// `position` and `size` in reference pixels (for stretch anchors, size is the sizeDelta).
  UiRect(Anchor anchor, Vec2 position, Vec2 size)
      : anchorMin(anchor.min),
        anchorMax(anchor.max),
        pivot(anchor.pivot),
        anchoredPosition(position),
        sizeDelta(size) {}

  /// 0..1 of the parent's rect.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// 0..1 of this rect: the point anchoredPosition places and the local scale scales about.
  Vec2 pivot{0.5f, 0.5f};
  /// Reference pixels from the anchors' point to the pivot.
  Vec2 anchoredPosition;
  /// Reference pixels added to the anchors' box: the size when the anchors meet.
  Vec2 sizeDelta{100, 100};

  void setAnchor(Anchor anchor) {
    anchorMin = anchor.min;
    anchorMax = anchor.max;
    pivot = anchor.pivot;
  }

  /// This rect within `parent` (pixels) at `scale` screen pixels per reference pixel, before
  /// any Transform scale.
  Rect layout(const Rect& parent, float scale) const;
};

}  // namespace hy
