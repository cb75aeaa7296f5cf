// Conversions between the engine's vectors and Box2D's, for the physics layer's own sources only
// (public headers keep Box2D out).
#pragma once

#include <box2d/b2_math.h>

#include "engine/core/math.h"

namespace hy {

inline b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}

inline Vec2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}

}  // namespace hy
