// A box-shaped collider centred on the object (plus offset).
#pragma once

#include "engine/physics/collider.h"

namespace hy {

class BoxCollider : public Copyable<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 boxSize, Vec2 at = {}) : size(boxSize) { offset = at; }

  /// Width and height, metres.
  Vec2 size{1, 1};

  ColliderShape shape() const override;
};

}  // namespace hy
