// Where the lines of a TextDraw land, measured with the same TextMetrics the backend draws with,
// so rich-text link boxes sit exactly on their words. The rules (the backend's too):
// - lines break at '\n'; with wrap, also at the last space that keeps a line within the box's
//   width (the space itself is dropped; a word wider than the box gets a line of its own);
// - each line is metrics.lineHeight(pixelSize) tall, the block aligned in the box by valign;
// - each line is aligned in the box by align, its width being metrics.width of its bytes.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/text_metrics.h"

namespace hy {

struct TextLine {
  size_t begin = 0;  ///< byte range of the TextDraw's text
  size_t end = 0;
  Rect box;  ///< pixels, origin at the bottom left
};

/// The lines of `text` as the backend places them.
std::vector<TextLine> layoutText(const TextDraw& text, const TextMetrics& metrics);

/// Every line within the box's width, and the lines' ink within its height: the last line
/// counts its pixel size (the glyphs), the others their full line height.
bool fitsBox(const TextDraw& text, const TextMetrics& metrics);

/// The boxes covering the bytes [begin, end) of the laid-out text, one per line they touch.
std::vector<Rect> spanBoxes(const TextDraw& text, const std::vector<TextLine>& lines,
                            const TextMetrics& metrics, size_t begin, size_t end);

}  // namespace hy
