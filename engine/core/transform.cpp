// World-space composition of the transform hierarchy.
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace hy {

const Transform* Transform::parent() const {
  const GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::position() const {
  const Transform* p = parent();
  // The parent's transformPoint asks for its own position, so this climbs to the root on each
  // call; nothing is cached that a moved parent could leave stale.
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec2 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
  const Transform* p = parent();
  localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

void Transform::setPositionAndRotation(Vec2 world, float worldDegrees) {
  setPosition(world);
  setRotation(worldDegrees);
}

Vec2 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale().scaled(localScale_) : localScale_;
}

Vec2 Transform::transformPoint(Vec2 local) const {
  // Scale, then rotate, then translate: at position (1, 0), scale (2, 2) and 90 degrees, local (1,
  // 0) becomes (2, 0), (0, 2), then (1, 2).
  return position() + rotated(local.scaled(lossyScale()), rotation());
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  const Vec2 s = lossyScale();
  const Vec2 unrotated = rotated(world - position(), -rotation());
  // An axis scaled to zero has no inverse, so it yields 0 instead of dividing; setPosition under
  // such a parent cannot reach the requested point on that axis.
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0};
}

}  // namespace hy
