// Circle collider shape.
#include "engine/physics/circle_collider.h"

namespace hy {

ColliderShape CircleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = offset;
  s.radius = radius;
  return s;
}

}  // namespace hy
