// What the physics and input layers tell a component in its contact and drag callbacks.
#pragma once

#include "engine/core/math.h"

namespace hy {

class Component;
class GameObject;

/// A collider entered or left a trigger volume (sent to the objects of both sides).
struct TriggerInfo {
  Component* otherCollider = nullptr;  ///< the collider on the other side
  GameObject* otherObject = nullptr;   ///< its object; `otherObject->tag()` is the other's tag
};

/// Two solid colliders started touching.
struct CollisionInfo {
  Component* otherCollider = nullptr;
  GameObject* otherObject = nullptr;
  int contactCount = 0;     ///< contact points of the manifold
  float relativeSpeed = 0;  ///< closing speed along the contact normal, m/s
  Vec2 point;               ///< first contact point, world metres
};

/// A pointer dragged across the object's collider.
struct DragInfo {
  int pointerId = 0;
  Vec2 screenPosition;  ///< pixels, origin at the bottom left
  Vec2 worldPosition;   ///< metres
  Vec2 screenDelta;     ///< pixels moved since the last drag event
};

}  // namespace hy
