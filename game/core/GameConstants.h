// Process-wide flags, key names and links shared by the level, the screens and the managers.
// They outlive scene loads and are never saved.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class GameConstants {
 public:
  // Declared control and music flags; nothing reads them.
  static bool isButtonsConrtol;
  static bool isSteeringConrtol;
  static bool isAccelerometerConrtol;
  static bool isMusicOn;

  /// The player paused the level; the level controller opens the pause screen once.
  static bool isGamePaused;
  /// The level's objective is met; the level controller turns it into the completion flow.
  static bool islevelCompleted;
  /// The level is lost; the level controller turns it into the failure flow.
  static bool isLevelFailed;
  /// A level's mission panel has opened since level selection last started.
  static bool isFromGamePlay;

  /// Key of the cash balance.
  static std::string CASH_PREF;
  /// Keys of the unlocked-level count of modes 0 to 3 (they count from 1: mode 0 is
  /// "unlockedLevelsMode1").
  static std::string UNLOCK_LEVELS_PREF_Mode0;
  static std::string UNLOCK_LEVELS_PREF_Mode1;
  static std::string UNLOCK_LEVELS_PREF_Mode2;
  static std::string UNLOCK_LEVELS_PREF_Mode3;

  /// Level (1 to 5) within the selected mode that the next level scene plays.
  static int32_t currentLevel;
  // Declared; nothing reads them.
  static int32_t currentVehicle;
  static int32_t AdCOunter;

  /// The store page of the maker's other games.
  static std::string MORE_APPS_URL;
  /// This game's store page, from the application identifier, in English.
  static std::string RATE_US_LINK;
  /// The privacy policy.
  static std::string POLICY_LINK;

  /// Why the level scene last asked for could not be opened; level selection shows it once.
  static std::string levelSceneProblem;

  /// The unlock key of `mode` (0 to 3), or null for a mode outside that range.
  static const std::string* UnlockLevelsPrefForMode(int mode);

  /// Puts every field back to its value at start-up (static initialisation runs this once;
  /// tests run it to start clean).
  static void ResetToInitialValues();
};

}  // namespace game
