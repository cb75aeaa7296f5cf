// Box collider shape.
#include "engine/physics/box_collider.h"

namespace hy {

// Builds the outline from half the size around the offset, counter-clockwise from the lowest x and
// y.
ColliderShape BoxCollider::shape() const {
  const Vec2 h = size * 0.5f;
  ColliderShape s;
  s.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
              offset + Vec2{-h.x, h.y}};
  return s;
}

}  // namespace hy
