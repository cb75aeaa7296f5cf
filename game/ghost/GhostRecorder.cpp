// Recording an attempt and keeping the best one.
#include "game/ghost/GhostRecorder.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelsData.h"
#include "game/ghost/GhostPlayer.h"
#include "game/ghost/GhostShelf.h"
#include "game/level/UINController.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

// Records the attempt on fixed steps and settles it on frame updates. Whichever of the two first
// sees the level's counter running begins the attempt, which fixes its identity, loads the stored
// best and starts its replay. Frames are then added until the counter stops, and once the level is
// also completed the result is compared with that best and perhaps saved.
GhostPose poseOf(const hy::GameObject& o) {
  return {o.transform().position(), o.transform().rotation()};
}

GhostShelf shelfOf(hy::Runtime& runtime) {
  return GhostShelf(hy::prefs(runtime).dataDir());
}

}  // namespace

void GhostRecorder::fixedUpdate() {
  const LevelsData* clock = levelsData.get();
  if (!clock || stopped_) return;
  if (!started_) {
    if (!clock->StartCounter) return;
    begin();
  }
  // The first stop is final: nothing clears the flag, so a counter that starts again adds no
  // frames.
  if (!clock->StartCounter) {
    stopped_ = true;
    return;
  }
  record();
}

void GhostRecorder::update() {
  // The first fixed step of the attempt may come after this frame's update: start here too, so
  // the ghost appears in the frame the attempt starts driving.
  if (!started_ && levelsData && levelsData->StartCounter) begin();
  // The clock may stop before the level is marked completed, so this is tested every frame until
  // the attempt has been judged once.
  if (stopped_ && !judged_ && GameConstants::islevelCompleted) finish();
}

void GhostRecorder::begin() {
  started_ = true;
  const UINController* c = controller.get();
  if (!c) return;
  attempt_.mode = c->getMode();
  attempt_.level = c->getLevelNo();
  attempt_.tractor = c->getTractorId();
  // Level 0 gives -1, which wraps to a huge index, fails the bounds test and leaves the
  // fingerprint 0.
  const auto index = static_cast<std::size_t>(attempt_.level - 1);
  attempt_.fingerprint = index < fingerprints.size() ? fingerprints[index] : 0;
  best_ = shelfOf(runtime()).load(attempt_.mode, attempt_.level, attempt_.tractor,
                                  attempt_.fingerprint);
  if (best_) {
    if (GhostPlayer* p = player.get()) p->play(*best_);
  }
}

void GhostRecorder::record() {
  const UINController* c = controller.get();
  if (!c || attempt_.frames.size() >= GhostRun::kMaxFrames) return;
  const auto id = static_cast<std::size_t>(c->getTractorId());
  const hy::GameObject* tractor = id < c->Tractors.size() ? c->Tractors[id].get() : nullptr;
  if (!tractor) return;
  GhostFrame frame;
  frame.tractor = poseOf(*tractor);
  const auto* vehicle = tractor->getComponent<vehicle::VehicleController>();
  if (vehicle) frame.steer = vehicle->steerAngle();
  const auto level = static_cast<std::size_t>(attempt_.level - 1);
  if (vehicle && level < trolleys.size()) {
    for (const hy::Ref<vehicle::Trailer>& t : trolleys[level]) {
      // Being attached is not enough: the trolley must be hitched to this very tractor.
      if (t && t->isAttached() && t->tractor() == vehicle) {
        frame.hitched = true;
        frame.trolley = poseOf(t->gameObject());
        break;
      }
    }
  }
  attempt_.frames.push_back(frame);
}

void GhostRecorder::finish() {
  judged_ = true;
  if (attempt_.frames.empty() || !levelsData) return;
  attempt_.seconds = levelsData->TimeCount;
  // An equal time returns here too, so the stored run survives a tie.
  if (best_ && best_->seconds <= attempt_.seconds) return;
  const GhostShelf shelf = shelfOf(runtime());
  // Saving reports a failure, hence the negation. Without a folder it returns an empty failure,
  // which would pass for success, so that case is tested first.
  if (!shelf.dataDir().empty()) kept_ = !shelf.save(attempt_);
}

}  // namespace game
