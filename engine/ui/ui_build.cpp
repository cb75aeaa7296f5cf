// UI object shorthands and the duplicate-name check.
#include "engine/ui/ui_build.h"

#include <algorithm>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_layout.h"

namespace hy::ui {
namespace {

// The make functions for everything but canvases start here, so an object has its UiRect before
// any other component is added to it.
GameObject& uiObject(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                     Vec2 position, Vec2 size) {
  GameObject& o = runtime.createObject(std::move(name), &parent);
  o.addComponent<UiRect>(anchor, position, size);
  return o;
}

/// The house panel look, rounded with a soft shadow, on `o`.
Image& addPanelImage(GameObject& o, Color color) {
  Image& i = o.addComponent<Image>(color);
  i.cornerRadius = kPanelRadius;
  i.shadow = true;
  return i;
}

}  // namespace

Canvas& makeCanvas(Runtime& runtime, std::string name, int sortOrder, bool overlay) {
  Canvas& c = runtime.createObject(std::move(name)).addComponent<Canvas>();
  c.sortOrder = sortOrder;
  c.overlay = overlay;
  return c;
}

UiRect& makeGroup(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                  Vec2 position, Vec2 size) {
  // The dereference needs no null check because uiObject has just added the UiRect.
  return *uiObject(runtime, parent, std::move(name), anchor, position, size).getComponent<UiRect>();
}

UiRect& makeSafeArea(Runtime& runtime, GameObject& parent, std::string name) {
  // layoutInParent tests for a SafeArea before it reads the UiRect, so this anchor and the zero
  // position and size don't affect the rect, and neither do later changes to them.
  UiRect& r = makeGroup(runtime, parent, std::move(name), Anchor::Stretch, {}, {});
  r.gameObject().addComponent<SafeArea>();
  return r;
}

Image& makePanel(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                 Vec2 position, Vec2 size, Color color) {
  return addPanelImage(uiObject(runtime, parent, std::move(name), anchor, position, size), color);
}

Image& makeImage(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                 Vec2 position, Vec2 size, std::shared_ptr<const Drawing> picture) {
  Image& i =
      uiObject(runtime, parent, std::move(name), anchor, position, size).addComponent<Image>();
  i.picture = std::move(picture);
  return i;
}

Text& makeText(Runtime& runtime, GameObject& parent, std::string name, std::string text,
               float fontSize, Anchor anchor, Vec2 position, Vec2 size, Color color, bool bold) {
  Text& t = uiObject(runtime, parent, std::move(name), anchor, position, size)
                .addComponent<Text>(std::move(text));
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  return t;
}

RichText& makeRichText(Runtime& runtime, GameObject& parent, std::string name, std::string markup,
                       float fontSize, Anchor anchor, Vec2 position, Vec2 size) {
  RichText& t = uiObject(runtime, parent, std::move(name), anchor, position, size)
                    .addComponent<RichText>(std::move(markup));
  t.fontSize = fontSize;
  t.wrap = true;
  return t;
}

Button& makeButton(Runtime& runtime, GameObject& parent, std::string name, std::string label,
                   Anchor anchor, Vec2 position, Vec2 size, Color color, Color labelColor) {
  GameObject& o = uiObject(runtime, parent, std::move(name), anchor, position, size);
  addPanelImage(o, color);
  Button& b = o.addComponent<Button>();
  if (!label.empty()) {
    // A 130 high button gets a 58.5 label, and from about 143 up the cap of 64 holds. size.y is
    // the sizeDelta, so it equals the height only when the anchors meet vertically.
    const float fontSize = std::min(size.y * 0.45f, 64.0f);
    makeText(runtime, o, "Label", std::move(label), fontSize, Anchor::Stretch, {}, {}, labelColor,
             true);
  }
  return b;
}

Toggle& makeToggle(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                   Vec2 position, Vec2 size, Color color, Color checkColor, bool on) {
  // Built before the next line moves `name` away; afterwards its content can't be relied on.
  const std::string markName = name + "Checkmark";
  GameObject& o = uiObject(runtime, parent, std::move(name), anchor, position, size);
  addPanelImage(o, color);
  Toggle& t = o.addComponent<Toggle>();
  // Stretched with a sizeDelta of -28 about the centre, the mark keeps 14 reference pixels clear
  // of the box on each side.
  Image& mark = makePanel(runtime, o, markName, Anchor::Stretch, {}, {-28, -28}, checkColor);
  // Undoes the shadow that addPanelImage switched on; the smaller radius, 14.4 for 24, suits the
  // inset mark.
  mark.shadow = false;
  mark.cornerRadius = kPanelRadius * 0.6f;
  mark.raycastTarget = false;
  t.checkmark = Ref<GameObject>(mark.gameObject());
  // The checkmark has to be assigned first, as setIsOn shows or hides whatever it refers to, even
  // when the state stays false. Passing false for notify keeps construction from firing
  // onValueChanged.
  t.setIsOn(on, false);
  return t;
}

std::optional<Rect> rectOf(const GameObject& object, const Screen& screen) {
  // Lays out the chain from the canvas down, so inactive objects have a rect too.
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const GameObject* o = &object; o; o = o->parent()) {
    // A disabled canvas counts as an ordinary object and the search goes on upwards. If `object`
    // itself holds the enabled canvas, the chain stays empty and the result is the whole screen.
    if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) {
      canvas = c;
      break;
    }
    chain.push_back(o);
  }
  if (!canvas) return std::nullopt;
  const float scale = canvas->scaleFactor(screen);
  Rect local{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
  Vec2 mapScale{1, 1};  // the Transform scales above, about each one's pivot
  Vec2 mapOffset{0, 0};
  // The chain was gathered from the child up, so it is walked backwards to have each parent's rect
  // ready. `local` stays unscaled throughout, as layoutInParent expects, and the scales gather
  // separately in the map.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    local = layoutInParent(**it, local, scale, screen);
    const Vec2 pivot = pivotOf(**it);
    // Compose "scale s about p" after the maps above: x -> mapOffset + mapScale * x.
    const Vec2 p = local.min + local.size().scaled(pivot);
    const Vec2 s = (*it)->transform().localScale();
    // The offset must be updated before mapScale, since it needs the scales above this object
    // only. On one axis, scale 0.5 about 100 gives 50 + 0.5x; a child's scale 2 about 80 then
    // makes it 10 + 1x, which still sends 80 to 90.
    mapOffset = mapOffset + mapScale.scaled(p - p.scaled(s));
    mapScale = mapScale.scaled(s);
  }
  const Vec2 a = mapOffset + mapScale.scaled(local.min);
  const Vec2 b = mapOffset + mapScale.scaled(local.max);
  // A negative scale swaps the corners, so they are sorted again to keep min below max.
  return Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

