// Records every attempt of a level, one frame per fixed step from the moment it starts driving
// until the level's clock stops, and keeps the best completed one as that level and tractor's
// ghost (the shortest judged time; a tie keeps the older). It also hands the kept ghost to the
// player when the attempt starts driving, so the two run on the same clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "game/ghost/GhostRun.h"

namespace vehicle {
class Trailer;
}

namespace game {

class GhostPlayer;
class LevelsData;
class UINController;

class GhostRecorder : public hy::Component {
 public:
  /// The level's controller: which level and tractor are played, and the placed tractor.
  hy::Ref<UINController> controller;
  /// The level's clock: recording runs while its counter does.
  hy::Ref<LevelsData> levelsData;
  /// By level number - 1: the trolleys a level's tractor may tow.
  std::vector<std::vector<hy::Ref<vehicle::Trailer>>> trolleys;
  /// By level number - 1: each level's fingerprint (see GhostRun::fingerprint).
  std::vector<std::uint64_t> fingerprints;
  /// Replays the kept ghost; none: nothing is replayed.
  hy::Ref<GhostPlayer> player;

  /// The attempt so far (its mode, level, tractor and fingerprint set once it starts driving).
  const GhostRun& attempt() const { return attempt_; }
  /// The ghost kept for this level and tractor when the attempt started (none if there was none
  /// or it could not be used).
  const std::optional<GhostRun>& best() const { return best_; }
  /// The attempt was completed and kept as the new best.
  bool keptThisAttempt() const { return kept_; }

 protected:
  void fixedUpdate() override;
  void update() override;

 private:
  void begin();
  void record();
  void finish();

  GhostRun attempt_;
  std::optional<GhostRun> best_;
  bool started_ = false;
  bool stopped_ = false;
  bool judged_ = false;
  bool kept_ = false;
};

}  // namespace game
