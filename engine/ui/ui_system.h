// Runs the screen-space UI: routes pointers to the topmost UI element under them and draws every
// canvas. Make one per runtime, given the Input (or after it is provided as a service); it adds
// itself as a system, a pointer handler (priority 100) and the UiSystem service, and removes itself
// when it dies.
//
// Pointers. A pointer that goes down on a UI element that catches pointers (an Image or a text
// with raycastTarget, a Button or a DragArea) is captured by the UI and never reaches what is under
// it:
// - on a rich-text link it is held by that link; released on the same link, the link fires;
// - inside a button (the element or one of its parents) that is interactable it holds the
//   button until it lifts; released over that button (nothing else on top), the button clicks;
// - inside a drag area (the nearest of the two wins) it holds the area, which hears its moves;
// - anywhere else it is swallowed: an open panel blocks the game and the UI under it.
// A pointer that misses every element is left for world dragging. Each pointer is separate, so
// two thumbs hold two buttons at once.
//
// Order. Canvases stack by overlay flag, then sortOrder, then hierarchy order; within a canvas
// later objects (in hierarchy order) draw on top and are hit first.
//
// Focus (game controllers). The pad's focus rests on one of the buttons a tap could reach now:
// interactable, focusable, with its centre on the screen and nothing over it there; and while a
// panel or question is open (a pointer-catching backdrop over the whole screen, with buttons in
// it), only the buttons inside the topmost such backdrop. So an open panel keeps the focus
// inside itself with no code of its own. The d-pad, or the left stick (repeating while held), moves
// it to the nearest such button that way; A clicks it as a tap would (its listeners, its click
// sound). It starts on the screen's main button (Button::focusStart, else the biggest), and when a
// panel closes it goes back to where it was before. The ring (a gold outline) shows from the first
// pad press, which only shows it, and hides at the next touch; while something drives with the pad
// (Input::padDriving) the focus stands aside.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_db.h"
#include "engine/core/runtime_system.h"
#include "engine/input/input.h"
#include "engine/render/affine.h"
#include "engine/render/draw_source.h"
#include "engine/ui/focus_navigation.h"

namespace hy {

class Button;
class Canvas;
class DragArea;
class GameObject;
class Image;
class RichText;

class UiSystem final : public RuntimeSystem, public PointerHandler, public DrawSource {
 public:
  static constexpr int kPointerPriority = 100;

  /// Registers with `input`, or the runtime's Input service when null (none: no pointers).
  explicit UiSystem(Runtime& runtime, Input* input = nullptr);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// One laid-out UI object of an active canvas.
  struct Element {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    Rect rect;        ///< on the screen, pixels (what pointers hit)
    Affine look;      ///< the pressed look on top of rect, for drawing
    float scale = 1;  ///< screen pixels per reference pixel here
    int index = 0;    ///< position in its canvas's draw order
  };
  /// Every element of the active canvases in draw order (bottom first), at the runtime's screen.
  std::vector<Element> elements() const;

  /// The topmost element that catches pointers at `point` (pixels), or null.
  GameObject* hitTest(Vec2 point) const;
  /// The object's rect on the screen; nothing when it is not under a canvas.
  std::optional<Rect> screenRectOf(const GameObject& object) const;
  /// What covers `object` at `point`: the topmost element that catches pointers there when it
  /// is neither `object` nor inside it; null when `object` would get a tap there.
  GameObject* coveredAt(const GameObject& object, Vec2 point) const;
  /// Canvases tell the system when they are enabled (those enabled before it was made are found
  /// when it is made).
  void track(Canvas& canvas);
  /// Pointers held by the UI now.
  size_t capturedPointers() const { return captures_.size(); }

  // ---- Focus ----------------------------------------------------------------------------------
  /// Where the pad's focus is (null when no button can take it, or nothing has needed it yet).
  Button* focusedButton() const;
  /// The ring is drawn round the focused button.
  bool focusRingShown() const;
  /// The buttons the focus can go to now, in draw order.
  std::vector<Button*> focusTargets() const;
  /// Reads the pad: shows the ring, moves the focus and presses the focused button. At the
  /// frame's end, so that the input has read the pads whatever the order of the systems, and
  /// what the frame's components did with them (the driving controls' claim) is known.
  void onFrameEnd(Runtime& runtime) override;
  void onSceneLoading(Runtime& runtime) override;

  // PointerHandler
  int pointerPriority() const override { return kPointerPriority; }
  bool pointerDown(const PointerEvent& event) override;
  void pointerMove(const PointerEvent& event) override;
  void pointerUp(const PointerEvent& event) override;

  // DrawSource
  void draw(DrawList& list, const Screen& screen) override;

 private:
  struct Capture {
    int pointer;
    Ref<Button> button;
    Ref<DragArea> drag;
    Ref<RichText> rich;
    std::string link;
  };
  struct FocusTarget {
    Button* button;
    Rect rect;
    const GameObject* object;
  };
  std::vector<FocusTarget> collectFocusTargets(const std::vector<Element>& all,
                                               const Screen& screen) const;
  /// Keeps the focus on a button that can take it: where it was before a panel covered it, else
  /// the start of what is up now.
  void settleFocus(const std::vector<FocusTarget>& targets, const Screen& screen);
  /// The move the d-pad or the stick asks for this frame, if any.
  std::optional<FocusMove> padMove(const Input& input);
  void drawFocusRing(DrawList& list, const std::vector<Element>& all);
  std::vector<Element> collect(const Screen& screen) const;
  const Element* topHit(const std::vector<Element>& all, Vec2 point) const;
  void drawImage(DrawList& list, const Element& e, const Image& image, int64_t key);

  /// The live canvases in draw order (bottom first).
  std::vector<const Canvas*> liveCanvases() const;

  Runtime& runtime_;
  Input* input_;
  mutable std::vector<Ref<Canvas>> canvases_;
  std::vector<Capture> captures_;
  Ref<Button> focused_;
  /// The buttons the focus left for a panel that covered them, the latest last.
  std::vector<Ref<Button>> focusHistory_;
  bool ringShown_ = false;
  /// The focus is where the screen's start put it, not yet moved by the player.
  bool focusFresh_ = false;
  bool sceneChanged_ = false;
  std::optional<FocusMove> stickMove_;
  double stickRepeatAt_ = 0;
  // Shapes made for this frame's draw list, which points at them until the frame is drawn.
  std::deque<Shape> frameShapes_;
  std::vector<std::shared_ptr<const Drawing>> framePictures_;
};

}  // namespace hy
