// Small 2D vector maths for a top-down world in metres (x right, y up).
#pragma once

#include <cmath>

namespace hy {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  /// The z of the 3D cross product: positive when `o` lies counter-clockwise of this vector.
  constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
  /// Component-wise product, as used for scales.
  constexpr Vec2 scaled(Vec2 s) const { return {x * s.x, y * s.y}; }
};

constexpr float kPi = 3.14159265358979f;
constexpr float degToRad(float degrees) {
  return degrees * (kPi / 180.0f);
}
constexpr float radToDeg(float radians) {
  return radians * (180.0f / kPi);
}

/// `v` turned counter-clockwise by `degrees`.
inline Vec2 rotated(Vec2 v, float degrees) {
  const float r = degToRad(degrees);
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace hy
