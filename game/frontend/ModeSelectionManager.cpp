// Mode selection: star totals, mode unlocks and the mode cards.
#include "game/frontend/ModeSelectionManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/GameServices.h"
#include "game/audio/SoundManager.h"
#include "game/core/Counts.h"
#include "game/core/GameConstants.h"
#include "game/core/GameKeys.h"
#include "game/core/SceneRefs.h"
#include "services/analytics/analytics_service.h"

namespace game {
namespace {

// Turns the saved level stars into open modes and laid-out mode cards. awake seeds the store with
// mode 0 open and a chosen mode, and start runs SettingLockUnlockPrefs, whose three steps depend
// on their order: the total is summed, the thresholds then write the open keys, and the cards are
// drawn from those keys. Open keys are only ever set to 1 here, so a mode stays open even if the
// star total later falls. Choosing a card reads the same keys and either stores the mode and loads
// the next scene or reports the shortfall.
const std::string& unlockKey(int mode) {
  return *GameConstants::UnlockLevelsPrefForMode(mode);
}

// These two overloads skip an index past the end of the list, so a scene may fill in fewer texts
// or buttons than it has cards.
template <class T>
void setText(const std::vector<hy::Ref<T>>& refs, size_t i, std::string text) {
  if (i < refs.size()) game::setText(refs[i], std::move(text));
}
void setActive(const std::vector<hy::Ref<hy::GameObject>>& refs, size_t i, bool active) {
  if (i < refs.size()) game::setActive(refs[i], active);
}

}  // namespace

void ModeSelectionManager::awake() {
  hy::PrefStore& store = hy::prefs(runtime());
  if (!store.hasKey(keys::modeOpen(0))) {
    store.setInt(keys::modeOpen(0), 1);
    store.save();
  }
  // Written only when the key is missing, so a mode chosen in an earlier run is kept.
  if (!store.hasKey(keys::kSelectedMode)) {
    store.setInt(keys::kSelectedMode, 0);
    store.save();
  }
  // Summed in 64 bits, because four stored 32-bit counts could overflow an int32_t before
  // clampedAdd gets to see them.
  int64_t unlocked = 0;
  for (int m = 0; m < kModeCount; ++m)
    unlocked += store.getInt(unlockKey(m), 0);
  allModesTotalLevelUnlocked = clampedAdd(unlocked, 0);
}

void ModeSelectionManager::start() {
  for (size_t i = 0; i < modeText.size() && i < modeNames.size(); ++i)
    setText(modeText[i], modeNames[i]);
  SettingLockUnlockPrefs();
  GameServices::Analytics(&runtime()).designEvent("UI_Navigation:Screen_Open:ModeSelection");
}

void ModeSelectionManager::SettingLockUnlockPrefs() {
  CalculateStart();
  SettingModesPrefs();
  LockingUnlockingModes();
}

void ModeSelectionManager::CalculateStart() {
  hy::PrefStore& store = hy::prefs(runtime());
  // Over the levels that exist, never over a stored count (a huge one would freeze the screen),
  // and each level's best held to 0..3 stars, so no sum can wrap.
  int32_t* perMode[kModeCount] = {&mode1Stars, &mode2Stars, &mode3Stars, &mode4Stars};
  for (int m = 0; m < kModeCount; ++m) {
    *perMode[m] = 0;
    for (int n = 1; n <= kLevelsPerMode; ++n)
      *perMode[m] += std::clamp(store.getInt(keys::stars(m, n), 0), 0, 3);
  }
  // At most 4 modes x 5 levels x 3 stars = 60.
  starCount = mode1Stars + mode2Stars + mode3Stars + mode4Stars;
  store.setInt(keys::kStarsCount, starCount);
  store.save();
  setText(starCountTxt2, std::to_string(starCount));
  // Every card gets the total first. LockingUnlockingModes then overwrites it on open cards with
  // the mode's own stars, so only locked cards go on showing the total against their threshold.
  for (const hy::Ref<hy::Text>& t : starCountTxtModes)
    setText(t, std::to_string(starCount));
}

void ModeSelectionManager::SettingModesPrefs() {
  hy::PrefStore& store = hy::prefs(runtime());
  const int32_t s = starCount;
  int opened = 0;
  // The branches rely on the thresholds rising. With thresholds 10, 25 and 40, a total of 27 fails
  // the first test, passes the second and gives opened = 2; a total of 9 matches none and writes
  // nothing.
  if (starsNeedForMode1 <= s && s < starsNeedForMode2) {
    opened = 1;
  } else if (starsNeedForMode2 <= s && s < starsNeedForMode3) {
    opened = 2;
  } else if (s >= starsNeedForMode3) {
    opened = 3;
  }
  if (opened == 0) return;
  // The lower modes are written as well, so a total that passes two thresholds at once opens both
  // modes.
  for (int m = 1; m <= opened; ++m)
    store.setInt(keys::modeOpen(m), 1);
  store.save();
}

// Found by position in the card's hierarchy: child 4, counting from 0. Reordering the card's
// children in the scene would make another object the marker. A missing list entry, lock or parent
// gives null, which callers check.
hy::GameObject* ModeSelectionManager::marker(size_t i) const {
  if (i >= modeLockBtn.size()) return nullptr;
  const hy::GameObject* lock = modeLockBtn[i].get();
  const hy::GameObject* card = lock ? lock->parent() : nullptr;
  return card ? card->child(4) : nullptr;
}

int32_t ModeSelectionManager::starsOfMode(size_t i) const {
  switch (i) {
    case 0:
      return mode1Stars;
    case 1:
      return mode2Stars;
    case 2:
      return mode3Stars;
    default:
      return mode4Stars;
  }
}

void ModeSelectionManager::LockingUnlockingModes() {
  const hy::PrefStore& store = hy::prefs(runtime());
  const int32_t thresholds[kModeCount] = {0, starsNeedForMode1, starsNeedForMode2,
                                          starsNeedForMode3};
  auto startFocus = [this](size_t i, bool on) {
    hy::GameObject* start = i < modeStartBtn.size() ? modeStartBtn[i].get() : nullptr;
    if (hy::Button* b = start ? start->getComponent<hy::Button>() : nullptr) b->focusStart = on;
  };
  // The walk must go upward. With modes 0 to 2 open, each pass turns its own marker on and the
  // earlier ones off, so after card 2 only its marker and start focus remain.
  for (size_t i = 0; i < gameModes.size(); ++i) {
    // gameModes may be longer than the four modes; this keeps such extra cards away from
    // thresholds and starsOfMode, whose default case would give them mode 3's stars.
    const bool known = i < kModeCount;
    if (store.getInt(keys::modeOpen(static_cast<int>(i)), 0) == 1) {
      setActive(modeLockBtn, i, false);
      setActive(modeStartBtn, i, true);
      if (hy::GameObject* m = marker(i)) m->setActive(true);
      if (known) {
        setText(starCountTxtModes, i, std::to_string(starsOfMode(i)));
        // Modes open from 0 upward, so the highest open card keeps the only marker.
        for (size_t before = 0; before < i; ++before) {
          if (hy::GameObject* m = marker(before)) m->setActive(false);
          startFocus(before, false);
        }
        // A pad's focus starts on it too.
        startFocus(i, true);
      }
      // 15 is the most one mode can give: five levels of three stars.
      setText(starNeededTxtModes, i, "/15");
    } else {
      if (known)
        setText(starNeededTxtModes, i,
                i == 0 ? std::string("/15") : "/" + std::to_string(thresholds[i]));
      setActive(modeLockBtn, i, true);
      setActive(modeStartBtn, i, false);
    }
  }
}

void ModeSelectionManager::OnClickModeSelection(int32_t id) {
  hy::PrefStore& store = hy::prefs(runtime());
  if (store.getInt(keys::modeOpen(id), 0) == 1) {
    store.setInt(keys::kSelectedMode, id);
    store.save();
    runtime().loadScene(sceneName);
  } else {
    store.setInt(keys::kSelectedMode, 0);
    store.save();
    setText(starCountTxt, std::to_string(starCount));
    // Only modes 1 to 3 have a threshold. With any other id the panel still opens, but its
    // shortfall texts are left as they were.
    if (id >= 1 && id <= 3) {
      const int32_t t = id == 1   ? starsNeedForMode1
                        : id == 2 ? starsNeedForMode2
                                  : starsNeedForMode3;
      // With a threshold of 25 and 18 stars in total, the panel says 7 more are needed and shows
      // "/25".
      howMuchStarsNeeded = t - starCount;
      setText(starNeededTxt2, "You Need " + std::to_string(howMuchStarsNeeded) +
                                  " More Stars To Unlock This Mode!");
      setText(starNeededTxt1, "/" + std::to_string(t));
    }
    if (hy::GameObject* panel = notEnoughStars.get()) panel->setActive(true);
  }
  PlayClickSound();
}

void ModeSelectionManager::PlayClickSound() {
  if (SoundManager* s = SoundManager::instance.get()) s->ButtonClick();
}

void ModeSelectionManager::LoadPreviousScene() {
  runtime().loadScene("VehicleSelectionScene");
}

// Stars are not touched, so the totals stay as they were, and the modes remain open because
// SettingModesPrefs never clears an open key.
void ModeSelectionManager::TestingUnlock() {
  hy::Log::info("TESTING UNLOCKEDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD");
  hy::PrefStore& store = hy::prefs(runtime());
  for (int m = 0; m < kModeCount; ++m) {
    store.setInt(keys::modeOpen(m), 1);
    store.setInt(unlockKey(m), 5);
  }
  store.save();
}

}  // namespace game
