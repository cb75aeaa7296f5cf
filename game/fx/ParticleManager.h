// Turns effect objects on at a position and off (or throws copies away) after a lifetime, and
// plays the level-complete and item-unlock effects placed in the scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace game {

class ParticleManager : public hy::Copyable<ParticleManager> {
 public:
  /// The live manager of the current scene; empty once it is gone.
  static inline hy::Ref<ParticleManager> _instance;

  /// Effect shown when an item is unlocked.
  hy::Ref<hy::GameObject> UnlockItem;
  /// Effect shown when a level is completed.
  hy::Ref<hy::GameObject> LevelCompleted;

  /// With `Instance`, shows a copy of the effect at `position` and destroys the copy after
  /// `lifetime` seconds; otherwise moves and shows the effect itself and hides it after
  /// `lifetime` seconds. Lifetimes are scaled time: they stand still while the game is frozen.
  void ShowParticle(hy::GameObject& current_particle, float lifetime, hy::Vec2 position,
                    bool Instance);
  /// Shows `LevelCompleted` for 6 s of scaled time.
  void PlayCompleteParticles();
  /// Shows `UnlockItem`; nothing hides it again.
  void PlayUnlockItemParticles();

  /// Waits `timer` scaled seconds, then deactivates `current`.
  hy::Routine ParticleLifeTime(hy::Ref<hy::GameObject> current, float timer);
  /// Waits `timer` scaled seconds, then destroys `newParticle`.
  hy::Routine ParticleDestroyer(hy::Ref<hy::GameObject> newParticle, float timer);

  /// Forgets the live manager, as at the start of a run (for tests).
  static void ResetStatics() { _instance.reset(); }

 protected:
  void awake() override;
};

}  // namespace game
