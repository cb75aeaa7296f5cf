// Finds the one button a player means by a name: the visible button of that object name, or else
// the one whose label reads it (on one line, in any case), and tells whether a tap at its centre
// would click it. The script's `click` and the browser test's probe share it, so both mean the
// same button by the same words.
//
//   const app::FoundButton found = app::findButton(runtime, "PLAY");
//   if (!found.button) return found.error;
//   if (std::string why = app::whyNotTappable(runtime, found); !why.empty()) return why;
//   tapAt(found.rect.center());
#pragma once

#include <string>
#include <string_view>

#include "engine/render/drawing.h"

namespace hy {
class Button;
class Runtime;
}  // namespace hy

namespace app {

struct FoundButton {
  /// The one button meant; null when none or several match (then `error` says which).
  hy::Button* button = nullptr;
  /// Where it is on the screen: pixels, origin at the bottom left.
  hy::Rect rect;
  /// "named" or "labelled": how the name matched.
  std::string how;
  std::string error;
};

/// Looks among the visible buttons (enabled, active on an active canvas, centre on the screen)
/// for the one of object name `name`, or else the one whose label reads `name`.
FoundButton findButton(const hy::Runtime& runtime, std::string_view name);

/// Why a tap at the centre of a found button would not click it (not interactable, covered by
/// another element, which it names); empty when it would.
std::string whyNotTappable(const hy::Runtime& runtime, const FoundButton& found);

/// Every run of white space (line breaks in a label) as one space, trimmed.
std::string oneLine(std::string_view s);

}  // namespace app
