// A round collider centred on the object (plus offset).
#pragma once

#include "engine/physics/collider.h"

namespace hy {

class CircleCollider : public Copyable<CircleCollider, Collider> {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float r, Vec2 at = {}) : radius(r) { offset = at; }

  /// Metres.
  float radius = 0.5f;

  ColliderShape shape() const override;
};

}  // namespace hy
