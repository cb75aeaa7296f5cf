// Position, rotation and scale of an object, local to its parent and in the world.
#pragma once

#include "engine/core/math.h"

namespace hy {

class GameObject;

/// Rotation is in degrees, counter-clockwise; positions in metres. The world values compose
/// the parents' (translate, rotate, scale); non-uniform scale under a rotated parent is not
/// sheared, which is all a top-down 2D game needs.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) { localScale_ = s; }

  /// World position.
  Vec2 position() const;
  void setPosition(Vec2 world);
  /// World rotation, degrees.
  float rotation() const;
  void setRotation(float worldDegrees);
  /// Product of the scales up the hierarchy.
  Vec2 lossyScale() const;
  void setPositionAndRotation(Vec2 world, float worldDegrees);

  /// A point given in this object's space, in world space.
  Vec2 transformPoint(Vec2 local) const;
  /// A world point in this object's space.
  Vec2 inverseTransformPoint(Vec2 world) const;
  /// This object's x and y axes in the world (unit length).
  Vec2 right() const { return rotated({1, 0}, rotation()); }
  Vec2 up() const { return rotated({0, 1}, rotation()); }

 private:
  friend class GameObject;
  const Transform* parent() const;

  GameObject* owner_;
  Vec2 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
};

}  // namespace hy
