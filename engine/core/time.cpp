// The per-frame time sample.
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace hy {

void Time::beginFrame(float realSeconds, float idleSeconds) {
  realSeconds = std::max(realSeconds, 0.0f);
  idleSeconds_ = std::clamp(idleSeconds, 0.0f, realSeconds);
  unscaledDeltaTime_ = realSeconds;
  unscaledTime_ += realSeconds;
  // The cap applies before the scale: 0.5 s real with 0.25 s idle gives min(0.5, 0.35), so 0.35 s
  // at scale 1 and 0.7 s at scale 2.
  deltaTime_ = std::min(realSeconds, kMaxDeltaTime + idleSeconds_) * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

int Time::maxFixedSteps() const {
  // Rounded up so a partial step fits: 0.05 s idle at scale 1 is 2.5 steps, raising the cap from
  // 10 to 13.
  return kMaxFixedStepsPerFrame +
         static_cast<int>(std::ceil(idleSeconds_ * timeScale_ / kFixedDeltaTime));
}

}  // namespace hy
