// A 2D affine map (rotation, scale, translation): from a drawing's units to the screen.
#pragma once

#include "engine/core/math.h"

namespace hy {

/// x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// This map after `inner`: (this * inner).apply(p) == apply(inner.apply(p)).
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  /// Scale, then rotate counter-clockwise by `degrees`, then translate.
  static Affine trs(Vec2 translation, float degrees, Vec2 scale) {
    const float r = degToRad(degrees);
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
  }
  /// How much the map stretches lengths on average (for outline widths).
  float meanScale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

}  // namespace hy
