// Loading clips a few a frame within a time budget.
#include "engine/audio/clip_warmup.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace hy {

// Empties a queue of clips from the front, a few a frame, with those from request() ahead of the
// rest. Once onRender() has run, each onInput() calls step(), which times its loads and uses the
// running average to judge whether another clip fits the budget.
ClipWarmup::ClipWarmup(std::vector<ClipPtr> clips, double budgetSeconds, Clock clock)
    : budget_(budgetSeconds), clock_(std::move(clock)) {
  for (ClipPtr& clip : clips)
    queue_.push_back({std::move(clip), false});
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
  }
}

void ClipWarmup::request(const ClipPtr& clip) {
  if (!clip || clip->loaded()) return;
  const auto it = std::find_if(queue_.begin(), queue_.end(),
                               [&clip](const Queued& queued) { return queued.clip == clip; });
  if (it != queue_.end()) {
    if (it->asked) return;
    // Taken out to be put back further forward. The search below comes after this, since erasing
    // invalidates deque iterators.
    queue_.erase(it);
  }
  const auto firstUnasked = std::find_if(queue_.begin(), queue_.end(),
                                         [](const Queued& queued) { return !queued.asked; });
  // With A asked for and B, C not, a request for C gives A, C, B.
  queue_.insert(firstUnasked, {clip, true});
}

void ClipWarmup::skipLoaded() {
  while (!queue_.empty() && (!queue_.front().clip || queue_.front().clip->loaded()))
    queue_.pop_front();
}

size_t ClipWarmup::step() {
  const double begun = clock_();
  size_t loaded = 0;
  for (skipLoaded(); !queue_.empty(); skipLoaded()) {
    const ClipPtr clip = queue_.front().clip;
    const double now = clock_();
    // The first clip skips the test, so a step makes progress even when the clip exceeds the
    // budget.
    if (loaded > 0 && !queue_.front().asked) {
      const double perFrame = framesLoaded_ > 0 ? spent_ / framesLoaded_ : 0;
      const double expected = perFrame * static_cast<double>(clip->frames());
      // If 40000 frames took 0.002 s so far, 50000 more are expected to take 0.0025 s; with 0.002
      // s gone that makes 0.0045, over a budget of 0.004, and the clip waits.
      if (now - begun + expected > budget_) break;
    }
    queue_.pop_front();
    clip->samples();
    spent_ += clock_() - now;
    framesLoaded_ += static_cast<double>(clip->frames());
    ++loaded;
  }
  return loaded;
}

void ClipWarmup::onInput(Runtime&) {
  if (drawn_) step();
}

void ClipWarmup::onRender(Runtime&) {
  drawn_ = true;
}

std::optional<double> ClipWarmup::nextDeadline(const Runtime&) const {
  // Before the first draw onInput() loads nothing, so waking early would gain nothing.
  if (!drawn_ || queue_.empty()) return std::nullopt;
  return 0.0;
}

}  // namespace hy
