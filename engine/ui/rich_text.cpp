// Link tags: parsing, drawing spans and hit boxes.
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/text_layout.h"

namespace hy {
namespace {

/// Reads `<link="id">` or `<a href="id">` (quotes optional) at `at`; returns the id and moves
/// `at` past the tag.
std::optional<std::string> openingTag(std::string_view s, size_t& at) {
  // On failure `at` is left where it was, so parse() shows the '<' as ordinary text.
  for (std::string_view prefix : {std::string_view("<link="), std::string_view("<a href=")}) {
    if (s.substr(at, prefix.size()) != prefix) continue;
    const size_t close = s.find('>', at + prefix.size());
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view id = s.substr(at + prefix.size(), close - at - prefix.size());
    // Quotes are stripped only as a matching pair; the length check keeps a lone quote from
    // counting as both ends.
    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
      id = id.substr(1, id.size() - 2);
    at = close + 1;
    return std::string(id);
  }
  return std::nullopt;
}

/// Reads `</link>` or `</a>` at `at`.
bool closingTag(std::string_view s, size_t& at) {
  // Either closing tag ends a link, whichever form opened it.
  for (std::string_view tag : {std::string_view("</link>"), std::string_view("</a>")}) {
    if (s.substr(at, tag.size()) == tag) {
      at += tag.size();
      return true;
    }
  }
  return false;
}

}  // namespace

// Copies bytes to `shown` and skips the tags, so link ranges index the shown text, not the markup:
// `a<link="x">bc</link>d` gives "abcd" with link x over bytes 1 to 3, the end excluded.
RichText::Parsed RichText::parse(std::string_view s) {
  Parsed out;
  std::optional<Link> open;
  size_t at = 0;
  while (at < s.size()) {
    if (s[at] == '<') {
      // Links do not nest: an opening tag inside an open link, or a closing tag with none open, is
      // shown as text.
      if (!open) {
        if (auto id = openingTag(s, at)) {
          open = Link{std::move(*id), out.shown.size(), 0};
          continue;
        }
      } else if (closingTag(s, at)) {
        open->end = out.shown.size();
        out.links.push_back(std::move(*open));
        open.reset();
        continue;
      }
    }
    out.shown += s[at++];
  }
  if (open) {  // an unclosed link runs to the end
    open->end = out.shown.size();
    out.links.push_back(std::move(*open));
  }
  return out;
}

TextDraw RichText::textDraw(const Rect& box, float scale) const {
  TextDraw d = Text::textDraw(box, scale);
  Parsed parsed = parse(text);
  d.text = std::move(parsed.shown);
  // One span per link, in link order; linkBoxes() relies on this to use a link's index as a span
  // index.
  for (const Link& l : parsed.links)
    d.spans.push_back({l.begin, l.end, linkColor, true});
  return d;
}

std::vector<Rect> RichText::linkBoxes(size_t index, const Rect& box, float scale,
                                      const TextMetrics& metrics) const {
  // fittedDraw() calls the textDraw() override, so the boxes are measured on the tagless text at
  // its shrunk size.
  const TextDraw d = fittedDraw(box, scale, metrics);
  if (index >= d.spans.size()) return {};
  return spanBoxes(d, layoutText(d, metrics), metrics, d.spans[index].begin, d.spans[index].end);
}

std::vector<Rect> RichText::linkTapBoxes(size_t index, const Rect& box, float scale,
                                         const TextMetrics& metrics) const {
  std::vector<Rect> boxes = linkBoxes(index, box, scale, metrics);
  const float height = linkTapHeight * scale;
  for (Rect& r : boxes) {
    const float grow = std::max(0.0f, (height - r.size().y) / 2);
    r.min.y = std::max(box.min.y, r.min.y - grow);
    r.max.y = std::min(box.max.y, r.max.y + grow);
  }
  return boxes;
}

std::optional<std::string> RichText::linkAt(Vec2 point, const Rect& box, float scale,
                                            const TextMetrics& metrics) const {
  const Parsed parsed = parse(text);
  std::optional<std::string> nearest;
  float best = 0;
  for (size_t i = 0; i < parsed.links.size(); ++i) {
    const std::vector<Rect> words = linkBoxes(i, box, scale, metrics);
    const std::vector<Rect> taps = linkTapBoxes(i, box, scale, metrics);
    // linkTapBoxes() keeps the order and number of linkBoxes(), so index k is the same line in
    // both lists.
    for (size_t k = 0; k < taps.size(); ++k) {
      if (!taps[k].contains(point)) continue;
      // Only the vertical distance to the line's centre is compared, which settles overlaps
      // between grown lines; on a tie the earlier link stays.
      const float off = std::abs(point.y - words[k].center().y);
      if (!nearest || off < best) {
        nearest = parsed.links[i].id;
        best = off;
      }
    }
  }
  return nearest;
}

}  // namespace hy
