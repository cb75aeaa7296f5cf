// The one controller of a level scene: it turns the stored choices (mode, level, tractor) into a
// playable level, keeps the state of the attempt, watches the level flags of GameConstants every
// frame (pause, then completed, then failed; at most one screen at a time) and owns every button
// of the level's screens.
//
// The scene's other components reach it through `instance`: the parking spot asks it to judge the
// attempt (CheckForStars), the attach points show its hook button and move the dialogue on, the
// props report hits (hitToProb).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/core/routine.h"
#include "game/level/FailureCause.h"

namespace hy {
class AudioSource;
class Drawing;
class Image;
class Text;
}  // namespace hy

namespace services {
enum class ProgressionStatus;
}

namespace game {

class LevelsData;
struct Levels;

class UINController : public hy::Component {
 public:
  // ---- Screens (set in the scene; all inactive when the scene opens) -----------------------
  hy::Ref<hy::GameObject> gamePaused;
  /// Carries the complete popup.
  hy::Ref<hy::GameObject> levelCompleted;
  hy::Ref<hy::GameObject> levelFailed;
  /// The in-play screen: timer, health bar, pause and settings.
  hy::Ref<hy::GameObject> gamePlay;
  /// The mission panel: level title, objective, star times, play.
  hy::Ref<hy::GameObject> statmentPanel;
  hy::Ref<hy::GameObject> RateUsPanel;
  /// The choice of driving controls (and the sound toggles).
  hy::Ref<hy::GameObject> settingPanel;

  // ---- Texts ----------------------------------------------------------------------------------
  hy::Ref<hy::Text> ObjectiveText;
  /// "LEVEL m - n" on the mission panel.
  hy::Ref<hy::Text> objectiveLeveText;
  hy::Ref<hy::Text> dialogueTxt;
  /// Star times on the mission panel.
  hy::Ref<hy::Text> OneStarTime;
  hy::Ref<hy::Text> TwoStarTime;
  hy::Ref<hy::Text> ThreeStarTime;
  /// Star times on the complete panel.
  hy::Ref<hy::Text> LC_OneStarTime;
  hy::Ref<hy::Text> LC_TwoStarTime;
  hy::Ref<hy::Text> LC_ThreeStarTime;
  /// The finishing time on the complete panel (the driving time, without the hit penalty).
  hy::Ref<hy::Text> completedScoreText;

  /// The scene's level table and timer.
  hy::Ref<LevelsData> levelsData;
  /// The controller of the loaded level scene.
  static hy::Ref<UINController> instance;
  /// Shown and bound by the attach points when the hitch lines up.
  hy::Ref<hy::GameObject> HookBtn;
  /// Stars of the finished attempt.
  int32_t EarnedStars = 3;
  /// The three star images of the result.
  std::vector<hy::Ref<hy::GameObject>> Stars;
  /// The driving controls.
  hy::Ref<hy::GameObject> DriveCanvas;
  /// Shows the placed tractor's icon.
  hy::Ref<hy::Image> TractorImage;
  /// One icon per tractor index.
  std::vector<std::shared_ptr<const hy::Drawing>> TractorIcons;
  /// One tractor per tractor index, in shop order, all inactive in the scene.
  std::vector<hy::Ref<hy::GameObject>> Tractors;
  /// Health during play, a fill of 0..1; a HealthFlash on it blinks at each hit.
  hy::Ref<hy::Image> HealthBar;
  /// The failed card's line saying why the attempt failed; hidden when nothing was recorded.
  hy::Ref<hy::Text> FailureCauseText;
  /// Where the last hit's crunch plays (set by the prop that counts it): when that hit empties the
  /// bar, it goes on sounding under the failed card.
  hy::Ref<hy::AudioSource> hitSound;
  /// The time shown on the pause panel.
  hy::Ref<hy::Text> PauseScore;

  /// Test override: play `lvlnum` with tractor `tractor` whatever the stored choices are.
  bool isTestBuild = false;
  int32_t lvlnum = 0;
  int32_t tractor = 0;

  /// The level number reported to analytics: level + 5 x mode.
  int32_t AnalyticsLevelNumber = 1;
  /// Skip level, on the failed panel: shown only while a rewarded video is ready.
  hy::Ref<hy::GameObject> SkipLevelBtn;
  /// Notices on the complete and failed panels, shown when the scene next would load cannot be
  /// opened (NEXT, and skip level, which moves on as next does).
  std::vector<hy::Ref<hy::Text>> NextUnavailableTexts;

