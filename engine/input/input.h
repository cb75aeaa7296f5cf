// The player's input for one frame: pointers (touches and the mouse), keys and the device back
// key. The window feeds it from the platform's events; tests and scripts feed it directly.
//
// Pointers: a touch is a pointer with its own id, several at once; the mouse is one more
// (kMousePointer). A pointer that goes down is offered to the pointer handlers, highest priority
// first (the UI, ad overlays included, then world dragging); the first that accepts it captures it
// and gets its moves and its release, wherever they happen, so one thumb can steer while the other
// holds the gas.
//
// Used once. A back press, a key or a pointer that closes something (an ad, a panel, a question)
// can be consumed: from then on it reads as up, for everything beneath, until it is released and
// pressed again, so the screen under a closed panel never reacts to the same press, not in that
// frame nor while the key stays held. Back handlers (ads over panels over screens) are offered the
// back key first, at the start of the frame, before any component reads it; one that takes it
// consumes it.
//
// Game controllers: the platform layer feeds the pads' state (GamepadState) each frame; B is the
// back key (the same path as the device's, back handlers first), the rest is read by the driving
// controls and the UI's focus. The game asks for rumble here, and the platform plays it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime_system.h"
#include "engine/input/gamepad.h"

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

class Input;

/// Something on top that the back key closes: an ad, an open panel, a question.
class BackHandler {
 public:
  BackHandler() = default;
  BackHandler(const BackHandler&) = delete;
  BackHandler& operator=(const BackHandler&) = delete;
  /// Leaves the input it was added to.
  virtual ~BackHandler();
  /// Higher first: ads 1000, a question asked over a screen 200, a screen's panels 100.
  virtual int backPriority() const = 0;
  /// The back key was pressed: return true to take it (closing something, or holding it while
  /// something must stay). A taken back press is consumed.
  virtual bool takeBack() = 0;

 protected:
  /// Stops being offered the back key (safe when never added, or when the input is gone).
  void leaveInput();

 private:
  friend class Input;
  Input* input_ = nullptr;
};

/// The input service. Add it as a runtime system (it dispatches fed events at the start of the
/// frame) and provide it as a service so components can read keys.
class Input final : public RuntimeSystem {
 public:
  Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input() override;

  // ---- Feeding (the window, tests, the script driver) ----------------------------------------
  void feedPointer(const PointerEvent& event);
  void feedKey(Key key, bool down);
  /// The device back key (Android back, Escape on desktop) was pressed once.
  void feedBack();
  /// The pads as they are now (the platform feeds them each frame; tests whenever they change).
  void feedPad(const GamepadState& state) { pendingPad_ = state; }

  // ---- Reading (components, during the frame) ------------------------------------------------
  // While the keys are held by an overlay (setKeysHeldByOverlay), these read as up for the game;
  // a consumed key reads as up until it is released (and its release is not seen either).
  bool keyHeld(Key key) const { return !keysHeld_ && live(key) && held_[index(key)]; }
  /// Went down this frame.
  bool keyPressed(Key key) const { return !keysHeld_ && live(key) && pressed_[index(key)]; }
  bool keyReleased(Key key) const { return !keysHeld_ && released_[index(key)]; }
  /// The back key was pressed this frame (and nobody consumed the press).
  bool backPressed() const { return !keysHeld_ && back_; }

  // Pads read like keys: up while held by an overlay, and a consumed button up until released.
  bool padConnected() const { return pad_.connected > 0; }
  bool padCanRumble() const { return pad_.connected > 0 && pad_.canRumble; }
  bool padHeld(PadButton b) const { return !keysHeld_ && padLive(b) && pad_.held(b); }
  bool padPressed(PadButton b) const { return !keysHeld_ && padLive(b) && padPressed_[pindex(b)]; }
  /// The UI hears the pads under an overlay too: the overlay is UI.
  bool padPressedForUi(PadButton b) const { return padLive(b) && padPressed_[pindex(b)]; }
  /// With the dead zone cut out (kStickDeadZone, kTriggerDeadZone); 0 while held by an overlay.
  float padAxis(PadAxis a) const;
  /// Raw sticks for the UI's focus, with the dead zone cut out, overlay or not.
  float padAxisForUi(PadAxis a) const;
  /// A pad button went down, or a stick or trigger left its rest, this frame: the player has
  /// picked the pad up (the UI shows its focus ring).
  bool padUsed() const { return padUsed_; }
  /// `b` reads as up until it is released and pressed again.
  void consumePad(PadButton b);

