// Real-time advance of a particle system while the time scale is (nearly) 0.
#include "game/fx/UnscaledTimeParticle.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace game {

namespace {

/// Below this time scale the game counts as frozen.
constexpr float kFrozenTimeScale = 0.01f;

}  // namespace

void UnscaledTimeParticle::onEnable() {
  particleSystem = gameObject().getComponent<hy::ParticleSystem>();
}

void UnscaledTimeParticle::update() {
  const hy::Time& time = runtime().time();
  if (time.timeScale() >= kFrozenTimeScale) return;
  if (hy::ParticleSystem* system = particleSystem.get()) {
    system->simulate(time.unscaledDeltaTime(), true, false);
  }
}

}  // namespace game