  /// The tractor's high engine-sound source, published by its controller; the object grouping
  /// the tractor's sources is switched off to silence the engine and on again to bring it back.
  static hy::Ref<hy::AudioSource> temp;

  // ---- Level start ----------------------------------------------------------------------------

  /// Puts the tractor of the stored choice on `parent` (a scene anchor) and shows its icon.
  void GenerateTractor(hy::GameObject& parent);
  /// Waits half a second of real time, then opens the mission panel.
  hy::Routine PanelMission();
  /// Shows the level's second dialogue line (the trolley is hooked).
  void DisplayDialogues();
  void OnPlayClick();

  // ---- Completion -----------------------------------------------------------------------------

  /// Judges the attempt the moment the vehicle parks: stops the timer, adds 5 s per hit, decides
  /// and shows the stars and keeps the best.
  void CheckForStars();
  /// Pays the reward, opens the complete panel and stores the next level's unlock. Runs once per
  /// completion, from whichever path gets there first.
  void Complete();
  /// Silences the engine.
  void StopSound();
  /// Brings the engine back.
  void ResumeSound();

  // ---- Buttons --------------------------------------------------------------------------------

  void OnPauseClick();
  /// The app went to the background in play: the pause screen, as the pause button opens it but
  /// without its interstitial or click, so the player comes back to it.
  void PauseForBackground();
  void OnResumeClick();
  void OnRestartClick();
  void OnMenuClick();
  void OnNextClick();
  void OnSkipLevelClick();
  /// The rewarded video of skip level was watched to the end.
  void OnCompleteRewardedVideo();
  void OnRateUsClick();
  void OnMayBeLater();
  void OnMoreGamesClick();
  void OnClickSettingBtn();
  void OnCrossSettingPanel();
  void OnClickSteeringWheel();
  void OnClickBtns();

  // ---- Hazards --------------------------------------------------------------------------------

  /// One hit: a fifth off the health bar, 5 s more at judgement; an empty bar fails the level.
  void hitToProb();
  /// Fails the level (the failed flag, seen by the next per-frame check) for `cause`. The first
  /// cause of an attempt is the one the failed card names. `sound` is the source playing the
  /// failure's own sound (a splash, a startled animal, the last crunch): the failed screen
  /// silences the yard but lets that one be heard out. Works without a controller too.
  static void failLevel(FailureCause cause, hy::AudioSource* sound = nullptr);

  // ---- The attempt's state, for the HUD and tests -----------------------------------------------

  int32_t getMode() const { return mode; }
  int32_t getLevelNo() const { return levelNo; }
  int32_t getTractorId() const { return tractorId; }
  int32_t getUnLockedLevels() const { return unLockedLevels; }
  int32_t getHits() const { return hits; }
  /// When the last hit was counted, scaled seconds; long ago before the first.
  double getLastHitTime() const { return lastHitTime; }
  int32_t getPauseCount() const { return pauseCount; }
  bool getIsMessageShown() const { return isMessageShown; }
  bool getIsPaused() const { return isPaused; }
  FailureCause getFailureCause() const { return failureCause_; }

  /// Puts the statics back as at the start of a run (for tests).
  static void ResetStatics();

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  /// The record of the level being played.
  const Levels& level() const;
  /// The controls and the in-play screen go, and the timer stops (a result screen comes).
  void stopDriving();
  /// A screen of the per-frame check is up: the mission panel goes and the game freezes.
  void holdScreen();
  void reportProgression(services::ProgressionStatus status);
  /// The pause button's steps after the interstitial, the engine and the click.
  void pauseSteps();
  void pauseBranch();
  void completedBranch();
  void failedBranch();
  /// Clears the three level flags before a scene is left.
  static void resetLevelFlags();
  /// Closes the settings panel with the driving controls back and time running.
  void backToPlay();
  /// The scene next moves on to: this one again within the mode, else the next mode's, else
  /// mode selection.
  std::string nextSceneName() const;
  /// Says on the result panels and in the log that next cannot go on, and why.
  void refuseNext(const std::string& why);

  int32_t unLockedLevels = 0;
  int32_t levelNo = 0;
  int32_t tractorId = 0;
  bool isMessageShown = false;
  bool isPaused = false;
  int32_t mode = 0;
  int32_t hits = 0;
  double lastHitTime = -1e9;
  int32_t pauseCount = 0;
  /// Complete has paid for this attempt.
  bool completed_ = false;
  FailureCause failureCause_ = FailureCause::None;
  hy::Ref<hy::AudioSource> failureSound_;
};

}  // namespace game
