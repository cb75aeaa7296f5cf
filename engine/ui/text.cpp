// Text to draw.
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/text_layout.h"

namespace hy {

TextDraw Text::textDraw(const Rect& box, float scale) const {
  TextDraw d;
  d.text = text;
  d.box = box;
  d.pixelSize = fontSize * scale;
  d.color = color;
  d.bold = bold;
  d.align = align;
  d.valign = valign;
  d.wrap = wrap;
  return d;
}

TextDraw Text::fittedDraw(const Rect& box, float scale, const TextMetrics& metrics) const {
  TextDraw d = textDraw(box, scale);
  const float smallest = std::min(minFontSize, fontSize) * scale;
  if (minFontSize <= 0 || d.text.empty()) return d;
  // Steps of 4 % keep the chosen size steady while a box grows or shrinks by a pixel.
  while (d.pixelSize > smallest && !fitsBox(d, metrics))
    d.pixelSize = std::max(smallest, d.pixelSize * 0.96f);
  return d;
}

}  // namespace hy