std::vector<std::string> smallButtons(const Runtime& runtime, float minSide) {
  std::vector<std::string> out;
  runtime.walk(true, [&](GameObject& o) {
    const Button* b = o.getComponent<Button>();
    const Canvas* c = o.getComponentInParent<Canvas>();
    if (!b || !c) return true;
    // Measuring on the canvas's own reference resolution keeps the answer independent of the
    // device's screen.
    const Screen reference{static_cast<int>(c->referenceResolution.x),
                           static_cast<int>(c->referenceResolution.y)};
    const std::optional<Rect> r = rectOf(o, reference);
    // The 0.01 absorbs float rounding, so a side of 109.995 passes a limit of 110. Transform
    // scales count: a 130 side scaled by 0.8 measures as 104.
    if (r && std::min(r->size().x, r->size().y) < minSide - 0.01f) out.push_back(o.name());
    return true;
  });
  return out;
}

std::vector<std::string> duplicateNames(const Runtime& runtime) {
  std::map<std::string, int> counts;
  runtime.walk(true, [&](GameObject& o) {
    // An object with both components, as makeButton creates, is counted once. Text-only children
    // are left out, so the many objects named "Label" are not reported.
    if (o.getComponent<Button>() || o.getComponent<Image>()) ++counts[o.name()];
    return true;
  });
  std::vector<std::string> out;
  // The map iterates in key order, which is what sorts the result.
  for (const auto& [name, n] : counts)
    if (n > 1) out.push_back(name);
  return out;
}

}  // namespace hy::ui
