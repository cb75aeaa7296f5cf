// Draws a vector picture at its object's world transform, in the world layer.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/drawing.h"

namespace hy {

class SpriteRenderer : public Copyable<SpriteRenderer> {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<const Drawing> picture, int order = 0)
      : sprite(std::move(picture)), sortingOrder(order) {}

  /// The picture, in metres around the object's origin. Shared: copies and many props use one.
  std::shared_ptr<const Drawing> sprite;
  /// Higher draws on top; equal orders draw in hierarchy order.
  int sortingOrder = 0;
  /// Multiplied into every colour (fades, the red flash of a hit).
  Color tint;
  /// This sprite stays put (as when its drawing isStatic): it is drawn from the painter's cache
  /// of the still world, beneath every moving sprite. For things parked for good, such as a
  /// showroom's line-up; should it move anyway it is still drawn right, only slower.
  bool isStatic = false;

  /// The world box of the picture under the object's transform (its position, rotation and
  /// scale); a zero box at the object's position when there is no picture.
  Rect bounds() const;
};

}  // namespace hy
