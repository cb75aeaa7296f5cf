// Text to draw.
#include "engine/ui/text.h"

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

}  // namespace hy
