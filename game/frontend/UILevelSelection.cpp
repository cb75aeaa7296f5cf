// Level selection: locks, stars and markers of the level buttons, the move to a level and the
// rewarded unlock.
#include "game/frontend/UILevelSelection.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AndroidStoreManager.h"
#include "game/ads/GameServices.h"
#include "game/audio/SoundManager.h"
#include "game/core/Counts.h"
#include "game/core/GameConstants.h"
#include "game/core/GameKeys.h"
#include "game/core/SceneRefs.h"
#include "services/analytics/analytics_service.h"

namespace game {
namespace {

// Works from one unlocked-level count per mode, held in the preference store and mirrored in
// fields that the layout and the click test read. awake loads the mode and the counts before start
// lays the screen out. A click compares the level with its mode's count, then either opens the
// lock panel or records the level and schedules the scene load. The rewarded-video event, heard
// only while the component is enabled, raises the stored count, reads the fields again and reruns
// the layout.
constexpr float kLoadDelaySeconds = 3;

const std::string& levelsUnlockKey(int mode) {
  return *GameConstants::UnlockLevelsPrefForMode(mode);
}
void buttonClick() {
  if (SoundManager* s = SoundManager::instance.get()) s->ButtonClick();
}

}  // namespace

// Hands out the field itself, so callers can change the count through it. Any mode outside 0 to 3
// gives null, which CalculatingStars tests for; the loops up to kModeCount do not test, so a mode
// added there needs a case here.
int32_t* UILevelSelection::countOf(int32_t forMode) {
  switch (forMode) {
    case 0:
      return &unLockedLevelsMode0;
    case 1:
      return &unLockedLevelsMode1;
    case 2:
      return &unLockedLevelsMode2;
    case 3:
      return &unLockedLevelsMode3;
    default:
      return nullptr;
  }
}

void UILevelSelection::readCounts() {
  const hy::PrefStore& store = hy::prefs(runtime());
  // A missing key reads as 1, so level 1 is open by default, but a stored 0 comes back as 0.
  for (int m = 0; m < kModeCount; ++m)
    *countOf(m) = store.getInt(levelsUnlockKey(m), 1);
}

void UILevelSelection::awake() {
  hy::PrefStore& store = hy::prefs(runtime());
  // Mode 0's key alone decides whether this is a first run: when it is missing, the counts of all
  // modes are set to 1, even one already stored.
  if (!store.hasKey(GameConstants::UNLOCK_LEVELS_PREF_Mode0)) {
    for (int m = 0; m < kModeCount; ++m)
      store.setInt(levelsUnlockKey(m), 1);
  }
  mode = store.getInt(keys::kSelectedMode, 0);
  readCounts();
}

void UILevelSelection::onEnable() {
  // The listener is registered with this as its owner, which is what lets onDisable take it off
  // again; the lambda holds a bare this and must not outlast the component.
  GameServices::Ads(&runtime())
      .rewardedVideoCompleted.addListener([this](const std::string&) { UnlockLevel(); }, this);
}

void UILevelSelection::onDisable() {
  GameServices::Ads(&runtime()).rewardedVideoCompleted.removeOwnedBy(this);
}

void UILevelSelection::start() {
  startScreen();
  // A level scene that failed to build came back here with its reason.
  if (!GameConstants::levelSceneProblem.empty()) {
    showUnavailable(GameConstants::levelSceneProblem);
    // Cleared only after use, because showUnavailable takes the string by reference; left set, it
    // would bring the notice up again on the next visit.
    GameConstants::levelSceneProblem.clear();
  }
}

void UILevelSelection::startScreen() {
  AndroidStoreManager::GetInstance()->ShowMainMenuAd();
  GameConstants::isFromGamePlay = false;
  hy::PrefStore& store = hy::prefs(runtime());
  if (hy::Text* t = starCount.get()) t->text = std::to_string(store.getInt(keys::kStarsCount, 0));
  // The store is repaired, the fields are not: this pass lays out from what was read.
  for (int m = 0; m < kModeCount; ++m) {
    if (*countOf(m) == 0) store.setInt(levelsUnlockKey(m), 1);
  }
  CalculatingStars();
  // An unlock runs these steps again, so the flag keeps the screen-open event to one per
  // component.
  if (!once)
    GameServices::Analytics(&runtime()).designEvent("UI_Navigation:Screen_Open:LevelSelection");
  once = true;
}

// Only switches stars and the marker on and locks off, so a button above the count keeps the state
// it already had.
void UILevelSelection::CalculatingStars() {
  int32_t* count = countOf(mode);
  const hy::GameObject* buttons = levelsSelection.get();
  if (!count || !buttons) return;
  const hy::PrefStore& store = hy::prefs(runtime());
  // Levels count from 1 and children from 0: a count of 3 opens children 0 to 2.
  for (int32_t n = 1; n <= std::min(*count, kLevelsPerMode); ++n) {
    const hy::GameObject* button = buttons->child(static_cast<size_t>(n - 1));
    if (!button) continue;
    const int32_t s = store.getInt(keys::stars(mode, n), 0);
    if (const hy::GameObject* stars = button->findChild("Stars")) {
      // Bounded by both the stored stars and the images present: 2 stars light children 0 and 1.
      for (int32_t k = 0; k < s && k < static_cast<int32_t>(stars->childCount()); ++k)
        stars->child(static_cast<size_t>(k))->setActive(true);
    }
    if (hy::GameObject* lock = button->findChild("Lock")) lock->setActive(false);
  }
  // Caps the field, not the store, so that the index of the marked button below stays within the
  // mode's levels.
  if (*count > kLevelsPerMode) *count = kLevelsPerMode;
  // A count of 0 (never stored by play) has no highest open level to mark.
  if (*count < 1) return;
  if (hy::GameObject* button = buttons->child(static_cast<size_t>(*count - 1))) {
    if (hy::GameObject* selected = button->findChild("selected")) selected->setActive(true);
    // A pad's focus starts on the marked level too.
    if (hy::Button* b = button->getComponent<hy::Button>()) b->focusStart = true;
  }
}

// A level is open when its mode's count is at least its number: with a count of 3, level 3 opens
// and level 4 brings up the lock panel.
void UILevelSelection::OnLevelClick(int32_t levelNo) {
  buttonClick();
  // Reset first, so a click on a locked level cannot leave an earlier choice standing for
  // OnNextClick.
  isLevelClicked = false;
  if (oldLevel == -1 || oldLevel != levelNo) {
    oldLevel = levelNo;
    hy::Log::info(hy::cat("levelllllllllllllllllllllll number ", levelNo, unLockedLevelsMode0,
                          "-------", mode));
  }
  bool locked = false;
  switch (mode) {
    case 0:
      if (unLockedLevelsMode0 < levelNo) {
        locked = true;
      } else {
        hy::Log::info(hy::cat("Mode0 number0", mode, "is levelllllllll clicked",
                              isLevelClicked ? "True" : "False"));
        isLevelClicked = true;
      }
      break;
    case 1:
      hy::Log::info(hy::cat("Mode1 number1 ", 1));
      if (unLockedLevelsMode1 >= levelNo) {
        isLevelClicked = true;
      } else {
        locked = true;
      }
      break;
    case 2:
    case 3:
      if (*countOf(mode) >= levelNo) {
        isLevelClicked = true;
      } else {
        locked = true;
      }
      break;
    default:
      return;
  }
  if (locked) {
    hy::Log::info("goooooooooooooo ");
    setActive(videoNotAvailable, false);
    setActive(LockPanel, true);
    return;
  }
  // The level is recorded in both places before the move starts, since OnNextClick carries no
  // level number.
  GameConstants::currentLevel = levelNo;
  hy::prefs(runtime()).setInt(keys::kLevelNumber, levelNo);
  OnNextClick();
}

void UILevelSelection::OnNextClick() {
  if (!isLevelClicked) return;
  // Uses up the choice: another call does nothing until an open level is clicked again.
  isLevelClicked = false;
  setActive(loadingScreen, true);
  if (AdsManager* a = AdsManager::Instance.get()) a->ShowSelectionSceneAd();
  invoke("LoadNextScene", kLoadDelaySeconds, [this] { LoadNextScene(); });
}

void UILevelSelection::LoadNextScene() {
  if (mode < 0 || static_cast<size_t>(mode) >= modesSceneName.size()) return;
  const std::string& scene = modesSceneName[static_cast<size_t>(mode)];
  // Loading a scene that cannot be built would leave the loading screen up for ever.
  if (const std::string why = runtime().buildList().problemWith(scene); !why.empty())
    return showUnavailable(why);
  runtime().loadScene(scene);
}

// Serves both a load refused here and a reason brought back from a level scene, so it takes the
// loading screen down in either case.
void UILevelSelection::showUnavailable(const std::string& why) {
  hy::Log::warning("The chosen level cannot be opened: " + why);
  setActive(loadingScreen, false);
  setText(unavailableReason, why);
  setActive(unavailablePanel, true);
}

void UILevelSelection::OnBackClick() {
  buttonClick();
  runtime().loadScene("ModeSelection");
}

void UILevelSelection::UnlockLevel() {
  setActive(LockPanel, false);
  // Any mode outside 0 to 2 counts as 3, so countOf cannot return null below.
  const int32_t forMode = mode >= 0 && mode <= 2 ? mode : 3;
  hy::prefs(runtime()).setInt(levelsUnlockKey(forMode), clampedAdd(*countOf(forMode), 1));
  // The layout works from the fields, so they must be read again first: a count of 2 is stored as
  // 3, read back, and only then does level 3 lose its lock.
  readCounts();
  startScreen();
}

}  // namespace game
