// The runtime's clock: one sample per frame, a global time scale, and the fixed physics step.
#pragma once

#include <cstdint>

namespace hy {

class Time {
 public:
  /// The fixed step of physics and fixedUpdate, in scaled seconds.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// A longer real frame is clamped to this, so a stall does not fling things across the yard.
  /// Time the loop spent waiting by choice (nothing moved) is no stall: it is added on top.
  static constexpr float kMaxDeltaTime = 0.1f;
  /// At most this many fixed steps run in one frame; the backlog beyond is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 10;

  /// Global time scale: 1 runs normally, 0 freezes scaled time (frozen screens). Never negative.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

  /// This frame's step in scaled seconds; inside fixedUpdate it is the fixed step.
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  /// This frame's real step in seconds, unaffected by the time scale.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  /// Scaled seconds since the runtime started.
  double time() const { return time_; }
  /// Real seconds since the runtime started.
  double unscaledTime() const { return unscaledTime_; }
  /// Frames begun so far; the first frame is 1.
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class Runtime;

  /// `idleSeconds` of `realSeconds` were spent waiting with nothing to draw: scaled time
  /// keeps them, so delayed calls come when they are due however long the loop slept.
  void beginFrame(float realSeconds, float idleSeconds = 0);
  /// Fixed steps this frame may run: the usual cap plus those the idle time holds.
  int maxFixedSteps() const;

  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float idleSeconds_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace hy
