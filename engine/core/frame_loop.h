// The loop of a windowed run: runs a frame, then waits as the frame asks. After a drawn frame
// (or one that needs the next at once) it paces to the next frame period, after one drawn again
// only in a small part (a turning stand on a still menu) to the next of half the rate, as
// phone games pace their menus, woken at once by an event; after a frame with
// nothing to draw it sleeps until an event, the frame's deadline, or kMaxWait, whichever comes
// first, so a still screen costs next to nothing. The time it slept is handed to the next frame
// as idle time, which scaled time keeps whole (delayed calls come on time).
//
//   SdlLoopPlatform platform;            // or a scripted one in tests: no real clock, no sleep
//   hy::FrameLoop loop(runtime, platform);
//   while (!runtime.hasQuit()) loop.step();
//
// Headless runs do not use it: they run fixed frame times back to back (HeadlessDriver).
#pragma once

#include <cstdint>

#include "engine/core/runtime.h"

namespace hy {

/// What the loop waits on: a clock, the platform's events and a sleep. Tests script one.
class LoopPlatform {
 public:
  virtual ~LoopPlatform() = default;
  /// Seconds on a steady clock.
  virtual double now() = 0;
  /// Returns when an event is pending (left for the frame to read) or `seconds` have passed;
  /// true when an event came.
  virtual bool waitForEvent(double seconds) = 0;
  /// Sleeps `seconds` (pacing between drawn frames).
  virtual void sleep(double seconds) = 0;
};

class FrameLoop {
 public:
  /// Drawn frames follow one another at this period at most.
  static constexpr double kFramePeriod = 1.0 / 60.0;
  /// Frames drawn only in part follow one another at this period at most.
  static constexpr double kPartFramePeriod = 1.0 / 30.0;
  /// The longest sleep with nothing due: a safety net for whatever forgets to give a deadline.
  static constexpr double kMaxWait = 0.5;

  FrameLoop(Runtime& runtime, LoopPlatform& platform);

  /// Runs one frame and the wait after it (none once a quit is requested, or when `wait` is
  /// false: the caller stops after this frame). The first frame counts one frame period.
  FrameResult step(bool wait = true);

  int64_t framesRun() const { return framesRun_; }
  /// The longest sleep with nothing due (kMaxWait by default). A run that counts its frames as
  /// time (--frames N) sets kFramePeriod: a still screen then sleeps one period a frame.
  void setMaxWait(double seconds) { maxWait_ = seconds; }

  /// Frames after which the loop slept for an event or a deadline.
  int64_t waits() const { return waits_; }
  /// Real seconds slept waiting with nothing to draw, in all.
  double idleSeconds() const { return idleTotal_; }

 private:
  Runtime& runtime_;
  LoopPlatform& platform_;
  double lastFrame_ = 0;
  double nextFrame_ = 0;
  double idle_ = 0;
  double idleTotal_ = 0;
  double maxWait_ = kMaxWait;
  int64_t framesRun_ = 0;
  int64_t waits_ = 0;
};

}  // namespace hy
