// A scripted clock and event source for the frame loop: time moves only when the loop waits or
// sleeps, and events arrive at set times, so loop tests neither sleep nor read a real clock.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/frame_loop.h"

namespace hy::test {

class ScriptedPlatform final : public LoopPlatform {
 public:
  /// An event at `at` seconds: `deliver` runs when it arrives (it feeds the input, as the
  /// window would read it in the next frame).
  void eventAt(double at, std::function<void()> deliver) {
    events_.push_back({at, std::move(deliver)});
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& x, const Event& y) { return x.at < y.at; });
  }

  double now() override { return now_; }
  bool waitForEvent(double seconds) override {
    waited.push_back(seconds);
    if (!events_.empty() && events_.front().at <= now_ + seconds) {
      now_ = std::max(now_, events_.front().at);
      deliverDue();
      return true;
    }
    now_ += seconds;
    return false;
  }
  void sleep(double seconds) override {
    slept.push_back(seconds);
    now_ += seconds;
    deliverDue();
  }

  /// Every wait asked for (with nothing to draw) and every sleep (pacing), in seconds.
  std::vector<double> waited;
  std::vector<double> slept;

 private:
  struct Event {
    double at;
    std::function<void()> deliver;
  };
  void deliverDue() {
    while (!events_.empty() && events_.front().at <= now_ + 1e-12) {
      auto deliver = std::move(events_.front().deliver);
      events_.erase(events_.begin());
      deliver();
    }
  }

  double now_ = 0;
  std::vector<Event> events_;
};

}  // namespace hy::test
