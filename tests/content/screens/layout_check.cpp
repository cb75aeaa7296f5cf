// The layout check: what a player could not tap or read on the screen the runtime shows now.
#include "tests/content/screens/layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/button.h"
#include "engine/ui/drag_area.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"
#include "services/ads/banner_strip.h"

namespace content::test {
namespace {

/// The reference height every layout is authored at, and the smallest tap target on it (9 mm).
constexpr float kReferenceHeight = 1080;
constexpr float kMinTapHeight = 110;
/// Pixels of rounding a layout may be off by before it counts.
constexpr float kSlack = 1;
/// How far inside a target's edges the cover samples lie, pixels.
constexpr float kSampleInset = 4;
/// The banner's object: its own parts are not covered by the strip they are on.
constexpr const char* kBannerObject = "AdBannerStrip";

/// One thing a player taps: a button, a toggle, a drag area or one line of a link.
struct Target {
  const hy::GameObject* object;
  std::string name;
  hy::Rect rect;
};

std::string px(float v) {
  std::ostringstream out;
  out << std::lround(v);
  return out.str();
}

std::string describe(const hy::Rect& r) {
  return "(" + px(r.min.x) + "," + px(r.min.y) + ")-(" + px(r.max.x) + "," + px(r.max.y) + ")";
}

/// What of `r` lies outside `bounds`, as "left 12 px, bottom 3 px"; empty when nothing does.
std::string outside(const hy::Rect& r, const hy::Rect& bounds) {
  std::string out;
  auto add = [&out](const char* side, float by) {
    if (by <= kSlack) return;
    if (!out.empty()) out += ", ";
    out += std::string(side) + " " + px(by) + " px";
  };
  add("left", bounds.min.x - r.min.x);
  add("right", r.max.x - bounds.max.x);
  add("bottom", bounds.min.y - r.min.y);
  add("top", r.max.y - bounds.max.y);
  return out;
}

bool overlaps(const hy::Rect& a, const hy::Rect& b) {
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool inside(const hy::GameObject* o, const char* ancestorName) {
  for (; o; o = o->parent())
    if (o->name() == ancestorName) return true;
  return false;
}

bool inside(const hy::GameObject* o, const hy::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

/// The nearest button or drag area at or above `o`: what a tap there presses.
const hy::GameObject* pressedBy(const hy::GameObject* o) {
  for (; o; o = o->parent()) {
    const hy::Button* b = o->getComponent<hy::Button>();
    if (b && b->enabled()) return o;
    const hy::DragArea* d = o->getComponent<hy::DragArea>();
    if (d && d->enabled()) return o;
  }
  return nullptr;
}

bool catchesPointers(const hy::GameObject& o) {
  for (const hy::Image* i : o.getComponents<hy::Image>())
    if (i->enabled() && i->raycastTarget) return true;
  for (const hy::Text* t : o.getComponents<hy::Text>())
    if (t->enabled() && t->raycastTarget) return true;
  const hy::Button* b = o.getComponent<hy::Button>();
  const hy::DragArea* d = o.getComponent<hy::DragArea>();
  return (b && b->enabled()) || (d && d->enabled());
}

/// How much a coloured panel hides what is under it: its alpha (0 for pictures and
/// part-filled bars, whose drawn shape is not their rect).
int panelAlpha(const hy::GameObject& o) {
  int alpha = 0;
  for (const hy::Image* i : o.getComponents<hy::Image>())
    if (i->enabled() && !i->picture && i->fillAmount() >= 1)
      alpha = std::max<int>(alpha, i->color.a);
  return alpha;
}
/// Alpha from which a panel over a text hides it: a dark badge of 175 does.
constexpr int kHidingAlpha = 128;

/// A panel a text is written on: a coloured Image, not a picture.
bool isPanel(const hy::GameObject& o) {
  for (const hy::Image* i : o.getComponents<hy::Image>())
    if (i->enabled() && !i->picture && i->color.a > 0) return true;
  return false;
}

/// The corners, the middles of the edges and the centre of `r`, a few pixels in.
std::vector<hy::Vec2> samples(const hy::Rect& r) {
  const float ix = std::min(kSampleInset, r.size().x / 2);
  const float iy = std::min(kSampleInset, r.size().y / 2);
  const float xs[] = {r.min.x + ix, r.center().x, r.max.x - ix};
  const float ys[] = {r.min.y + iy, r.center().y, r.max.y - iy};
  std::vector<hy::Vec2> out;
  for (float x : xs)
    for (float y : ys)
      out.push_back({x, y});
  return out;
}

std::vector<Target> targetsOf(const hy::UiSystem::Element& e, const hy::TextMetrics& metrics) {
  std::vector<Target> out;
  const hy::GameObject& o = *e.object;
  const hy::Button* button = o.getComponent<hy::Button>();
  const hy::DragArea* drag = o.getComponent<hy::DragArea>();
  if ((button && button->isActiveAndEnabled() && button->interactable()) ||
      (drag && drag->isActiveAndEnabled())) {
    out.push_back({&o, o.name(), e.rect});
  }
  if (const hy::RichText* rich = o.getComponent<hy::RichText>();
      rich && rich->isActiveAndEnabled()) {
    const auto parsed = hy::RichText::parse(rich->text);
    for (size_t i = 0; i < parsed.links.size(); ++i) {
      for (const hy::Rect& box : rich->linkTapBoxes(i, e.rect, e.scale, metrics))
        out.push_back({&o, o.name() + " link \"" + parsed.links[i].id + "\"", box});
    }
  }
  return out;
}

/// What is wrong with the texts of element `index`: a line wider than its box, more lines than
/// its box holds, a line off the screen, under the banner strip, under a panel drawn over it or
/// out of the panel it is written on (the first of the last four for each text).
void checkTexts(const std::vector<hy::UiSystem::Element>& elements, size_t index,
                const hy::TextMetrics& metrics, const hy::Rect& screen, const hy::Rect& banner,
                const std::map<const hy::GameObject*, hy::Rect>& rects, const std::string& where,
                std::vector<std::string>& problems) {
  const hy::UiSystem::Element& e = elements[index];
  // What is drawn over its lines: a panel later in the draw order that is not one of the
  // text's own parents (the text is written on those). A see-through veil laid over its own
  // card (a locked level dimmed) is the card's look; anything opaque hides it.
  const hy::GameObject* card = nullptr;
  for (const hy::GameObject* o = e.object; o && !card; o = o->parent())
    if (isPanel(*o)) card = o;
  auto coverOf = [&](const hy::Rect& ink) -> const hy::GameObject* {
    for (size_t k = index + 1; k < elements.size(); ++k) {
      const hy::GameObject* o = elements[k].object;
      const int alpha = panelAlpha(*o);
      if (inside(e.object, o) || alpha < kHidingAlpha) continue;
      if (alpha < 255 && card && inside(o, card)) continue;
      if (overlaps(ink, elements[k].rect)) return o;
    }
    return nullptr;
  };
  // The panel it is written on: the nearest coloured Image at or above it.
  const hy::GameObject* panel = nullptr;
  for (const hy::GameObject* o = e.object; o && !panel; o = o->parent())
    if (isPanel(*o) && rects.count(o)) panel = o;
  for (const hy::Text* text : e.object->getComponents<hy::Text>()) {
    if (!text->enabled() || text->text.empty() || text->color.a == 0) continue;
    const hy::TextDraw draw = text->fittedDraw(e.rect, e.scale, metrics);
    const std::vector<hy::TextLine> lines = hy::layoutText(draw, metrics);
    // Labels are often just "Label": the parent's name tells whose.
    const hy::GameObject* parent = e.object->parent();
    const std::string owner = parent ? parent->name() + "/" : std::string();
    const std::string name = where + owner + e.object->name() + ": text \"" + draw.text + "\"";
    const float boxWidth = draw.box.size().x;
    float widest = 0;
    for (const hy::TextLine& line : lines)
      widest = std::max(widest, line.box.size().x);
    const bool tooWide = widest > boxWidth + kSlack;
    if (tooWide) {
      problems.push_back(name + " is " + px(widest) + " px wide, its box " + px(boxWidth) + " px" +
                         (draw.wrap ? " (a word longer than a line)" : ""));
    }
    // The ink of a line is about its pixel size tall; the leading between lines is not ink.
    const float lineHeight = metrics.lineHeight(draw.pixelSize);
    const float block = lineHeight * static_cast<float>(lines.size() - 1) + draw.pixelSize;
    const float boxHeight = draw.box.size().y;
    if (block > boxHeight + kSlack) {
      problems.push_back(name + " needs " + px(block) + " px for " + std::to_string(lines.size()) +
                         " line(s), its box is " + px(boxHeight) + " px tall");
    }
    for (const hy::TextLine& line : lines) {
      const float pad = (line.box.size().y - draw.pixelSize) / 2;
      const hy::Rect ink{{line.box.min.x, line.box.min.y + pad},
                         {line.box.max.x, line.box.max.y - pad}};
      if (const std::string off = outside(ink, screen); !off.empty()) {
        problems.push_back(name + " runs off the screen (" + off + ")");
        break;
      }
      if (!inside(e.object, kBannerObject) && overlaps(ink, banner)) {
        problems.push_back(name + " is under the banner strip");
        break;
      }
      if (const hy::GameObject* cover = coverOf(ink)) {
        problems.push_back(name + " is covered by " + cover->name());
        break;
      }
      if (!panel || tooWide) continue;
      if (const std::string off = outside(ink, rects.at(panel)); !off.empty()) {
        problems.push_back(name + " runs out of its panel " + panel->name() + " (" + off + ")");
        break;
      }
    }
  }
}

}  // namespace

const std::vector<LayoutShape>& layoutShapes() {
  static const std::vector<LayoutShape> shapes = {
      {"4:3", hy::Screen{1600, 1200}},
      {"16:10", hy::Screen{1920, 1200}},
      {"16:9", hy::Screen{1920, 1080}},
      {"19.5:9", hy::Screen{2340, 1080, {100, 40, 0, 24}}},
      {"21:9", hy::Screen{2520, 1080, {110, 110, 0, 24}}},
  };
  return shapes;
}

const LayoutShape& layoutShape(const std::string& name) {
  for (const LayoutShape& s : layoutShapes())
    if (name == s.name) return s;
  ADD_FAILURE() << "no screen shape named " << name;
  return layoutShapes().front();
}

std::vector<std::string> checkLayout(hy::Runtime& runtime, const std::string& screenName,
                                     const std::string& shapeName) {
  const std::string where = screenName + " at " + shapeName + ": ";
  std::vector<std::string> problems;
  const hy::Screen screen = hy::screenOf(runtime);
  const hy::UiSystem* ui = runtime.service<hy::UiSystem>();
  if (!ui) return {where + "(screen): the runtime has no UiSystem"};
  const hy::Screen& wanted = layoutShape(shapeName).screen;
  if (screen.width != wanted.width || screen.height != wanted.height ||
      screen.safe.left != wanted.safe.left || screen.safe.right != wanted.safe.right ||
      screen.safe.top != wanted.safe.top || screen.safe.bottom != wanted.safe.bottom) {
    problems.push_back(where + "(screen): the runtime's screen is " + std::to_string(screen.width) +
                       "x" + std::to_string(screen.height) + ", not the shape's");
  }
  const hy::TextMetrics& metrics = hy::textMetricsOf(runtime);
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  const hy::Rect whole{{0, 0}, {w, h}};
  const hy::Rect safe{
      {static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.bottom)},
      {w - static_cast<float>(screen.safe.right), h - static_cast<float>(screen.safe.top)}};
  const hy::Rect banner = services::bannerStripRect(screen);
  const float minHeight = kMinTapHeight * h / kReferenceHeight;

  const std::vector<hy::UiSystem::Element> elements = ui->elements();
  std::map<const hy::GameObject*, hy::Rect> rects;
  // An open panel's backdrop fills the screen and catches every tap: what lies under it is not
  // on this screen for the player.
  std::vector<size_t> backdrops;
  for (size_t i = 0; i < elements.size(); ++i) {
    const hy::UiSystem::Element& e = elements[i];
    rects[e.object] = e.rect;
    if (catchesPointers(*e.object) && outside(whole, e.rect).empty()) backdrops.push_back(i);
  }
  auto behindABackdrop = [&](size_t index) {
    for (size_t b : backdrops)
      if (b > index && !inside(elements[index].object, elements[b].object)) return true;
    return false;
  };

  for (size_t index = 0; index < elements.size(); ++index) {
    const hy::UiSystem::Element& e = elements[index];
    if (behindABackdrop(index)) continue;
    checkTexts(elements, index, metrics, whole, banner, rects, where, problems);
    for (const Target& t : targetsOf(e, metrics)) {
      const std::string name = where + t.name + ": ";
      if (const std::string off = outside(t.rect, whole); !off.empty()) {
        problems.push_back(name + "off the screen (" + off + ") at " + describe(t.rect));
      } else if (const std::string unsafe = outside(t.rect, safe); !unsafe.empty()) {
        problems.push_back(name + "outside the safe area (" + unsafe + ") at " + describe(t.rect));
      }
      if (t.rect.size().y + kSlack < minHeight) {
        problems.push_back(name + "only " + px(t.rect.size().y) + " px tall, at least " +
                           px(minHeight) + " needed");
      }
      if (!inside(t.object, kBannerObject) && overlaps(t.rect, banner)) {
        problems.push_back(name + "under the banner strip " + describe(banner) + " at " +
                           describe(t.rect));
      }
      const hy::GameObject* ownPress = pressedBy(t.object);
      for (const hy::Vec2 p : samples(t.rect)) {
        if (!whole.contains(p)) continue;
        const hy::GameObject* cover = ui->coveredAt(*t.object, p);
        // Its label, icon or any other part of the same button is the button.
        if (!cover || (ownPress && pressedBy(cover) == ownPress)) continue;
        problems.push_back(name + "covered by " + cover->name() + " at (" + px(p.x) + "," +
                           px(p.y) + ")");
        break;
      }
    }
  }
  return problems;
}

const std::vector<const char*>& playPieces() {
  static const std::vector<const char*> pieces = {
      "DialogueStrip", "HudCard",    "HealthBar", "SettingsButton", "PauseButton", "SteeringWheel",
      "SteerLeft",     "SteerRight", "GasPedal",  "BrakePedal",     "HookButton"};
  return pieces;
}

std::vector<std::string> checkApart(hy::Runtime& runtime, const std::string& screenName,
                                    const std::string& shapeName,
                                    const std::vector<const char*>& pieces) {
  const std::string where = screenName + " at " + shapeName + ": ";
  const hy::UiSystem* ui = runtime.service<hy::UiSystem>();
  if (!ui) return {where + "(screen): the runtime has no UiSystem"};
  std::vector<Target> shown;
  for (const hy::UiSystem::Element& e : ui->elements())
    for (const char* name : pieces)
      if (e.object->name() == name) shown.push_back({e.object, name, e.rect});
  shown.push_back({nullptr, "the banner strip", services::bannerStripRect(hy::screenOf(runtime))});
  std::vector<std::string> problems;
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Target& a = shown[i];
      const Target& b = shown[j];
      if (a.object && b.object && (inside(a.object, b.object) || inside(b.object, a.object)))
        continue;
      if (!overlaps(a.rect, b.rect)) continue;
      const hy::Rect both{
          {std::max(a.rect.min.x, b.rect.min.x), std::max(a.rect.min.y, b.rect.min.y)},
          {std::min(a.rect.max.x, b.rect.max.x), std::min(a.rect.max.y, b.rect.max.y)}};
      problems.push_back(where + a.name + " overlaps " + b.name + " at " + describe(both));
    }
  }
  return problems;
}

}  // namespace content::test
