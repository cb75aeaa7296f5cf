// The per-frame time sample.
#include "engine/core/time.h"

#include <algorithm>

namespace hy {

void Time::beginFrame(float realSeconds) {
  realSeconds = std::max(realSeconds, 0.0f);
  unscaledDeltaTime_ = realSeconds;
  unscaledTime_ += realSeconds;
  deltaTime_ = std::min(realSeconds, kMaxDeltaTime) * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace hy
