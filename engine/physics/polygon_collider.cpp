// Polygon collider shape.
#include "engine/physics/polygon_collider.h"

namespace hy {

ColliderShape PolygonCollider::shape() const {
  ColliderShape s;
  for (Vec2 p : points)
    s.points.push_back(p + offset);
  return s;
}

}  // namespace hy
