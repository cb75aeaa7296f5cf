// A text whose string carries link tags, `<link="id">label</link>` or `<a href="id">label</a>`:
// the labels are drawn in the link colour, underlined, and a tap on one fires onLinkClick with
// its id. Other text between angle brackets is shown as it stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/listeners.h"
#include "engine/ui/text.h"

namespace hy {

class TextMetrics;

class RichText : public Copyable<RichText, Text> {
 public:
  RichText() { raycastTarget = true; }
  explicit RichText(std::string markup) : RichText() { text = std::move(markup); }

  struct Link {
    std::string id;
    size_t begin = 0;  ///< byte range of the shown text
    size_t end = 0;
  };
  /// The text without its tags, and where its links are in it.
  struct Parsed {
    std::string shown;
    std::vector<Link> links;
  };
  static Parsed parse(std::string_view markup);

  Color linkColor = Color::hex(0x1E88E5);
  /// A tap this close to a link takes it: each line of a link is tappable over at least this
  /// height (reference pixels), centred on the line and kept within the text's rect, so a link
  /// in small print is still a thumb's target. 0: just the words.
  float linkTapHeight = 0;
  /// Fired with the link's id when a link is tapped (pressed and released on it).
  Listeners<const std::string&> onLinkClick;

  TextDraw textDraw(const Rect& box, float scale) const override;
  /// The id of the link drawn under `point` when the text is laid out in `box` at `scale`;
  /// nothing when no link is there.
  std::optional<std::string> linkAt(Vec2 point, const Rect& box, float scale,
                                    const TextMetrics& metrics) const;
  /// The boxes of link `index` (one per line it spans), where its words are drawn.
  std::vector<Rect> linkBoxes(size_t index, const Rect& box, float scale,
                              const TextMetrics& metrics) const;
  /// The boxes a tap takes link `index` in: its linkBoxes grown to linkTapHeight. Where two
  /// links' boxes meet, linkAt gives the one whose words are nearer.
  std::vector<Rect> linkTapBoxes(size_t index, const Rect& box, float scale,
                                 const TextMetrics& metrics) const;
};

}  // namespace hy
