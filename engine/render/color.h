// An sRGB colour with alpha, 8 bits a channel.
#pragma once

#include <algorithm>
#include <cstdint>

namespace hy {

struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  /// From 0xRRGGBB, as colours are written in the art notes.
  static constexpr Color hex(uint32_t rgb, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb), alpha};
  }
  constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
  /// Alpha multiplied by `f` (0..1), for fades.
  constexpr Color faded(float f) const {
    return withAlpha(static_cast<uint8_t>(std::clamp(a * f, 0.0f, 255.0f)));
  }
  /// Each channel scaled by `f`: below 1 darker (outlines, shading), above 1 lighter.
  constexpr Color shaded(float f) const {
    auto ch = [f](uint8_t c) { return static_cast<uint8_t>(std::clamp(c * f, 0.0f, 255.0f)); };
    return {ch(r), ch(g), ch(b), a};
  }
  /// The straight mix from this colour (t = 0) to `o` (t = 1).
  constexpr Color mixed(Color o, float t) const {
    auto ch = [t](uint8_t x, uint8_t y) {
      return static_cast<uint8_t>(std::clamp(x + (y - x) * t, 0.0f, 255.0f));
    };
    return {ch(r, o.r), ch(g, o.g), ch(b, o.b), ch(a, o.a)};
  }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace hy
