// Makes clips ahead of their first play, a few a frame from the frame after the first one drawn,
// in the order the game will need them: a start without threads draws its first frame at once,
// and a sound seldom has to wait for its clip.
//
//   hy::ClipWarmup warmup(content::sounds::clipsByFirstNeed(level));
//   runtime.addSystem(warmup);
//   audio.holdUnloadedClips([&warmup](const hy::ClipPtr& clip) { warmup.request(clip); });
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/runtime_system.h"

namespace hy {

class ClipWarmup : public RuntimeSystem {
 public:
  /// Seconds on a clock that never goes back.
  using Clock = std::function<double()>;
  /// A quarter of a 60 Hz frame: the still screens the clips are made behind use a few
  /// milliseconds of theirs.
  static constexpr double kDefaultBudget = 0.004;

  /// Loads `clips` in that order (nulls and clips loaded already are passed over), spending about
  /// `budgetSeconds` of `clock` a frame. The default clock is the process's steady clock.
  explicit ClipWarmup(std::vector<ClipPtr> clips, double budgetSeconds = kDefaultBudget,
                      Clock clock = {});

  /// Puts `clip` first, after the clips asked for before it (adding it when it was not listed):
  /// a voice is waiting for it, so the next step loads it whatever the budget.
  void request(const ClipPtr& clip);

  /// Loads from the front of the queue: every clip asked for, then always one clip, then the
  /// next while what this step has taken, and what the next would take going by the time per
  /// sample frame of those loaded so far, fits the budget. A clip longer than the budget is
  /// still made whole, in a step of its own. Returns how many it loaded.
  size_t step();

  /// Clips still to load (some may have been loaded by their first play meanwhile).
  size_t queued() const { return queue_.size(); }

  /// Steps at the start of every frame after one has been drawn.
  void onInput(Runtime& runtime) override;
  void onRender(Runtime& runtime) override;
  /// The next frame at once while clips are left, so a loop with nothing to draw does not sleep
  /// on them.
  std::optional<double> nextDeadline(const Runtime& runtime) const override;

 private:
  /// Drops loaded clips and nulls from the front.
  void skipLoaded();

  struct Queued {
    ClipPtr clip;
    bool asked;  // by request(); these come first
  };
  std::deque<Queued> queue_;
  double budget_;
  Clock clock_;
  bool drawn_ = false;
  double spent_ = 0;         // seconds loading, over every clip so far
  double framesLoaded_ = 0;  // their sample frames
};

}  // namespace hy
