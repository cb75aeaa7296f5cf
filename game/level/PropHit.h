// On a solid prop of a level (fence, bale, barn, tree, a parked vehicle): the player's tractor or
// its hooked trolley bumping into it at walking pace or more counts one hit for the level
// controller. One hit per contact, at most one per prop a second, so scraping along a fence is
// not six hits at once; and a contact that begins just after any counted hit is part of that bump,
// so backing into the corner where two fence runs meet is one hit, not two. Each counted hit
// crunches on the bumping tractor's crash source (the one its own thud plays on).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace hy {
class AudioSource;
}

namespace game {

class PropHit : public hy::Copyable<PropHit> {
 public:
  /// The slowest bump that counts, m/s.
  float minimumSpeed = 1;
  /// Scaled seconds after a hit in which this prop counts no other.
  float cooldown = 1;
  /// Scaled seconds after any counted hit (on any prop) in which a new contact is part of it.
  float sameBump = 0.3f;

  /// Played on each counted hit.
  hy::ClipPtr crunchClip;

  /// Counts one hit now (the contact rules passed), its crunch on `crunch` when given.
  void hit(hy::AudioSource* crunch = nullptr);

 protected:
  void onCollisionEnter(const hy::CollisionInfo& info) override;

 private:
  double lastHit_ = -1e9;
};

}  // namespace game
