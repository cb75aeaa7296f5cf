// Runs frames with a fixed frame time as fast as it can, with no window: tests, benchmarks and
// `hitchyard --headless` are deterministic and never sleep.
#pragma once

#include <cstdint>
#include <functional>

namespace hy {

class Runtime;

class HeadlessDriver {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  explicit HeadlessDriver(Runtime& runtime, float frameTime = kDefaultFrameTime)
      : runtime_(runtime), frameTime_(frameTime) {}

  float frameTime() const { return frameTime_; }
  /// Runs up to `frames` frames; stops early once the runtime has quit. Returns frames run.
  int64_t step(int64_t frames = 1);
  /// Runs frames worth `seconds` of real time (rounded up to whole frames).
  int64_t advance(double seconds);
  /// Runs frames until `done` holds after a frame, or `seconds` of real time pass. Returns
  /// whether `done` held.
  bool runUntil(const std::function<bool()>& done, double seconds);
  int64_t framesRun() const { return framesRun_; }

 private:
  Runtime& runtime_;
  float frameTime_;
  int64_t framesRun_ = 0;
};

}  // namespace hy
