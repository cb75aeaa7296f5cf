// The screens of a level scene, built in code: the mission panel, the in-play screen, and the
// pause, complete, failed, rate-us and settings panels, on one canvas "LevelCanvas". The level's
// controller holds the pointers below and opens the panels; scripts and tests press the buttons
// by their object names, which are unique in the scene.
//
//   content::LevelScreens s = content::buildLevelScreens(runtime);
//   s.playButton->onClick.addListener([&] { controller.OnPlayClick(); });
//   s.statmentPanel->setActive(true);
//
// The driving controls are a canvas of their own (vehicle::buildOnScreenControls); the in-play
// screen keeps clear of the bottom corners they take.
#pragma once

#include "content/screens/settings_panel.h"

namespace hy {
class Button;
class GameObject;
class Image;
class Runtime;
class Text;
class Toggle;
}  // namespace hy

namespace content {

class PopIn;

struct LevelScreens {
  /// "LevelCanvas".
  hy::GameObject* canvas = nullptr;

  // Mission panel "MissionPanel": what to do and the star times, then PLAY.
  hy::GameObject* statmentPanel = nullptr;
  /// The level title, "LEVEL 1 - 3".
  hy::Text* objectiveLeveText = nullptr;
  /// The objective, wrapped over up to three lines.
  hy::Text* ObjectiveText = nullptr;
  /// Beside one, two and three small stars; the game sets the one-star text to " ".
  hy::Text* OneStarTime = nullptr;
  hy::Text* TwoStarTime = nullptr;
  hy::Text* ThreeStarTime = nullptr;
  /// "PlayButton".
  hy::Button* playButton = nullptr;

  // In-play screen "GamePlay": timer, health, the current instruction, pause and settings.
  hy::GameObject* gamePlay = nullptr;
  /// "00:00", top centre.
  hy::Text* TimeText = nullptr;
  /// A horizontal fill from the left, 1 when full.
  hy::Image* HealthBar = nullptr;
  /// The placed tractor's icon beside the health bar; the level sets its picture.
  hy::Image* TractorImage = nullptr;
  /// The current instruction line.
  hy::Text* dialogueTxt = nullptr;
  /// "PauseButton" and "SettingsButton", top right.
  hy::Button* pauseButton = nullptr;
  hy::Button* settingsButton = nullptr;

  // Pause panel "PausePanel".
  hy::GameObject* gamePaused = nullptr;
  /// The time so far.
  hy::Text* PauseScore = nullptr;
  /// "ResumeButton", "PauseRestartButton", "PauseMenuButton", "MoreGamesButton".
  hy::Button* resumeButton = nullptr;
  hy::Button* pauseRestartButton = nullptr;
  hy::Button* pauseMenuButton = nullptr;
  hy::Button* moreGamesButton = nullptr;

  // Complete panel "CompletePanel".
  hy::GameObject* levelCompleted = nullptr;
  /// The card that pops in; its PopIn tells when it is fully open.
  hy::GameObject* completeCard = nullptr;
  PopIn* completePopIn = nullptr;
  /// "Star1".."Star3": the earned stars, inactive until the result activates them; each sits
  /// on a dim empty star that is always shown.
  hy::GameObject* Stars[3] = {nullptr, nullptr, nullptr};
  /// The finishing time as the timer showed it.
  hy::Text* completedScoreText = nullptr;
  /// "CountTime" and "CountCoins": the popup's count-up of the time and the reward.
  hy::Text* Time = nullptr;
  hy::Text* Coins = nullptr;
  /// The star times, small.
  hy::Text* LC_OneStarTime = nullptr;
  hy::Text* LC_TwoStarTime = nullptr;
  hy::Text* LC_ThreeStarTime = nullptr;
  /// "NextButton" and "HomeButton", and their objects, inactive until the count-up ends.
  hy::Button* nextButton = nullptr;
  hy::Button* homeButton = nullptr;
  hy::GameObject* NextBtn = nullptr;
  hy::GameObject* HomBtn = nullptr;
  /// "CompleteRestartButton", always shown.
  hy::Button* completeRestartButton = nullptr;

  // Failed panel "FailedPanel".
  hy::GameObject* levelFailed = nullptr;
  /// "FailedCause": why the attempt failed, under the subtitle; hidden until the controller
  /// writes it.
  hy::Text* FailureCauseText = nullptr;
  /// "FailedRestartButton", "FailedMenuButton".
  hy::Button* failedRestartButton = nullptr;
  hy::Button* failedMenuButton = nullptr;
  /// "SkipLevelButton" and its object, shown only when a rewarded video is ready.
  hy::Button* skipLevelButton = nullptr;
  hy::GameObject* SkipLevelBtn = nullptr;
  /// "CompleteCardNextUnavailable" and "FailedCardNextUnavailable": hidden notices that next
  /// cannot go on.
  hy::Text* nextUnavailable[2] = {nullptr, nullptr};

  // Rate-us prompt "RateUsPanel".
  hy::GameObject* RateUsPanel = nullptr;
  /// "RateUsButton", "MayBeLaterButton".
  hy::Button* rateUsButton = nullptr;
  hy::Button* mayBeLaterButton = nullptr;

  // Settings panel "SettingsPanel".
  hy::GameObject* settingPanel = nullptr;
  /// "SteeringWheelChoice", "ButtonsChoice".
  hy::Button* steeringWheelChoice = nullptr;
  hy::Button* buttonsChoice = nullptr;
  /// "MusicToggle", "SoundToggle", "GhostToggle", all on.
  hy::Toggle* musicToggle = nullptr;
  hy::Toggle* soundToggle = nullptr;
  hy::Toggle* ghostToggle = nullptr;
  /// "Cross": the sound manager plays its close click for objects of that name.
  hy::Button* settingsCloseButton = nullptr;
  /// Gold rings behind the two control choices; showChosenControl lights one.
  hy::GameObject* steeringWheelRing = nullptr;
  hy::GameObject* buttonsRing = nullptr;
  /// The whole panel, for the parts the scene wires itself (the hand and UI size row).
  SettingsPanel settings;
};

/// Builds the canvas "LevelCanvas" (sort order `sortOrder`) with every screen above, every panel
/// and the in-play screen inactive (the level's controller opens them).
LevelScreens buildLevelScreens(hy::Runtime& runtime, int sortOrder = 10);

/// Rings the control the player drives with on the settings panel.
void showChosenControl(LevelScreens& screens, bool steeringWheel);

}  // namespace content
