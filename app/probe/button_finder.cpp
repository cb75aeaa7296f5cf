// The button lookup of scripts and the browser test's probe.
#include "app/probe/button_finder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

// Resolves a name to one button on the screen and explains a failure in words. findButton first
// gathers the visible buttons from the UI system's laid-out elements, then matches object names,
// then labels, and fills either the button and its rectangle or the error. whyNotTappable takes
// that result and asks the UI system what lies over the button's centre. The rectangle is a copy
// from the moment of the search, so both calls belong together, before the layout changes.
char lowerCase(char c) {
  // Only A to Z change, so the bytes of a UTF-8 letter such as É stay as they are and must match
  // exactly.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// What a name is compared as: on one line, in any case.
std::string folded(std::string_view s) {
  std::string out = oneLine(s);
  for (char& c : out)
    c = lowerCase(c);
  return out;
}

/// The texts shown on a button: its own Text and those of its active descendants.
std::vector<std::string> labelsOf(const hy::GameObject& o) {
  std::vector<std::string> out;
  // The button's own texts come before those of its children, so the first label, which findButton
  // quotes in its error, is the button's own when it has one.
  for (const hy::Text* t : o.getComponents<hy::Text>())
    if (t->enabled() && !t->text.empty()) out.push_back(t->text);
  for (const hy::GameObject* child : o.children()) {
    if (!child->activeInHierarchy()) continue;
    for (std::string& s : labelsOf(*child))
      out.push_back(std::move(s));
  }
  return out;
}

/// "Parent/Name", enough to tell two buttons of one name apart.
std::string pathOf(const hy::GameObject& o) {
  return o.parent() ? o.parent()->name() + "/" + o.name() : o.name();
}

struct Visible {
  hy::Button* button;
  hy::Rect rect;
};

}  // namespace

std::string oneLine(std::string_view s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      // A gap is only noted here and written before the next visible character, so trailing white
      // space is dropped; the test on out drops leading white space. "  Play \t now " becomes
      // "Play now".
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

FoundButton findButton(const hy::Runtime& runtime, std::string_view name) {
  FoundButton found;
  const auto* ui = runtime.service<hy::UiSystem>();
  if (!ui) {
    found.error = "this run has no UI to click";
    return found;
  }
  // Visible: laid out on an active canvas (so active in the hierarchy), centre on the screen.
  const hy::Screen screen = hy::screenOf(runtime);
  std::vector<Visible> visible;
  for (const hy::UiSystem::Element& e : ui->elements()) {
    hy::Button* b = e.object->getComponent<hy::Button>();
    if (!b || !b->enabled()) continue;
    const hy::Vec2 c = e.rect.center();
    // The left and bottom edges count as on the screen, the right and top do not: at width 1280 a
    // centre at 1279.5 is kept and one at 1280 is skipped.
    if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(screen.width) ||
        c.y >= static_cast<float>(screen.height))
      continue;
    visible.push_back({b, e.rect});
  }
  std::vector<Visible> matches;
  for (const Visible& v : visible)
    if (v.button->gameObject().name() == name) matches.push_back(v);
  found.how = "named";
  // Labels are tried only when no object name matches, so a button named PLAY wins over another
  // labelled PLAY. The name must match exactly, while labels are compared without regard to case
  // or runs of white space.
  if (matches.empty()) {
    found.how = "labelled";
    const std::string wanted = folded(name);
    for (const Visible& v : visible) {
      const auto labels = labelsOf(v.button->gameObject());
      if (std::any_of(labels.begin(), labels.end(),
                      [&](const std::string& l) { return folded(l) == wanted; }))
        matches.push_back(v);
    }
  }
  const std::string quoted = "'" + std::string(name) + "'";
  if (matches.empty()) {
    found.error = "no visible button is named or labelled " + quoted;
    if (runtime.findObject(name, true)) found.error += " (" + quoted + " exists but is not shown)";
    found.error += "; the visible buttons are:";
    if (visible.empty()) found.error += " none";
    for (size_t i = 0; i < visible.size(); ++i) {
      const hy::GameObject& o = visible[i].button->gameObject();
      found.error += (i ? ", " : " ") + o.name();
      const auto labels = labelsOf(o);
      if (!labels.empty()) found.error += " \"" + oneLine(labels.front()) + "\"";
    }
    return found;
  }
  if (matches.size() > 1) {
    found.error =
        std::to_string(matches.size()) + " visible buttons are " + found.how + " " + quoted + ":";
    for (size_t i = 0; i < matches.size(); ++i)
      found.error += (i ? ", " : " ") + pathOf(matches[i].button->gameObject());
    return found;
  }
  found.button = matches.front().button;
  found.rect = matches.front().rect;
  return found;
}

std::string whyNotTappable(const hy::Runtime& runtime, const FoundButton& found) {
  // A failed search passes its own error on, so callers may skip their test of button. A button
  // that is both not interactable and covered is reported as not interactable, since that is
  // checked first.
  if (!found.button) return found.error;
  const std::string& label = found.button->gameObject().name();
  if (!found.button->interactable()) return label + " is not interactable";
  const auto* ui = runtime.service<hy::UiSystem>();
  if (!ui) return "this run has no UI to click";
  if (const hy::GameObject* top = ui->coveredAt(found.button->gameObject(), found.rect.center())) {
    return label + " is covered at its centre by '" + top->name() + "'";
  }
  return {};
}

}  // namespace app
