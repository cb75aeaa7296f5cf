// Line breaking and placement of UI text.
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace hy {
namespace {

float widthOf(const TextDraw& t, const TextMetrics& m, size_t begin, size_t end) {
  return m.width(std::string_view(t.text).substr(begin, end - begin), t.pixelSize, t.bold);
}

/// Splits one paragraph [begin, end) into lines that fit `maxWidth`.
void wrapParagraph(const TextDraw& t, const TextMetrics& m, size_t begin, size_t end,
                   std::vector<TextLine>& out) {
  const float maxWidth = t.box.size().x;
  size_t lineBegin = begin;
  while (true) {
    if (!t.wrap || widthOf(t, m, lineBegin, end) <= maxWidth) {
      out.push_back({lineBegin, end, {}});
      return;
    }
    // The last space that keeps the line within the width; else the first space at all. A
    // space the line starts with (the second of a double space) is no break, as in the font's
    // own layout: breaking there would add an empty line the backend does not draw.
    size_t breakAt = std::string_view::npos;
    for (size_t i = lineBegin + 1; i < end; ++i) {
      if (t.text[i] != ' ') continue;
      if (widthOf(t, m, lineBegin, i) <= maxWidth) {
        breakAt = i;
      } else {
        if (breakAt == std::string_view::npos) breakAt = i;
        break;
      }
    }
    if (breakAt == std::string_view::npos) {
      out.push_back({lineBegin, end, {}});
      return;
    }
    out.push_back({lineBegin, breakAt, {}});
    lineBegin = breakAt + 1;
  }
}

}  // namespace

std::vector<TextLine> layoutText(const TextDraw& t, const TextMetrics& m) {
  std::vector<TextLine> lines;
  size_t begin = 0;
  while (true) {
    const size_t nl = t.text.find('\n', begin);
    const size_t end = nl == std::string::npos ? t.text.size() : nl;
    wrapParagraph(t, m, begin, end, lines);
    if (nl == std::string::npos) break;
    begin = nl + 1;
  }
  const float lh = m.lineHeight(t.pixelSize);
  const float blockHeight = lh * static_cast<float>(lines.size());
  float top = t.box.max.y;
  if (t.valign == TextVAlign::Middle) top = t.box.center().y + blockHeight / 2;
  if (t.valign == TextVAlign::Bottom) top = t.box.min.y + blockHeight;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLine& line = lines[i];
    const float w = widthOf(t, m, line.begin, line.end);
    float x = t.box.min.x;
    if (t.align == TextAlign::Center) x = t.box.center().x - w / 2;
    if (t.align == TextAlign::Right) x = t.box.max.x - w;
    const float y1 = top - lh * static_cast<float>(i);
    line.box = {{x, y1 - lh}, {x + w, y1}};
  }
  return lines;
}

bool fitsBox(const TextDraw& t, const TextMetrics& m) {
  constexpr float kSlack = 0.5f;
  const std::vector<TextLine> lines = layoutText(t, m);
  for (const TextLine& line : lines)
    if (line.box.size().x > t.box.size().x + kSlack) return false;
  const float ink = m.lineHeight(t.pixelSize) * static_cast<float>(lines.size() - 1) + t.pixelSize;
  return ink <= t.box.size().y + kSlack;
}

std::vector<Rect> spanBoxes(const TextDraw& t, const std::vector<TextLine>& lines,
                            const TextMetrics& m, size_t begin, size_t end) {
  std::vector<Rect> boxes;
  for (const TextLine& line : lines) {
    const size_t b = std::max(begin, line.begin);
    const size_t e = std::min(end, line.end);
    if (b >= e) continue;
    const float x0 = line.box.min.x + widthOf(t, m, line.begin, b);
    const float x1 = line.box.min.x + widthOf(t, m, line.begin, e);
    boxes.push_back({{x0, line.box.min.y}, {x1, line.box.max.y}});
  }
  return boxes;
}

}  // namespace hy
