// The fixed-step frame driver.
#include "engine/core/headless_driver.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace hy {

int64_t HeadlessDriver::step(int64_t frames) {
  int64_t run = 0;
  while (run < frames && !runtime_.hasQuit()) {
    runtime_.frame(frameTime_);
    ++run;
  }
  framesRun_ += run;
  return run;
}

int64_t HeadlessDriver::advance(double seconds) {
  // A hair under, so 0.5 s at 60 fps is 30 frames, not 31 from the rounding of 1/60.
  return step(static_cast<int64_t>(std::ceil(seconds / frameTime_ - 1e-6)));
}

bool HeadlessDriver::runUntil(const std::function<bool()>& done, double seconds) {
  const auto limit = static_cast<int64_t>(std::ceil(seconds / frameTime_ - 1e-6));
  for (int64_t i = 0; i < limit; ++i) {
    if (step(1) == 0) break;
    if (done()) return true;
  }
  return done();
}

}  // namespace hy
