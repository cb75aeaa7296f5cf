// A trigger volume over water: the tractor falling in fails the level, with a splash where it went
// in and the splash's sound on the pond's own source. Anything else (a trolley, an animal) may
// splash about.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace hy {
class AudioSource;
class ParticleSystem;
}  // namespace hy

namespace game {

class Dead_InWater : public hy::Copyable<Dead_InWater> {
 public:
  /// Thrown up where the tractor went in; it runs on real time, so it plays under the frozen
  /// failed screen.
  hy::Ref<hy::ParticleSystem> splash;
  /// The pond's own source, and what it plays.
  hy::Ref<hy::AudioSource> splashSound;
  hy::ClipPtr splashClip;
  /// How far into the water from the tractor's middle the splash rises, metres at most.
  float splashReach = 1.5f;

 protected:
  void onTriggerEnter(const hy::TriggerInfo& info) override;
};

}  // namespace game
