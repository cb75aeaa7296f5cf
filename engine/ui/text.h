// A UI text: a label drawn by the render backend in its object's rect.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace hy {

class TextMetrics;

class Text : public Copyable<Text> {
 public:
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}

  /// What the label shows.
  std::string text;
  /// Font size in reference pixels (the TextDraw pixel size at the reference resolution).
  float fontSize = 40;
  Color color = Color::hex(0x263238);
  bool bold = false;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  /// Break lines at spaces to fit the rect's width.
  bool wrap = false;
  /// Labels let pointers through to what is under them unless this is set.
  bool raycastTarget = false;
  /// Above 0, a text too long for its box is drawn smaller, down to this size (reference
  /// pixels), so a long word or a narrow screen does not push it out of its box.
  float minFontSize = 0;

  /// What to draw in `box` (pixels) at `scale` screen pixels per reference pixel, at fontSize.
  virtual TextDraw textDraw(const Rect& box, float scale) const;
  /// The same, shrunk towards minFontSize until its lines fit the box as `metrics` measures them.
  TextDraw fittedDraw(const Rect& box, float scale, const TextMetrics& metrics) const;
};

}  // namespace hy
