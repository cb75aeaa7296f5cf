// The scene's particle manager: one per scene, effects timed by routines on the manager.
#include "game/fx/ParticleManager.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace game {

namespace {

/// How long the level-complete effect stays on, scaled seconds.
constexpr float kCompleteEffectSeconds = 6;

}  // namespace

// The first live manager keeps the place, and a later one destroys its whole game object, not just
// this component.
void ParticleManager::awake() {
  if (_instance && _instance.get() != this) {
    runtime().destroy(gameObject());
    return;
  }
  _instance = this;
}

void ParticleManager::ShowParticle(hy::GameObject& current_particle, float lifetime,
                                   hy::Vec2 position, bool Instance) {
  if (Instance) {
    hy::GameObject& copy = runtime().instantiate(current_particle, position, 0);
    // Switched on explicitly, so an inactive original can serve as the template.
    copy.setActive(true);
    startRoutine("ParticleDestroyer", ParticleDestroyer(copy, lifetime));
    return;
  }
  current_particle.transform().setPosition(position);
  current_particle.setActive(true);
  startRoutine("ParticleLifeTime", ParticleLifeTime(current_particle, lifetime));
}

// LevelCompleted must be assigned before this is called.
void ParticleManager::PlayCompleteParticles() {
  LevelCompleted->setActive(true);
  startRoutine("ParticleLifeTime", ParticleLifeTime(LevelCompleted, kCompleteEffectSeconds));
}

void ParticleManager::PlayUnlockItemParticles() {
  UnlockItem->setActive(true);
}

hy::Routine ParticleManager::ParticleLifeTime(hy::Ref<hy::GameObject> current, float timer) {
  co_await hy::waitSeconds(timer);
  // The reference is resolved only after the wait, because the effect may have been destroyed
  // meanwhile; then there is nothing to hide.
  if (hy::GameObject* effect = current.get()) effect->setActive(false);
}

hy::Routine ParticleManager::ParticleDestroyer(hy::Ref<hy::GameObject> newParticle, float timer) {
  co_await hy::waitSeconds(timer);
  // A copy that has already gone by the end of its lifetime is skipped.
  if (hy::GameObject* effect = newParticle.get()) runtime().destroy(*effect);
}

}  // namespace game
