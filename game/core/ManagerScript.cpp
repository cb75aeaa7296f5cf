// Stores and saves the scene's "LevelUnlocked" number.
#include "game/core/ManagerScript.h"

#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "game/core/GameKeys.h"

namespace game {

void ManagerScript::start() {
  hy::PrefStore& prefs = hy::prefs(runtime());
  prefs.setInt(keys::kLevelUnlocked, levelUnlock);
  prefs.save();
}

}  // namespace game
