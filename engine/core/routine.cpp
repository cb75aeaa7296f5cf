// The waits of timed routines, measured from the runtime's clock at the moment of suspension.
#include "engine/core/routine.h"

#include "engine/core/runtime.h"

namespace hy {
namespace {

// Frames are sampled once, so a wait that ends "on" a frame boundary must not miss it by a
// rounding error of the accumulated clock.
constexpr double kEpsilon = 1e-6;

}  // namespace

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  const Time& t = runtime->time();
  return {this, {RoutineWait::Kind::ScaledTime, t.time() + w.seconds - kEpsilon, t.frameCount()}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRealtime w) {
  const Time& t = runtime->time();
  return {this,
          {RoutineWait::Kind::RealTime, t.unscaledTime() + w.seconds - kEpsilon, t.frameCount()}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  return {this, {RoutineWait::Kind::Frame, 0, runtime->time().frameCount()}};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace hy
