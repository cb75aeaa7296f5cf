// The game's stored keys and its counts in one place: every key the game reads or writes in the
// preference store, the builders of the keys that carry a mode, a level or a tractor, and how many
// modes and levels there are. The keys are the saved format: never rename one.
#pragma once

#include <string>

namespace game {

/// Transport modes 0 to kModeCount - 1, each with levels 1 to kLevelsPerMode.
inline constexpr int kModeCount = 4;
inline constexpr int kLevelsPerMode = 5;

namespace keys {

/// The chosen transport mode, 0 to 3.
inline constexpr const char* kSelectedMode = "SelectedMode";
/// The chosen tractor, its index in shop order.
inline constexpr const char* kVehicleId = "VehicleId";
/// The cash balance.
inline constexpr const char* kPlayerTotalCash = "PlayerTotalCash";
/// Total stars over all modes, as mode selection last summed them.
inline constexpr const char* kStarsCount = "StarsCount";
/// The level last chosen on level selection.
inline constexpr const char* kLevelNumber = "levelNumber";
/// Completions since the last rate-us prompt.
inline constexpr const char* kCompleteCount = "CompleteCount";
/// 1 once the player pressed RATE US.
inline constexpr const char* kIsRateUsDone = "isRateUsDone";
/// A scene-set number, stored when a scene with a ManagerScript starts.
inline constexpr const char* kLevelUnlocked = "LevelUnlocked";
/// 1 once the consent question was answered.
inline constexpr const char* kTermsShown = "TermsShown";
/// The consent answer: 1 yes, 0 no.
inline constexpr const char* kUserConsent = "userConsent";
/// 1 once the first-launch panel (how to steer, which hand) was answered or closed.
inline constexpr const char* kDrivingChoiceShown = "DrivingChoiceShown";

/// The best stars of a level: "Stars_Mode0Level1" for level 1 of mode 0.
std::string stars(int mode, int level);
/// The highest playable level of a mode: "unlockedLevelsMode1" for mode 0 (these count from 1).
std::string unlockedLevels(int mode);
/// Whether a mode is open: "Mode_1" for mode 1.
std::string modeOpen(int mode);
/// Whether a tractor is bought: "car_2" for tractor 2.
std::string tractorBought(int index);

}  // namespace keys
}  // namespace game
