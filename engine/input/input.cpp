// Input: the frame's keys and the routing of pointers to the handler that captured them.
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hy {

// Feed calls only queue keys, back presses and pointer events and keep the newest pad state;
// onInput drains them once a frame. Keys go first, then the pads, where B raises the same back
// flag, then the back handlers, and pointers last, so a handler that uses up a press works on
// current key and button states. A pointer is tracked in down_, its owner in captures_, and its id
// in consumedPointers_ once used up. The link between a back handler and its input is cleared from
// both ends, so either may be destroyed first.
BackHandler::~BackHandler() {
  leaveInput();
}

void BackHandler::leaveInput() {
  if (input_) input_->removeBackHandler(*this);
}

Input::~Input() {
  for (BackHandler* h : backHandlers_)
    h->input_ = nullptr;
}

void Input::feedPointer(const PointerEvent& event) {
  pending_.push_back(event);
}

void Input::feedKey(Key key, bool down) {
  // Count is no key: queued, it would make onInput index one past the end of the key arrays.
  if (key == Key::Count) return;
  pendingKeys_.emplace_back(key, down);
}

void Input::feedBack() {
  ++pendingBack_;
}

void Input::addBackHandler(BackHandler& handler) {
  // A handler sits in one input at a time: adding it again here keeps its place, and adding it
  // while it is in another input takes it off that list first.
  if (handler.input_ == this) return;
  if (handler.input_) handler.input_->removeBackHandler(handler);
  handler.input_ = this;
  // After those of the same priority: the first added is offered the key first.
  auto at = std::find_if(backHandlers_.begin(), backHandlers_.end(), [&](BackHandler* h) {
    // Strictly lower, so equals are passed over: with 200, 100, 100 in the list, a new 100 goes
    // last and a new 150 goes before the first 100.
    return h->backPriority() < handler.backPriority();
  });
  backHandlers_.insert(at, &handler);
}

void Input::removeBackHandler(BackHandler& handler) {
  if (handler.input_ != this) return;
  handler.input_ = nullptr;
  std::erase(backHandlers_, &handler);
}

void Input::consumeBack() {
  back_ = false;
  // Marked only while down: a release clears the mark, so marking an idle Escape would swallow its
  // next press.
  if (held_[index(Key::Escape)]) consumed_[index(Key::Escape)] = true;
  consumePad(PadButton::B);
}

void Input::consumePad(PadButton b) {
  if (b == PadButton::Count) return;
  if (pad_.held(b)) padConsumed_[pindex(b)] = true;
}

namespace {

bool isTrigger(PadAxis a) {
  return a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
}

float deadZoned(const GamepadState& pad, PadAxis a) {
  if (a == PadAxis::Count || pad.connected == 0) return 0;
  return withDeadZone(pad.axis(a), isTrigger(a) ? kTriggerDeadZone : kStickDeadZone);
}

}  // namespace

float withDeadZone(float raw, float zone) {
  const float size = std::abs(raw);
  if (!(size > zone)) return 0;  // NaN from a broken driver reads as rest too
  // With zone 0.2 a raw 0.6 gives 0.4 / 0.8 = 0.5; the cap keeps a raw value beyond 1 at 1.
  const float stretched = std::min(1.0f, (size - zone) / (1 - zone));
  return raw < 0 ? -stretched : stretched;
}

float Input::padAxis(PadAxis a) const {
  return keysHeld_ ? 0 : deadZoned(pad_, a);
}

float Input::padAxisForUi(PadAxis a) const {
  return deadZoned(pad_, a);
}

void Input::rumble(const RumblePulse& pulse) {
  if (!padCanRumble()) return;
  ++rumblesAsked_;
  // Strength is the sum of both motors, and a tie keeps the earlier pulse: after 0.5 + 0.2, an ask
  // of 0.6 + 0 is dropped, though its low motor is stronger.
  if (!rumble_ || pulse.low + pulse.high > rumble_->low + rumble_->high) rumble_ = pulse;
}

void Input::takePad() {
  padPressed_.fill(false);
  padUsed_ = false;
  padDriving_ = false;
  // With nothing fed since the last frame, pad_ stays as it was: held buttons remain held, while
  // the one-frame marks above are already cleared.
  if (!pendingPad_) return;
  GamepadState next = *std::exchange(pendingPad_, std::nullopt);
  // Unplugging the last pad counts as releasing everything, which also lifts the consumed marks in
  // the loop below.
  if (next.connected == 0) next = {};
  for (size_t i = 0; i < padPressed_.size(); ++i) {
    const bool was = pad_.buttons[i];
    const bool is = next.buttons[i];
    if (is && !was) padPressed_[i] = padUsed_ = true;
    if (!is) padConsumed_[i] = false;
  }
  for (size_t i = 0; i < next.axes.size(); ++i) {
    const auto a = static_cast<PadAxis>(i);
    // Only leaving the rest counts: a stick kept tilted marks the pad as used in the first frame,
    // not in those after it. Both sides use the dead zone, so drift inside it does not count.
    if (deadZoned(pad_, a) == 0 && deadZoned(next, a) != 0) padUsed_ = true;
  }
  pad_ = next;
  // B is the back key: its press goes the device back key's way.
  if (padPressed_[pindex(PadButton::B)]) back_ = true;
}

void Input::consumeKey(Key key) {
  if (key == Key::Count) return;
  if (held_[index(key)]) consumed_[index(key)] = true;
}

void Input::consumePointer(int id) {
  auto downIt =
      std::find_if(down_.begin(), down_.end(), [&](const Pointer& p) { return p.id == id; });
  if (downIt == down_.end()) return;
  const Vec2 at = downIt->position;
  down_.erase(downIt);
  // The id is marked and the capture dropped before the handler hears the Cancel, so a call back
  // into this input from pointerUp finds the pointer already gone.
  consumedPointers_.push_back(id);
  auto capIt = std::find_if(captures_.begin(), captures_.end(),
                            [&](const Capture& c) { return c.id == id; });
  if (capIt == captures_.end()) return;
  PointerHandler* h = capIt->handler;
  captures_.erase(capIt);
  h->pointerUp({id, PointerPhase::Cancel, at});
}

void Input::offerBack() {
  if (!back_) return;
  // Handlers may come and go while one takes the key (a panel closing): walk a copy.
  const std::vector<BackHandler*> handlers = backHandlers_;
  for (BackHandler* h : handlers) {
    // An earlier handler in the copy may have removed or destroyed this one, so its address is
    // looked up in the live list before anything is called on it.
    if (std::find(backHandlers_.begin(), backHandlers_.end(), h) == backHandlers_.end()) continue;
    if (h->takeBack()) {
      consumeBack();
      return;
    }
  }
}

void Input::addPointerHandler(PointerHandler& handler) {
  if (std::find(handlers_.begin(), handlers_.end(), &handler) != handlers_.end()) return;
  handlers_.push_back(&handler);
  std::stable_sort(handlers_.begin(), handlers_.end(), [](PointerHandler* a, PointerHandler* b) {
    return a->pointerPriority() > b->pointerPriority();
  });
}

void Input::removePointerHandler(PointerHandler& handler) {
  std::vector<Capture> lost;
  // Captures and the handler's registration both go before any Cancel is sent, so what pointerUp
  // does cannot change a list being walked here.
  std::erase_if(captures_, [&](const Capture& c) {
    if (c.handler != &handler) return false;
    lost.push_back(c);
    return true;
  });
  std::erase(handlers_, &handler);
  for (const Capture& c : lost)
    handler.pointerUp({c.id, PointerPhase::Cancel, lastPosition(c.id)});
}

void Input::cancelAllPointers() {
  // Captures are swapped out first, so nothing holds a pointer while the Cancels go out; down_ is
  // cleared only afterwards because lastPosition still reads it.
  const std::vector<Capture> captures = std::exchange(captures_, {});
  for (const Capture& c : captures)
    c.handler->pointerUp({c.id, PointerPhase::Cancel, lastPosition(c.id)});
  down_.clear();
  consumedPointers_.clear();
  pending_.clear();
}

Vec2 Input::lastPosition(int id) const {
  auto it = std::find_if(down_.begin(), down_.end(), [&](const Pointer& p) { return p.id == id; });
  return it != down_.end() ? it->position : Vec2{};
}

void Input::onApplicationPause(Runtime&, bool paused) {
  if (paused) cancelAllPointers();
}

void Input::onInput(Runtime&) {
  pressed_.fill(false);
  released_.fill(false);
  // Events are applied in the order fed, so a down and up within one frame set both pressed_ and
  // released_ and leave the key up: a quick tap is not lost.
  for (auto [key, down] : std::exchange(pendingKeys_, {})) {
    const auto k = static_cast<size_t>(key);
    if (down && !held_[k]) pressed_[k] = true;
    // A consumed key's release ends its use; nobody hears it.
    if (!down && held_[k] && !consumed_[k]) released_[k] = true;
    if (!down) consumed_[k] = false;
    held_[k] = down;
  }
  back_ = std::exchange(pendingBack_, 0) > 0;
  // Stays between its neighbours: the assignment above would wipe out the back_ that B sets, and
  // offerBack must see B's press in the same frame.
  takePad();
  offerBack();
  for (const PointerEvent& e : std::exchange(pending_, {}))
    dispatch(e);
}

void Input::dispatch(const PointerEvent& event) {
  if (auto used = std::find(consumedPointers_.begin(), consumedPointers_.end(), event.id);
      used != consumedPointers_.end()) {
    // A consumed pointer is up for everyone; its release frees the id.
    if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel)
      consumedPointers_.erase(used);
    return;
  }
  auto downIt =
      std::find_if(down_.begin(), down_.end(), [&](const Pointer& p) { return p.id == event.id; });
  auto capIt = std::find_if(captures_.begin(), captures_.end(),
                            [&](const Capture& c) { return c.id == event.id; });
  switch (event.phase) {
    case PointerPhase::Down: {
      if (downIt != down_.end()) return;  // a repeated down of a held pointer: ignore
      down_.push_back({event.id, event.position});
      // Handlers may remove themselves while handling: walk a copy.
      const std::vector<PointerHandler*> handlers = handlers_;
      for (PointerHandler* h : handlers) {
        // As with back handlers, one that left during this walk is skipped without being touched.
        if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) continue;
        if (h->pointerDown(event)) {
          // A handler that removed itself, or cancelled every pointer, while accepting must not
          // be left holding this one.
          const bool registered =
              std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end();
          const bool stillDown = std::any_of(down_.begin(), down_.end(),
                                             [&](const Pointer& p) { return p.id == event.id; });
          if (registered && stillDown) captures_.push_back({event.id, h});
          break;
        }
      }
      return;
    }
    case PointerPhase::Move:
      if (downIt == down_.end()) return;
      downIt->position = event.position;
      if (capIt != captures_.end()) capIt->handler->pointerMove(event);
      return;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (downIt == down_.end()) return;
      down_.erase(downIt);
      if (capIt != captures_.end()) {
        // The handler is copied out because erasing invalidates capIt, and the capture goes first
        // so that a handler removing itself in pointerUp gets no second Cancel.
        PointerHandler* h = capIt->handler;
        captures_.erase(capIt);
        h->pointerUp(event);
      }
      return;
  }
}

}  // namespace hy
