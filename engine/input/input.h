// The player's input for one frame: pointers (touches and the mouse), keys and the device back
// key. The window feeds it from the platform's events; tests and scripts feed it directly.
//
// Pointers: a touch is a pointer with its own id, several at once; the mouse is one more
// (kMousePointer). A pointer that goes down is offered to the pointer handlers, highest priority
// first (the UI, ad overlays included, then world dragging); the first that accepts it captures it
// and gets its moves and its release, wherever they happen, so one thumb can steer while the other
// holds the gas.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime_system.h"

namespace hy {

constexpr int kMousePointer = -1;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  int id = kMousePointer;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;  ///< screen pixels, origin at the bottom left
};

/// The keys the game reads. Escape is the device back key on desktop.
enum class Key : uint8_t {
  Left,
  Right,
  Up,
  Down,
  A,
  D,
  W,
  S,
  Space,
  H,
  Enter,
  Escape,
  Count,
};

/// Something that can capture pointers: the UI (whose overlay canvases hold the ads), world
/// dragging.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Higher first: the UI 100, world dragging 0.
  virtual int pointerPriority() const = 0;
  /// A pointer went down: return true to capture it.
  virtual bool pointerDown(const PointerEvent& event) = 0;
  /// A captured pointer moved.
  virtual void pointerMove(const PointerEvent& event) = 0;
  /// A captured pointer was released (Up) or lost (Cancel).
  virtual void pointerUp(const PointerEvent& event) = 0;
};

/// The input service. Add it as a runtime system (it dispatches fed events at the start of the
/// frame) and provide it as a service so components can read keys.
class Input final : public RuntimeSystem {
 public:
  // ---- Feeding (the window, tests, the script driver) ----------------------------------------
  void feedPointer(const PointerEvent& event);
  void feedKey(Key key, bool down);
  /// The device back key (Android back, Escape on desktop) was pressed once.
  void feedBack();

  // ---- Reading (components, during the frame) ------------------------------------------------
  // While the keys are held by an overlay (setKeysHeldByOverlay), these read as up for the game.
  bool keyHeld(Key key) const { return !keysHeld_ && held_[static_cast<size_t>(key)]; }
  /// Went down this frame.
  bool keyPressed(Key key) const { return !keysHeld_ && pressed_[static_cast<size_t>(key)]; }
  bool keyReleased(Key key) const { return !keysHeld_ && released_[static_cast<size_t>(key)]; }
  /// The back key was pressed this frame.
  bool backPressed() const { return !keysHeld_ && back_; }
  /// A full-screen overlay (an ad) takes the keys and the back key from the game beneath while
  /// it is up, and reads the back key itself with overlayBackPressed.
  void setKeysHeldByOverlay(bool held) { keysHeld_ = held; }
  bool keysHeldByOverlay() const { return keysHeld_; }
  bool overlayBackPressed() const { return keysHeld_ && back_; }
  /// Where each pointer that is down is, by id.
  struct Pointer {
    int id;
    Vec2 position;
  };
  const std::vector<Pointer>& pointersDown() const { return down_; }

  // ---- Handlers -------------------------------------------------------------------------------
  /// Not owned; remove before it dies. Removing a handler cancels the pointers it holds.
  void addPointerHandler(PointerHandler& handler);
  void removePointerHandler(PointerHandler& handler);
  /// Releases every pointer (focus lost, app paused): captured ones get Cancel.
  void cancelAllPointers();

  void onInput(Runtime& runtime) override;
  /// Going to the background cancels the pointers: their releases may never come.
  void onApplicationPause(Runtime& runtime, bool paused) override;

 private:
  struct Capture {
    int id;
    PointerHandler* handler;
  };
  void dispatch(const PointerEvent& event);
  /// Where pointer `id` was last seen; the origin when it is not down.
  Vec2 lastPosition(int id) const;

  std::vector<PointerEvent> pending_;
  std::vector<std::pair<Key, bool>> pendingKeys_;
  int pendingBack_ = 0;
  std::vector<PointerHandler*> handlers_;
  std::vector<Capture> captures_;
  std::vector<Pointer> down_;
  std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};
  std::array<bool, static_cast<size_t>(Key::Count)> released_{};
  bool back_ = false;
  bool keysHeld_ = false;
};

}  // namespace hy
