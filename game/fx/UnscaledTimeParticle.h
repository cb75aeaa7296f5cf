// Keeps a particle effect animating on frozen screens by advancing it with real frame time.
#pragma once

#include "engine/core/component.h"
#include "engine/render/particle_system.h"

namespace game {

class UnscaledTimeParticle : public hy::Copyable<UnscaledTimeParticle> {
 public:
  /// The particle system on the same object, looked up each time the component is enabled.
  hy::Ref<hy::ParticleSystem> particleSystem;

 protected:
  void onEnable() override;
  void update() override;
};

}  // namespace game
