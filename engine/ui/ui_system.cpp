// Pointer routing and drawing of the UI canvases.
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drag_area.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_layout.h"

namespace hy {
namespace {

/// Scales by `s` about `p`.
Affine scaleAbout(Vec2 p, Vec2 s) {
  return {s.x, 0, 0, s.y, p.x - s.x * p.x, p.y - s.y * p.y};
}

/// The box `m` maps `r` to (m only scales and moves).
Rect mapped(const Affine& m, const Rect& r) {
  const Vec2 a = m.apply(r.min);
  const Vec2 b = m.apply(r.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

bool catchesPointers(const GameObject& o) {
  for (const Image* i : o.getComponents<Image>())
    if (i->enabled() && i->raycastTarget) return true;
  for (const Text* t : o.getComponents<Text>())
    if (t->enabled() && t->raycastTarget) return true;
  for (const Button* b : o.getComponents<Button>())
    if (b->enabled()) return true;
  for (const DragArea* d : o.getComponents<DragArea>())
    if (d->enabled()) return true;
  return false;
}

bool isSelfOrInside(const GameObject* o, const GameObject& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

const Canvas* ownCanvas(const GameObject& o) {
  const Canvas* c = o.getComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

// The soft shadow: layers growing outwards, each faint, offset to the lower right.
constexpr Vec2 kShadowOffset{6, -9};
constexpr int kShadowLayers = 3;
constexpr float kShadowSpread = 5;
constexpr Color kShadowColor = Color::hex(0x1A1A2E, 34);

// The focus ring: a gold band round the button between two dark rims, so that it reads on the
// light panels, the orange and gold ones and the dark screens alike. Reference pixels.
constexpr Color kRingGold = Color::hex(0xFFC107);
constexpr Color kRingRim = Color::hex(0x5D4037, 200);
constexpr float kRingGap = 6;
constexpr float kRingWidth = 10;
constexpr float kRingRimWidth = 3;
constexpr float kFocusLift = 1.06f;
// The stick moves the focus as it is pushed past half way, then again while it is held.
constexpr float kStickPush = 0.5f;
constexpr double kStickFirstRepeat = 0.45;
constexpr double kStickRepeat = 0.18;
constexpr size_t kFocusHistory = 16;
/// A pointer catcher over this much of the screen is a panel's backdrop.
constexpr float kBackdropShare = 0.9f;

}  // namespace

UiSystem::UiSystem(Runtime& runtime, Input* input)
    : runtime_(runtime), input_(input ? input : runtime.service<Input>()) {
  runtime_.addSystem(*this);
  runtime_.provide<UiSystem>(this);
  for (Canvas* c : runtime_.findAll<Canvas>(true))
    track(*c);
  if (input_) {
    input_->addPointerHandler(*this);
  } else {
    Log::warning("UiSystem: no Input service yet, so the UI gets no pointers");
  }
}

UiSystem::~UiSystem() {
  if (input_) input_->removePointerHandler(*this);
  if (runtime_.service<UiSystem>() == this) runtime_.provide<UiSystem>(nullptr);
  runtime_.removeSystem(*this);
}

std::vector<UiSystem::Element> UiSystem::elements() const {
  return collect(screenOf(runtime_));
}

void UiSystem::track(Canvas& canvas) {
  const Ref<Canvas> ref(canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end())
    canvases_.push_back(ref);
}

std::vector<const Canvas*> UiSystem::liveCanvases() const {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // Hierarchy position: the area (scene first), the root's index, then each child index.
  auto pathOf = [this](const GameObject& o) {
    std::vector<size_t> path;
    const GameObject* at = &o;
    for (; at->parent(); at = at->parent()) {
      const auto& siblings = at->parent()->children();
      path.push_back(
          static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    const bool persistent = at->survivesLoads();
    const auto& roots = persistent ? runtime_.persistentRoots() : runtime_.sceneRoots();
    path.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
    path.push_back(persistent ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
  };
  struct Entry {
    const Canvas* canvas;
    std::vector<size_t> path;
  };
  std::vector<Entry> live;
  for (const Ref<Canvas>& ref : canvases_) {
    const Canvas* c = ref.get();
    if (c->isActiveAndEnabled()) live.push_back({c, pathOf(c->gameObject())});
  }
  std::sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->overlay != b.canvas->overlay) return !a.canvas->overlay;
    if (a.canvas->sortOrder != b.canvas->sortOrder)
      return a.canvas->sortOrder < b.canvas->sortOrder;
    return a.path < b.path;
  });
  std::vector<const Canvas*> out;
  for (const Entry& e : live)
    out.push_back(e.canvas);
  return out;
}

std::vector<UiSystem::Element> UiSystem::collect(const Screen& screen) const {
  const std::vector<const Canvas*> canvases = liveCanvases();
  std::vector<Element> out;
  const Rect whole{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
  for (const Canvas* canvas : canvases) {
    const float scale = canvas->scaleFactor(screen);
    int index = 0;
    // `local` is the rect before the scales of the objects above; `m` maps it to the screen.
    std::function<void(GameObject&, const Rect&, const Affine&, const Affine&)> visit =
        [&](GameObject& o, const Rect& parentLocal, const Affine& m, const Affine& look) {
          if (!o.activeInHierarchy()) return;
          const bool root = &o == &canvas->gameObject();
          if (!root && ownCanvas(o)) return;  // drawn by its own canvas
          const Rect local = root ? whole : layoutInParent(o, parentLocal, scale, screen);
          const Vec2 pivot = root ? Vec2{0.5f, 0.5f} : pivotOf(o);
          const Vec2 pivotPoint = local.min + local.size().scaled(pivot);
          const Affine mine = root ? m : m * scaleAbout(pivotPoint, o.transform().localScale());
          const Rect rect = mapped(mine, local);
          Affine myLook = look;
          if (const Button* b = o.getComponent<Button>(); b && b->isHeld()) {
            myLook = look * scaleAbout(rect.center(), {b->pressedScale, b->pressedScale});
          } else if (b && focusRingShown() && b == focused_.get()) {
            // The focused button stands up a little inside its ring: it reads apart from a
            // screen's own gold marks (the chosen controls, the next level).
            myLook = look * scaleAbout(rect.center(), {kFocusLift, kFocusLift});
          }
          out.push_back({&o, canvas, rect, myLook, scale * std::abs(mine.a), index++});
          for (GameObject* child : o.children())
            visit(*child, local, mine, myLook);
        };
    visit(canvas->gameObject(), whole, Affine{}, Affine{});
  }
  return out;
}

const UiSystem::Element* UiSystem::topHit(const std::vector<Element>& all, Vec2 point) const {
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->rect.contains(point) && catchesPointers(*it->object)) return &*it;
  }
  return nullptr;
}

GameObject* UiSystem::hitTest(Vec2 point) const {
  const std::vector<Element> all = elements();
  const Element* hit = topHit(all, point);
  return hit ? hit->object : nullptr;
}

std::optional<Rect> UiSystem::screenRectOf(const GameObject& object) const {
  return ui::rectOf(object, screenOf(runtime_));
}

GameObject* UiSystem::coveredAt(const GameObject& object, Vec2 point) const {
  GameObject* top = hitTest(point);
  if (!top || isSelfOrInside(top, object)) return nullptr;
  return top;
}

Button* UiSystem::focusedButton() const {
  return focused_.get();
}

bool UiSystem::focusRingShown() const {
  return ringShown_ && focused_ && !(input_ && input_->padDriving());
}

std::vector<UiSystem::FocusTarget> UiSystem::collectFocusTargets(const std::vector<Element>& all,
                                                                 const Screen& screen) const {
  std::vector<FocusTarget> out;
  const Rect whole{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
  for (const Element& e : all) {
    Button* b = e.object->getComponent<Button>();
    if (!b || !b->enabled() || !b->focusable || !b->interactable() || !b->isActiveAndEnabled())
      continue;
    const Vec2 centre = e.rect.center();
    if (e.rect.empty() || !whole.contains(centre)) continue;
    // What a tap at its centre would reach: a panel over it keeps the focus out.
    const Element* hit = topHit(all, centre);
    if (!hit || !isSelfOrInside(hit->object, *e.object)) continue;
    out.push_back({b, e.rect, e.object});
  }
  // A card that is a button round a button of its own (a mode's card and its PLAY): the ring goes
  // on the inner one, the button the card names.
  std::vector<FocusTarget> inner;
  for (const FocusTarget& t : out) {
    const bool holdsOther = std::any_of(out.begin(), out.end(), [&](const FocusTarget& o) {
      return o.object != t.object && isSelfOrInside(o.object, *t.object);
    });
    if (!holdsOther) inner.push_back(t);
  }
  out = std::move(inner);
  // An open panel or question lies on a backdrop over the whole screen: its own buttons are the
  // focus's world, even those a tap could reach drawn above it (a corner button of a higher
  // canvas). A backdrop with no buttons of its own (a loading screen) keeps nobody in.
  const float screenArea = whole.size().x * whole.size().y;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const Vec2 size = it->rect.size();
    if (size.x * size.y < kBackdropShare * screenArea || !catchesPointers(*it->object)) continue;
    const GameObject& backdrop = *it->object;
    const bool holdsAny = std::any_of(out.begin(), out.end(), [&](const FocusTarget& t) {
      return isSelfOrInside(t.object, backdrop);
    });
    if (!holdsAny) continue;
    std::erase_if(out, [&](const FocusTarget& t) { return !isSelfOrInside(t.object, backdrop); });
    break;
  }
  return out;
}

std::vector<Button*> UiSystem::focusTargets() const {
  const Screen screen = screenOf(runtime_);
  std::vector<Button*> out;
  for (const FocusTarget& t : collectFocusTargets(collect(screen), screen))
    out.push_back(t.button);
  return out;
}

void UiSystem::settleFocus(const std::vector<FocusTarget>& targets, const Screen& screen) {
  auto present = [&](const Button* b) {
    return b && std::any_of(targets.begin(), targets.end(),
                            [&](const FocusTarget& t) { return t.button == b; });
  };
  const bool here = present(focused_.get());
  if (here && !focusFresh_) return;
  std::erase_if(focusHistory_, [](const Ref<Button>& b) { return !b; });
  if (!here) {
    // Covered or hidden, not gone: a panel came up over it (or in place of its screen), and
    // closing the panel brings the focus back.
    if (focused_) {
      std::erase(focusHistory_, focused_);
      focusHistory_.push_back(focused_);
      if (focusHistory_.size() > kFocusHistory) focusHistory_.erase(focusHistory_.begin());
    }
    focused_ = Ref<Button>();
    for (auto it = focusHistory_.rbegin(); it != focusHistory_.rend(); ++it) {
      if (present(it->get())) {
        focused_ = *it;
        focusFresh_ = false;
        focusHistory_.erase(std::next(it).base());
        return;
      }
    }
  }
  std::vector<Rect> boxes;
  std::vector<bool> preferred;
  for (const FocusTarget& t : targets) {
    boxes.push_back(t.rect);
    preferred.push_back(t.button->focusStart);
  }
  const Vec2 centre{static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2};
  // A screen marks its main button as it starts, a frame or so after it is built: until the
  // player moves the focus, it follows the start.
  focusFresh_ = true;
  const auto start = focusStart(boxes, preferred, centre);
  focused_ = start ? Ref<Button>(*targets[*start].button) : Ref<Button>();
}

std::optional<FocusMove> UiSystem::padMove(const Input& input) {
  if (input.padPressedForUi(PadButton::DpadUp)) return FocusMove::Up;
  if (input.padPressedForUi(PadButton::DpadDown)) return FocusMove::Down;
  if (input.padPressedForUi(PadButton::DpadLeft)) return FocusMove::Left;
  if (input.padPressedForUi(PadButton::DpadRight)) return FocusMove::Right;
  const float x = input.padAxisForUi(PadAxis::LeftX);
  const float y = input.padAxisForUi(PadAxis::LeftY);
  std::optional<FocusMove> stick;
  if (std::max(std::abs(x), std::abs(y)) >= kStickPush) {
    // Pads report the stick's y downwards.
    if (std::abs(x) > std::abs(y)) {
      stick = x > 0 ? FocusMove::Right : FocusMove::Left;
    } else {
      stick = y > 0 ? FocusMove::Down : FocusMove::Up;
    }
  }
  const double now = runtime_.time().unscaledTime();
  if (stick != stickMove_) {
    stickMove_ = stick;
    stickRepeatAt_ = now + kStickFirstRepeat;
    return stick;
  }
  if (stick && now >= stickRepeatAt_) {
    stickRepeatAt_ = now + kStickRepeat;
    return stick;
  }
  return std::nullopt;
}

void UiSystem::onSceneLoading(Runtime&) {
  sceneChanged_ = true;
}

void UiSystem::onFrameEnd(Runtime&) {
  if (!input_) return;
  Input& input = *input_;
  // This frame's presses were made on the screen that has just gone.
  if (std::exchange(sceneChanged_, false)) {
    stickMove_.reset();
    return;
  }
  if (!input.padConnected()) {
    ringShown_ = false;
    stickMove_.reset();
    return;
  }
  if (input.padDriving()) {
    // Driving with the pad is using it: the ring is there when the driving stops.
    if (input.padUsed()) ringShown_ = true;
    stickMove_.reset();
    return;
  }
  const Screen screen = screenOf(runtime_);
  const std::vector<FocusTarget> targets = collectFocusTargets(collect(screen), screen);
  settleFocus(targets, screen);
  const std::optional<FocusMove> move = padMove(input);
  const bool confirm = input.padPressedForUi(PadButton::A);
  if (!ringShown_) {
    // The first press only shows where the focus is.
    if (!input.padUsed()) return;
    ringShown_ = true;
    if (confirm) input.consumePad(PadButton::A);
    return;
  }
  Button* focused = focused_.get();
  if (!focused) return;
  if (move) {
    std::vector<Rect> boxes;
    size_t from = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
      if (targets[i].button == focused) from = i;
      boxes.push_back(targets[i].rect);
    }
    if (const auto next = focusNeighbour(boxes, from, *move))
      focused_ = Ref<Button>(*targets[*next].button);
    focusFresh_ = false;
  }
  if (confirm) {
    focusFresh_ = false;
    input.consumePad(PadButton::A);
    if (Button* b = focused_.get()) b->click();
  }
}

bool UiSystem::pointerDown(const PointerEvent& event) {
  // A touch puts the pad down: its ring goes until the pad is used again.
  ringShown_ = false;
  const std::vector<Element> all = elements();
  const Element* hit = topHit(all, event.position);
  if (!hit) return false;
  Capture capture{event.id, nullptr, nullptr, nullptr, {}};
  RichText* rich = hit->object->getComponent<RichText>();
  if (rich && rich->enabled()) {
    if (auto link = rich->linkAt(event.position, hit->rect, hit->scale, textMetricsOf(runtime_))) {
      capture.rich = rich;
      capture.link = std::move(*link);
    }
  }
  // The nearest button or drag area at or above the hit takes the pointer.
  for (GameObject* o = hit->object; o && !capture.rich; o = o->parent()) {
    if (Button* button = o->getComponent<Button>(); button && button->enabled()) {
      if (button->interactable() && button->isActiveAndEnabled()) {
        button->holdPointer(event.id);
        capture.button = button;
      }
      break;
    }
    if (DragArea* area = o->getComponent<DragArea>(); area && area->enabled()) {
      if (area->press(event)) capture.drag = area;
      break;
    }
  }
  captures_.push_back(std::move(capture));
  return true;
}

void UiSystem::pointerMove(const PointerEvent& event) {
  // A held button stays held wherever its pointer goes; the release decides the click.
  for (const Capture& c : captures_) {
    if (c.pointer != event.id) continue;
    if (DragArea* area = c.drag.get()) area->drag(event);
    return;
  }
}

void UiSystem::pointerUp(const PointerEvent& event) {
  auto it = std::find_if(captures_.begin(), captures_.end(),
                         [&](const Capture& c) { return c.pointer == event.id; });
  if (it == captures_.end()) return;
  const Capture capture = std::move(*it);
  captures_.erase(it);
  const bool released = event.phase == PointerPhase::Up;
  if (DragArea* area = capture.drag.get()) area->release(event);
  Button* button = capture.button.get();
  // A capture holds one of a button or a link, so one look at what is under the pointer serves.
  const bool clicks = button && button->releasePointer(event.id) && released;
  RichText* rich = capture.rich.get();
  const bool follows = rich && released && rich->isActiveAndEnabled();
  if (!clicks && !follows) return;
  const std::vector<Element> all = elements();
  const Element* hit = topHit(all, event.position);
  if (!hit) return;
  if (clicks && isSelfOrInside(hit->object, button->gameObject())) button->click();
  if (follows && hit->object == &rich->gameObject()) {
    auto link = rich->linkAt(event.position, hit->rect, hit->scale, textMetricsOf(runtime_));
    if (link && *link == capture.link) rich->onLinkClick.invoke(capture.link);
  }
}

void UiSystem::drawFocusRing(DrawList& list, const std::vector<Element>& all) {
  const Button* focused = focused_.get();
  if (!focusRingShown() || !focused) return;
  const GameObject* target = &focused->gameObject();
  auto it =
      std::find_if(all.begin(), all.end(), [&](const Element& e) { return e.object == target; });
  if (it == all.end()) return;
  const Element& e = *it;
  const float scale = e.scale * std::abs(e.look.a);
  const Rect box = mapped(e.look, e.rect);
  float corner = 0;
  if (const Image* image = target->getComponent<Image>()) corner = image->cornerRadius * scale;
  // Above everything of its canvas, under whatever canvas is on top of it.
  const int64_t key = drawKey(
      e.canvas->layer(),
      static_cast<int64_t>(std::clamp(e.canvas->sortOrder, -9999, 9999)) * 100'000 + 99'999);
  auto band = [&](float out, float width, Color color) {
    const float grow = out * scale;
    Shape s;
    s.points =
        ui::roundedBox({box.min - Vec2{grow, grow}, box.max + Vec2{grow, grow}}, corner + grow);
    s.filled = false;
    s.outline = color;
    s.outlineWidth = width * scale;
    list.addShape(frameShapes_.emplace_back(std::move(s)), Affine{}, key, Color{});
  };
  band(kRingGap + kRingWidth + kRingRimWidth / 2, kRingRimWidth, kRingRim);
  band(kRingGap + kRingWidth / 2, kRingWidth, kRingGold);
  band(kRingGap - kRingRimWidth / 2, kRingRimWidth, kRingRim);
}

void UiSystem::draw(DrawList& list, const Screen& screen) {
  frameShapes_.clear();
  framePictures_.clear();
  const TextMetrics& metrics = textMetricsOf(runtime_);
  const std::vector<Element> all = collect(screen);
  drawFocusRing(list, all);
  for (const Element& e : all) {
    const int64_t order =
        static_cast<int64_t>(std::clamp(e.canvas->sortOrder, -9999, 9999)) * 100'000 +
        std::min(e.index, 99'999);
    const int64_t key = drawKey(e.canvas->layer(), order);
    for (const Image* image : e.object->getComponents<Image>())
      if (image->enabled()) drawImage(list, e, *image, key);
    for (const Text* text : e.object->getComponents<Text>()) {
      if (!text->enabled() || text->text.empty()) continue;
      list.addText(text->fittedDraw(mapped(e.look, e.rect), e.scale * std::abs(e.look.a), metrics),
                   key);
    }
  }
}

void UiSystem::drawImage(DrawList& list, const Element& e, const Image& image, int64_t key) {
  const float amount = image.fillAmount();
  if (amount <= 0) return;
  const Rect box = mapped(e.look, e.rect);
  const float scale = e.scale * std::abs(e.look.a);
  Color color = image.color;
  if (const Button* b = e.object->getComponent<Button>(); b && b->isHeld())
    color = color.shaded(b->pressedShade);
  const std::vector<ui::Polygon> regions =
      amount < 1
          ? ui::fillRegions(box, image.fillMethod, image.fillOrigin, image.fillClockwise, amount)
          : std::vector<ui::Polygon>{};

  // Adds `shape` (already in screen pixels) cut to the fill regions, moved by `offset`.
  auto addClipped = [&](const Shape& shape, Vec2 offset, Color tint) {
    if (regions.empty()) {
      list.addShape(frameShapes_.emplace_back(shape), Affine{}, key, tint);
      return;
    }
    for (ui::Polygon region : regions) {
      for (Vec2& p : region)
        p += offset;
      if (shape.closed) {
        Shape piece = shape;
        piece.points = ui::clipToConvex(shape.points, region);
        if (!piece.points.empty()) list.addShape(frameShapes_.emplace_back(piece), {}, key, tint);
      } else {
        for (ui::Polygon& run : ui::clipLineToConvex(shape.points, region)) {
          Shape piece = shape;
          piece.points = std::move(run);
          list.addShape(frameShapes_.emplace_back(piece), {}, key, tint);
        }
      }
    }
  };

  if (image.picture) {
    const Rect pb = image.picture->bounds();
    if (pb.empty()) return;
    const Vec2 ps = pb.size();
    Vec2 s{ps.x > 0 ? box.size().x / ps.x : 1, ps.y > 0 ? box.size().y / ps.y : 1};
    if (image.preserveAspect) s.x = s.y = std::min(s.x, s.y);
    const Vec2 c = pb.center();
    const Affine fit{s.x, 0, 0, s.y, box.center().x - s.x * c.x, box.center().y - s.y * c.y};
    if (regions.empty()) {
      framePictures_.push_back(image.picture);
      list.addDrawing(*image.picture, fit, key, color);
      return;
    }
    for (Shape shape : image.picture->shapes) {
      for (Vec2& p : shape.points)
        p = fit.apply(p);
      shape.outlineWidth *= fit.meanScale();
      addClipped(shape, {}, color);
    }
    return;
  }

  if (color.a == 0) return;  // an invisible blocker
  const float radius = image.cornerRadius * scale;
  if (image.shadow) {
    const Vec2 offset = kShadowOffset * scale;
    for (int i = kShadowLayers; i >= 1; --i) {
      const float grow = kShadowSpread * scale * static_cast<float>(i) / kShadowLayers;
      const Rect r{box.min + offset - Vec2{grow, grow}, box.max + offset + Vec2{grow, grow}};
      Shape s;
      // Under an opaque panel only the rim of each layer shows.
      s.points = color.a == 255 ? ui::shadowInView(r, radius + grow, box, radius)
                                : ui::roundedBox(r, radius + grow);
      s.fill = kShadowColor;
      addClipped(s, offset, Color{});
    }
  }
  Shape panel;
  panel.points = ui::roundedBox(box, radius);
  panel.fill = color;
  addClipped(panel, {}, Color{});
}

}  // namespace hy
