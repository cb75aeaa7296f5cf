// The windowed frame loop.
#include "engine/core/frame_loop.h"

#include <algorithm>

namespace hy {

FrameLoop::FrameLoop(Runtime& runtime, LoopPlatform& platform)
    : runtime_(runtime), platform_(platform) {}

FrameResult FrameLoop::step(bool wait) {
  const double start = platform_.now();
  const double real = framesRun_ == 0 ? kFramePeriod : start - lastFrame_;
  if (framesRun_ == 0) nextFrame_ = start + kFramePeriod;
  lastFrame_ = start;
  const FrameResult result =
      runtime_.frame(static_cast<float>(real), static_cast<float>(std::min(idle_, real)));
  idle_ = 0;
  ++framesRun_;
  if (!wait || runtime_.quitRequested() || runtime_.hasQuit()) return result;

  const double now = platform_.now();
  double until = nextFrame_;
  if (result.drewInPart) until = std::max(until, start + kPartFramePeriod);
  if (!result.drew) {
    // Nothing moved: sleep until something is due, an event, or the safety net.
    const double due = std::min(result.nextDeadline.value_or(maxWait_), maxWait_);
    until = std::max(until, now + due);
  }
  if (until > now) {
    if (result.drew && !result.drewInPart) {
      platform_.sleep(until - now);
    } else {
      ++waits_;
      platform_.waitForEvent(until - now);
      idle_ = std::max(0.0, platform_.now() - now);
      idleTotal_ += idle_;
    }
  }
  nextFrame_ += kFramePeriod;
  // After a stall or a long sleep, pace from now rather than race to catch up.
  if (const double after = platform_.now(); nextFrame_ < after) nextFrame_ = after + kFramePeriod;
  return result;
}

}  // namespace hy
