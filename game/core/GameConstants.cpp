// The initial values of the process-wide statics.
#include "game/core/GameConstants.h"

#include "game/core/GameKeys.h"
#include "game/core/Settings.h"

namespace game {

// Holds the storage of the shared statics and gives them their starting values. The definitions
// carry no values themselves: ResetToInitialValues assigns them all, once during static
// initialisation and again whenever it is called. UnlockLevelsPrefForMode then hands out the key
// strings filled in there. A new field needs a definition above gInitialised and a line in the
// reset, or a later reset would leave its old value standing.
bool GameConstants::isButtonsConrtol;
bool GameConstants::isSteeringConrtol;
bool GameConstants::isAccelerometerConrtol;
bool GameConstants::isMusicOn;
bool GameConstants::isGamePaused;
bool GameConstants::islevelCompleted;
bool GameConstants::isLevelFailed;
bool GameConstants::isFromGamePlay;
std::string GameConstants::CASH_PREF;
std::string GameConstants::UNLOCK_LEVELS_PREF_Mode0;
std::string GameConstants::UNLOCK_LEVELS_PREF_Mode1;
std::string GameConstants::UNLOCK_LEVELS_PREF_Mode2;
std::string GameConstants::UNLOCK_LEVELS_PREF_Mode3;
int32_t GameConstants::currentLevel;
int32_t GameConstants::currentVehicle;
int32_t GameConstants::AdCOunter;
std::string GameConstants::MORE_APPS_URL;
std::string GameConstants::RATE_US_LINK;
std::string GameConstants::POLICY_LINK;
std::string GameConstants::levelSceneProblem;

namespace {
// Defined after the fields above, so they exist when it runs.
const bool gInitialised = (GameConstants::ResetToInitialValues(), true);
}  // namespace

void GameConstants::ResetToInitialValues() {
  isButtonsConrtol = false;
  isSteeringConrtol = true;
  isAccelerometerConrtol = false;
  isMusicOn = true;
  isGamePaused = false;
  islevelCompleted = false;
  isLevelFailed = false;
  isFromGamePlay = false;
  CASH_PREF = keys::kPlayerTotalCash;
  // The argument counts from 0 and the key from 1, so the last of these four, mode 3, becomes
  // "unlockedLevelsMode4".
  UNLOCK_LEVELS_PREF_Mode0 = keys::unlockedLevels(0);
  UNLOCK_LEVELS_PREF_Mode1 = keys::unlockedLevels(1);
  UNLOCK_LEVELS_PREF_Mode2 = keys::unlockedLevels(2);
  UNLOCK_LEVELS_PREF_Mode3 = keys::unlockedLevels(3);
  currentLevel = 1;
  currentVehicle = 0;
  AdCOunter = 0;
  levelSceneProblem.clear();
  MORE_APPS_URL = settings::kMoreAppsUrl;
  POLICY_LINK = settings::kPrivacyPolicyUrl;
  // Joined as address, "?id=", identifier, "&hl=", language; the address must therefore carry no
  // query of its own.
  RATE_US_LINK = std::string(settings::kStoreDetailsAddress) +
                 "?id=" + std::string(settings::kApplicationIdentifier) +
                 "&hl=" + std::string(settings::kStorePageLanguage);
}

// The pointer leads to the static string itself, not a copy, so it stays valid between calls and
// shows a later reset. Callers must test for null before use: modes -1 and 4 both give it.
const std::string* GameConstants::UnlockLevelsPrefForMode(int mode) {
  switch (mode) {
    case 0:
      return &UNLOCK_LEVELS_PREF_Mode0;
    case 1:
      return &UNLOCK_LEVELS_PREF_Mode1;
    case 2:
      return &UNLOCK_LEVELS_PREF_Mode2;
    case 3:
      return &UNLOCK_LEVELS_PREF_Mode3;
    default:
      return nullptr;
  }
}

}  // namespace game
