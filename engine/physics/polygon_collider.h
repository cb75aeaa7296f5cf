// A convex polygon collider of 3 to 8 points in the object's space (plus offset).
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace hy {

class PolygonCollider : public Copyable<PolygonCollider, Collider> {
 public:
  PolygonCollider() = default;
  explicit PolygonCollider(std::vector<Vec2> corners) : points(std::move(corners)) {}

  /// Convex, 3 to 8 points, metres; a shape Box2D cannot take is left out with a warning.
  std::vector<Vec2> points;

  ColliderShape shape() const override;
};

}  // namespace hy