  /// While something drives with the pads (a level's driving controls are shown), the d-pad and
  /// the stick steer and A hooks: the UI's focus stands aside. The driver says so in each frame's
  /// update; the mark lasts to the start of the next frame, so nothing is left to undo when the
  /// driver goes.
  void markPadDriving() { padDriving_ = true; }
  bool padDriving() const { return padDriving_; }

  /// Asks the pads for a pulse of rumble (a hit, a failure); a later ask in the same frame wins
  /// where it is stronger. Nothing happens where no pad can rumble.
  void rumble(const RumblePulse& pulse);
  /// The pulse asked for since the last take, for the platform to play.
  std::optional<RumblePulse> takeRumble() { return std::exchange(rumble_, std::nullopt); }
  /// Pulses asked for in this input's life (a pad that cannot rumble is not asked).
  int rumblesAsked() const { return rumblesAsked_; }

  // ---- Using once -----------------------------------------------------------------------------
  /// The back press of this frame is used: backPressed() reads false for the rest of the frame,
  /// and Escape (the back key on desktop), if down, reads as up until it is released.
  void consumeBack();
  /// `key` reads as up (held, pressed) until it is released and pressed again.
  void consumeKey(Key key);
  bool keyConsumed(Key key) const { return consumed_[index(key)]; }
  /// Pointer `id`, if down, is taken from whatever holds it (which gets a Cancel) and reads as
  /// up: its moves and its release reach no handler and it is not in pointersDown().
  void consumePointer(int id);

  /// A full-screen overlay (an ad) takes the keys and the back key from the game beneath while
  /// it is up; it hears the back key as a back handler.
  void setKeysHeldByOverlay(bool held) { keysHeld_ = held; }
  bool keysHeldByOverlay() const { return keysHeld_; }
  /// Where each pointer that is down is, by id.
  struct Pointer {
    int id;
    Vec2 position;
  };
  const std::vector<Pointer>& pointersDown() const { return down_; }

  // ---- Handlers -------------------------------------------------------------------------------
  /// Not owned; a handler leaves by itself when it dies. Handlers of equal priority are offered
  /// the key in the order they were added.
  void addBackHandler(BackHandler& handler);
  void removeBackHandler(BackHandler& handler);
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
  static size_t index(Key key) { return static_cast<size_t>(key); }
  static size_t pindex(PadButton b) { return static_cast<size_t>(b); }
  bool live(Key key) const { return !consumed_[index(key)]; }
  bool padLive(PadButton b) const { return !padConsumed_[pindex(b)]; }
  /// Takes the pads' fed state: presses, releases, the used-up buttons, B as the back key.
  void takePad();
  void dispatch(const PointerEvent& event);
  /// Offers this frame's back press to the back handlers, highest first.
  void offerBack();
  /// Where pointer `id` was last seen; the origin when it is not down.
  Vec2 lastPosition(int id) const;

  std::vector<PointerEvent> pending_;
  std::vector<std::pair<Key, bool>> pendingKeys_;
  int pendingBack_ = 0;
  std::vector<PointerHandler*> handlers_;
  std::vector<BackHandler*> backHandlers_;
  std::vector<int> consumedPointers_;
  std::vector<Capture> captures_;
  std::vector<Pointer> down_;
  std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};
  std::array<bool, static_cast<size_t>(Key::Count)> released_{};
  std::array<bool, static_cast<size_t>(Key::Count)> consumed_{};
  bool back_ = false;
  bool keysHeld_ = false;

  std::optional<GamepadState> pendingPad_;
  GamepadState pad_;
  std::array<bool, static_cast<size_t>(PadButton::Count)> padPressed_{};
  std::array<bool, static_cast<size_t>(PadButton::Count)> padConsumed_{};
  bool padUsed_ = false;
  bool padDriving_ = false;
  std::optional<RumblePulse> rumble_;
  int rumblesAsked_ = 0;
};

}  // namespace hy
