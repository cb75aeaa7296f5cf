// Timed routines: C++20 coroutines owned by a component and resumed by the runtime once per frame,
// after update, when what they wait for is due.
//
//   hy::Routine PanelMission() {
//     co_await hy::waitRealtime(0.5f);          // real seconds: runs while the game is frozen
//     statmentPanel->setActive(true);
//   }
//   ...
//   startRoutine("PanelMission", PanelMission());
//
// A routine runs at once up to its first co_await. It is stopped (its frame destroyed) when its
// component's object is deactivated or destroyed, or by stopRoutine. Anything it holds across a
// co_await may have been destroyed meanwhile: keep Refs and check them after each wait.
#pragma once

#include <cstdint>
#include <exception>
#include "engine/core/coroutine_std.h"

namespace hy {

class Runtime;

/// Waits `seconds` of scaled time: stands still while the time scale is 0. At least one frame.
struct WaitSeconds {
  float seconds;
};
/// Waits `seconds` of real time, whatever the time scale. At least one frame.
struct WaitRealtime {
  float seconds;
};
/// Waits until the next frame.
struct NextFrame {};

inline WaitSeconds waitSeconds(float seconds) {
  return {seconds};
}
inline WaitRealtime waitRealtime(float seconds) {
  return {seconds};
}
inline NextFrame nextFrame() {
  return {};
}

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, ScaledTime, RealTime, Frame };
  Kind kind = Kind::None;
  double until = 0;        ///< scaled or real seconds, per kind
  int64_t frameAfter = 0;  ///< resume in a frame later than this one
};

/// The coroutine type of a timed routine. Move-only; destroying an unstarted one frees it.
class Routine {
 public:
  struct promise_type {
    Runtime* runtime = nullptr;
    RoutineWait wait;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      promise_type* promise;
      RoutineWait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept { promise->wait = wait; }
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealtime w);
    Awaiter await_transform(NextFrame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine frame over to the runtime (which destroys it).
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Identifies one started routine, to stop it by itself.
struct RoutineId {
  uint64_t value = 0;
  constexpr bool operator==(const RoutineId&) const = default;
  constexpr explicit operator bool() const { return value != 0; }
};

}  // namespace hy
