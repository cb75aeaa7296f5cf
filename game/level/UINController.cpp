// The level controller: level start, the per-frame check of the level flags, completion and
// every button of the level's screens.
#include "game/level/UINController.h"

#include <cstdio>
#include <limits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AndroidStoreManager.h"
#include "game/ads/GameServices.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"
#include "game/core/Counts.h"
#include "game/core/GameConstants.h"
#include "game/core/GameKeys.h"
#include "game/core/LevelsData.h"
#include "game/core/SceneRefs.h"
#include "game/level/HealthFlash.h"
#include "services/analytics/analytics_service.h"
#include "vehicle/DrivingControls.h"

namespace game {

// Set in awake(); other classes reach the level through it and check for null, so they also work
// in a scene without a controller.
hy::Ref<UINController> UINController::instance;
// The player's tractor's high engine loop, published by TractorController and used here only to
// find the group of engine sounds.
hy::Ref<hy::AudioSource> UINController::temp;

namespace {

// Added to the player's time for each hit when the stars are judged: two hits cost 10 seconds.
constexpr float kHitPenaltySeconds = 5;
// Share of the full health bar that one hit removes.
constexpr float kHitDamage = 0.2f;
// Completions without a failure in between that bring up the rate-us prompt.
constexpr int kRateUsEvery = 5;

/// The sound manager, when the scene has one (sounds are never a reason to stop a level).
SoundManager* sound() {
  return SoundManager::instance.get();
}
// Null when either the manager or its clip set is missing.
const SFX_Sounds* clips() {
  SoundManager* s = sound();
  return s ? s->SFX_spounds.get() : nullptr;
}
AdsManager* ads() {
  return AdsManager::Instance.get();
}

/// Seconds as the star texts show them: general notation, up to seven significant digits.
std::string starTime(float seconds) {
  // 90 becomes "90 sec" and 92.5 becomes "92.5 sec": this notation drops trailing zeros, and its
  // longest output fits the buffer with room to spare.
  char text[32];
  std::snprintf(text, sizeof text, "%.7g sec", static_cast<double>(seconds));
  return text;
}

std::string levelName(int32_t number) {
  return "Level_" + std::to_string(number);
}

/// The object that groups a tractor's sound sources: each source sits on its own child of it.
hy::GameObject& soundGroupOf(hy::AudioSource& source) {
  // A source without a parent stands for its own group, so the caller always gets an object to
  // switch.
  hy::GameObject& holder = source.gameObject();
  return holder.parent() ? *holder.parent() : holder;
}

}  // namespace

void UINController::ResetStatics() {
  instance.reset();
  temp.reset();
}

// Levels count from 1, so level 3 reads element 2. Nothing is checked here: the table must exist
// and levelNo must be within it.
const Levels& UINController::level() const {
  return levelsData->Level[static_cast<size_t>(levelNo - 1)];
}

// ---- Level start --------------------------------------------------------------------------------

void UINController::awake() {
  instance = this;
  mode = hy::prefs(runtime()).getInt(keys::kSelectedMode, 0);
  // The mode selects the unlock key, the star keys and the next scene, so a bad stored value is
  // replaced before anything uses it.
  if (mode < 0 || mode >= kModeCount) {
    hy::Log::warning(hy::cat("Stored mode ", mode, " is not a mode; playing mode 0"));
    mode = 0;
  }
}

void UINController::onEnable() {
  // Registered with this controller as owner, which is what lets onDisable() remove it; the lambda
  // holds a bare this and must not outlive the controller.
  GameServices::Ads(&runtime())
      .rewardedVideoCompleted.addListener([this](const std::string&) { OnCompleteRewardedVideo(); },
                                          this);
}

void UINController::onDisable() {
  GameServices::Ads(&runtime()).rewardedVideoCompleted.removeOwnedBy(this);
}

void UINController::start() {
  hy::PrefStore& store = hy::prefs(runtime());
  if (hy::Text* t = objectiveLeveText.get()) t->setEnabled(true);
  if (hy::Text* t = ObjectiveText.get()) t->setEnabled(true);

  // awake() has already limited the mode, so the last branch stands for the remaining valid mode.
  const std::string& unlockKey = mode == 0   ? GameConstants::UNLOCK_LEVELS_PREF_Mode0
                                 : mode == 1 ? GameConstants::UNLOCK_LEVELS_PREF_Mode1
                                 : mode == 2 ? GameConstants::UNLOCK_LEVELS_PREF_Mode2
                                             : GameConstants::UNLOCK_LEVELS_PREF_Mode3;
  unLockedLevels = store.getInt(unlockKey, 0);
  hy::Log::info(hy::cat("^^^^^^^^^^^^ mode is", mode, unLockedLevels));

  // A test build plays the level set on the component instead of the one chosen in the menus.
  levelNo = isTestBuild ? lvlnum : GameConstants::currentLevel;
  const int32_t levelCount = levelsData ? static_cast<int32_t>(levelsData->Level.size()) : 0;
  if (levelCount == 0) {
    hy::Log::warning("The level scene has no level table; nothing to play");
    // Leaves before time is stopped and the mission panel is scheduled.
    return;
  }
  if (levelNo < 1 || levelNo > levelCount) {
    hy::Log::warning(hy::cat("Level ", levelNo, " is not a level of this mode; playing level 1"));
    levelNo = 1;
  }
  const Levels& l = level();
  setText(ObjectiveText, l.objective);
  // The first line shows from the start; DisplayDialogues() brings the second when a trolley is
  // hooked.
  setText(dialogueTxt, l.gameDialogues.empty() ? std::string() : l.gameDialogues[0]);
  // One star has no time limit, as CheckForStars() gives it for any slower time, so its text is
  // blank.
  setText(OneStarTime, " ");
  setText(LC_OneStarTime, " ");
  setText(TwoStarTime, starTime(l.TwoStarTime));
  setText(LC_TwoStarTime, starTime(l.TwoStarTime));
  setText(ThreeStarTime, starTime(l.ThreeStarTime));
  setText(LC_ThreeStarTime, starTime(l.ThreeStarTime));

  tractorId = store.getInt(keys::kVehicleId, 0);
  if (hy::GameObject* anchor = l.TractorPosition.get()) GenerateTractor(*anchor);
  setActive(l.LevelProbs, true);
  // The level stands still behind the mission panel until OnPlayClick() sets time going.
  runtime().time().setTimeScale(0);
  // The mode is shown counted from 1: mode 1, level 3 reads "LEVEL 2 - 3".
  setText(objectiveLeveText, hy::cat("LEVEL ", mode + 1, " - ", levelNo));
  if (SoundManager* s = sound(); s && clips()) s->ChangeBackgroundSound(clips()->GamePlaySound);

  // Runs on across modes so that each level reports its own name: level 3 of mode 2 is 2 *
  // kLevelsPerMode + 3.
  AnalyticsLevelNumber = levelNo + mode * kLevelsPerMode;
  reportProgression(services::ProgressionStatus::Start);
  startRoutine("PanelMission", PanelMission());
}

void UINController::GenerateTractor(hy::GameObject& parent) {
  // Read again here because a test build takes its tractor from the component, not from the store.
  tractorId = isTestBuild ? tractor : hy::prefs(runtime()).getInt(keys::kVehicleId, 0);
  // An empty slot in the line-up is refused just like an id outside it.
  if (tractorId < 0 || tractorId >= static_cast<int32_t>(Tractors.size()) ||
      !Tractors[static_cast<size_t>(tractorId)]) {
    hy::Log::warning(hy::cat("Tractor ", tractorId, " is not in the line-up; using tractor 0"));
    tractorId = 0;
  }
  // Comes after the fallback, because even tractor 0 needs a line-up with something in it.
  if (Tractors.empty()) return;
  hy::GameObject* t = Tractors[static_cast<size_t>(tractorId)].get();
  if (!t) return;
  // As a child of the anchor with zero local position and rotation, the tractor takes the anchor's
  // exact place and heading. It is released below so that it drives free of that object.
  t->setParent(&parent);
  t->transform().setLocalPosition({0, 0});
  t->transform().setLocalRotation(0);
  // There may be fewer icons than tractors; the image then keeps its picture.
  if (hy::Image* icon = TractorImage.get();
      icon && tractorId < static_cast<int32_t>(TractorIcons.size())) {
    icon->picture = TractorIcons[static_cast<size_t>(tractorId)];
  }
  t->setActive(true);
  t->setParent(nullptr, true);
}

hy::Routine UINController::PanelMission() {
  // Must be real time: start() has set the time scale to 0, and a scaled wait would never end.
  co_await hy::waitRealtime(0.5f);
  setActive(statmentPanel, true);
  GameConstants::isFromGamePlay = true;
}

void UINController::OnPlayClick() {
  runtime().time().setTimeScale(1);
  setActive(statmentPanel, false);
  setActive(DriveCanvas, true);
  setActive(gamePlay, true);
  // The level clock starts only here, so reading the mission panel costs the player no time.
  if (levelsData) levelsData->StartCounter = true;
}

void UINController::DisplayDialogues() {
  if (!levelsData || levelNo < 1) return;
  const Levels& l = level();
  // A level with a single line keeps showing it.
  if (l.gameDialogues.size() > 1) setText(dialogueTxt, l.gameDialogues[1]);
}

// ---- The per-frame check ------------------------------------------------------------------------

void UINController::update() {
  // holdScreen() sets this, so a branch runs once and not again on every frame while its flag
  // stays up.
  if (isMessageShown) return;
  // The order decides when several flags are up: a pause comes first, and a completed attempt wins
  // over a failed one.
  if (GameConstants::isGamePaused) {
    pauseBranch();
  } else if (GameConstants::islevelCompleted) {
    completedBranch();
  } else if (GameConstants::isLevelFailed) {
    failedBranch();
  }
}

void UINController::stopDriving() {
  setActive(DriveCanvas, false);
  setActive(gamePlay, false);
  if (levelsData) levelsData->StartCounter = false;
}

// The end of every branch of update(): it latches the check and freezes time until a button
// releases both.
void UINController::holdScreen() {
  setActive(statmentPanel, false);
  isMessageShown = true;
  runtime().time().setTimeScale(0);
}

void UINController::reportProgression(services::ProgressionStatus status) {
  GameServices::Analytics(&runtime()).progressionEvent(status, levelName(AnalyticsLevelNumber));
}

// Finishes what pauseSteps() began when the pause was asked for: the freeze and the panel wait for
// this check.
void UINController::pauseBranch() {
  holdScreen();
  setActive(gamePlay, false);
  setActive(gamePaused, true);
}

void UINController::completedBranch() {
  hy::PrefStore& store = hy::prefs(runtime());
  StopSound();
  if (SoundManager* s = sound(); s && clips()) s->PlaySoundSFX(clips()->LevelCompleteSound);
  stopDriving();

  if (store.getInt(keys::kIsRateUsDone, 0) == 0) {
    store.setInt(keys::kCompleteCount, clampedAdd(store.getInt(keys::kCompleteCount, 0), 1));
    // With 4 stored, this completion makes 5: the prompt opens and the count returns to 0.
    // Complete() then waits for one of the prompt's two buttons, both of which call it.
    if (store.getInt(keys::kCompleteCount) == kRateUsEvery) {
      setActive(RateUsPanel, true);
      store.setInt(keys::kCompleteCount, 0);
    } else {
      Complete();
    }
  } else {
    Complete();
  }
  holdScreen();
  if (SoundManager* s = sound()) s->PauseAllSound();
  if (AdsManager* a = ads()) {
    a->HideDefaultBanner();
    a->ShowCompleteBanner();
    a->ShowCompleteAd();
  }
  reportProgression(services::ProgressionStatus::Complete);
}

void UINController::failedBranch() {
  if (SoundManager* s = sound(); s && clips()) s->PlaySoundSFX(clips()->LevelFailSound);
  stopDriving();
  // A failure starts the count towards the rate-us prompt again, so four completions followed by a
  // failure leave 0.
  hy::prefs(runtime()).setInt(keys::kCompleteCount, 0);
  holdScreen();
  setActive(levelFailed, true);
  // Offered only when a rewarded video is ready, since watching it is what pays for the skip.
  setActive(SkipLevelBtn, ads() && ads()->isRewardedAvailAble());
  if (hy::Text* why = FailureCauseText.get()) {
    const std::string_view line = failureCauseText(failureCause_);
    why->text = line.empty() ? " " : std::string(line);
    // With no recorded cause the line is hidden altogether.
    why->gameObject().setActive(!line.empty());
  }
  if (SoundManager* s = sound()) s->PauseAllSound();
  // The yard falls silent with the freeze, but the splash or crunch that failed the attempt is
  // heard out: cut off, the player would not hear what happened.
  if (hy::AudioSource* why = failureSound_.get()) why->mute = false;
  if (AdsManager* a = ads()) {
    a->HideDefaultBanner();
    a->ShowFailBanner();
    a->ShowFailAd();
  }
  reportProgression(services::ProgressionStatus::Fail);
}

// ---- Completion ---------------------------------------------------------------------------------

void UINController::CheckForStars() {
  if (!levelsData || levelNo < 1) return;
  hy::PrefStore& store = hy::prefs(runtime());
  const std::string key = keys::stars(mode, levelNo);
  const int32_t previous = store.getInt(key, 0);
  LevelsData& data = *levelsData;
  // The penalty goes into the clock itself: 80 s with two hits is judged as 90 s. A second call
  // would add it again; ParkingSpot calls this once per attempt.
  data.TimeCount += static_cast<float>(hits) * kHitPenaltySeconds;
  if (hy::Text* shown = data.TimeText.get()) setText(completedScoreText, shown->text);
  data.StartCounter = false;

  const Levels& l = level();
  const float t = data.TimeCount;
  // The limits are inclusive. With limits of 60 and 90 s, 60 earns three stars, 60.5 earns two and
  // 91 earns one.
  EarnedStars = t <= l.ThreeStarTime ? 3 : t <= l.TwoStarTime ? 2 : 1;
  for (int i = 0; i < EarnedStars && i < static_cast<int>(Stars.size()); ++i)
    setActive(Stars[static_cast<size_t>(i)], true);
  // Keeps the best result: two stars after an earlier three change nothing.
  if (EarnedStars > previous) store.setInt(key, EarnedStars);
}

void UINController::Complete() {
  // The rate-us prompt's buttons and the completion branch can each get here: pay once.
  if (completed_) return;
  completed_ = true;
  hy::PrefStore& store = hy::prefs(runtime());
  // Pays 100 plus 50 for each star, so three stars bring 250, with the total held at kMaxCash.
  // EarnedStars must already be set by CheckForStars().
  store.setInt(GameConstants::CASH_PREF,
               clampedAdd(store.getInt(GameConstants::CASH_PREF, 0), 50 * EarnedStars + 100,
                          std::numeric_limits<int32_t>::min(), kMaxCash));
  setActive(levelCompleted, true);
  hy::Log::info(hy::cat(levelNo, "---------------", unLockedLevels));
  // Finishing level 4 with 4 unlocked stores 5; replaying level 2 leaves the store alone, so
  // progress never goes backwards.
  if (levelNo + 1 > unLockedLevels) {
    if (const std::string* key = GameConstants::UnlockLevelsPrefForMode(mode)) {
      store.setInt(*key, levelNo + 1);
      store.save();
    }
  }
  hy::Log::info(hy::cat(store.getInt(GameConstants::UNLOCK_LEVELS_PREF_Mode0, 0)));
}

// Switching off the whole group silences the idle and load loops together; before a tractor has
// published its source this does nothing.
void UINController::StopSound() {
  if (hy::AudioSource* s = temp.get()) soundGroupOf(*s).setActive(false);
}

void UINController::ResumeSound() {
  if (hy::AudioSource* s = temp.get()) soundGroupOf(*s).setActive(true);
}

// ---- Pause --------------------------------------------------------------------------------------

void UINController::OnPauseClick() {
  // Only the first pause shows the ad here. After later pauses it waits for OnRestartClick() or
  // OnMenuClick(), which test for a count other than 1.
  if (pauseCount++ == 0) {
    if (AdsManager* a = ads()) a->ShowPauseInterstial();
  }
  StopSound();
  if (SoundManager* s = sound()) s->ButtonClick();
  pauseSteps();
}

// The same pause without the ad and the click sound. It still counts, so a later press of the
// pause button is no longer the first.
void UINController::PauseForBackground() {
  ++pauseCount;
  StopSound();
  pauseSteps();
}

void UINController::pauseSteps() {
  setActive(DriveCanvas, false);
  setActive(gamePlay, false);
  // Raised for update() to see; the freeze and the pause panel follow from there.
  GameConstants::isGamePaused = true;
  isPaused = true;
  if (levelsData && levelsData->TimeText) setText(PauseScore, levelsData->TimeText->text);
  if (SoundManager* s = sound()) s->PauseAllSound();
  if (AdsManager* a = ads()) {
    a->HideDefaultBanner();
    a->ShowPauseBanner();
  }
}

void UINController::OnResumeClick() {
  if (AdsManager* a = ads()) {
    a->HidePauseBanner();
    a->ShowDefaultBanner();
  }
  ResumeSound();
  if (SoundManager* s = sound()) {
    s->ResumeAllsounds();
    s->ButtonClick();
  }
  setActive(DriveCanvas, true);
  // Both this latch and the pause flag have to be cleared: with the latch left, update() would
  // ignore later flags, and with the flag left, it would pause again.
  isMessageShown = false;
  isPaused = false;
  runtime().time().setTimeScale(1);
  resetLevelFlags();
  setActive(gamePaused, false);
  setActive(gamePlay, true);
}

// ---- Leaving the level --------------------------------------------------------------------------

void UINController::resetLevelFlags() {
  GameConstants::isGamePaused = false;
  GameConstants::isLevelFailed = false;
  GameConstants::islevelCompleted = false;
}

void UINController::OnRestartClick() {
  if (SoundManager* s = sound()) s->ButtonClick();
  resetLevelFlags();
  // Read before isPaused is cleared below. A count of 1 means the first pause has already shown
  // its ad.
  if (isPaused && pauseCount != 1) {
    if (AdsManager* a = ads()) a->ShowPauseInterstial();
  }
  isMessageShown = false;
  isPaused = false;
  runtime().time().setTimeScale(1);
  setActive(gamePaused, false);
  setActive(levelFailed, false);
  setActive(levelCompleted, false);
  setActive(gamePlay, true);
  if (AdsManager* a = ads()) {
    a->HideCurrentBanner();
    a->ShowDefaultBanner();
  }
  if (SoundManager* s = sound()) s->ResumeAllsounds();
  // currentLevel is unchanged, so the reloaded scene starts the same level again.
  runtime().loadScene(runtime().activeSceneName());
}

void UINController::OnMenuClick() {
  if (AdsManager* a = ads()) {
    a->HideCurrentBanner();
    a->ShowDefaultBanner();
  }
  if (SoundManager* s = sound()) s->ButtonClick();
  resetLevelFlags();
  if (isPaused) {
    if (pauseCount != 1) {
      if (AdsManager* a = ads()) a->ShowPauseInterstial();
    }
    // Leaving from the pause is neither a win nor a loss; a finished attempt was already reported
    // by its own branch.
    reportProgression(services::ProgressionStatus::Undefined);
  }
  isMessageShown = false;
  isPaused = false;
  runtime().time().setTimeScale(1);
  setActive(gamePaused, false);
  setActive(levelFailed, false);
  setActive(levelCompleted, false);
  if (SoundManager* s = sound()) {
    s->ResumeAllsounds();
    if (clips()) s->ChangeBackgroundSound(clips()->DefaultMainMenuSound);
  }
  runtime().loadScene("VehicleSelectionScene");
}

// Looks one level ahead without changing anything. Within the mode the same scene serves again;
// past its last level modes 0 to 2 lead to the next mode's scene, and any other to the mode
// selection.
std::string UINController::nextSceneName() const {
  static constexpr const char* kNextModeScene[] = {"2.AnimalTranport", "3.HaylageTransport",
                                                   "4..MilkTransport"};
  if (GameConstants::currentLevel + 1 <= kLevelsPerMode) return runtime().activeSceneName();
  return mode >= 0 && mode <= 2 ? kNextModeScene[mode] : "ModeSelection";
}

// Flags, time scale and level number stay as they were, so the panel remains usable.
void UINController::refuseNext(const std::string& why) {
  hy::Log::warning("Next stays on this level's panel: " + why);
  for (const hy::Ref<hy::Text>& t : NextUnavailableTexts) {
    setText(t, "The next levels are not ready yet.");
    if (hy::Text* text = t.get()) text->gameObject().setActive(true);
  }
}

void UINController::OnNextClick() {
  hy::PrefStore& store = hy::prefs(runtime());
  if (SoundManager* s = sound()) s->ButtonClick();
  // A scene that cannot be built would leave the player on a reset level with nowhere to go:
  // ask first, and change nothing when the answer is no.
  const std::string next = nextSceneName();
  if (const std::string why = runtime().buildList().problemWith(next); !why.empty())
    return refuseNext(why);
  resetLevelFlags();
  isMessageShown = false;
  runtime().time().setTimeScale(1);
  levelNo = store.getInt(keys::kLevelNumber, 0);
  if (AdsManager* a = ads()) {
    a->HideCurrentBanner();
    a->ShowDefaultBanner();
  }
  if (SoundManager* s = sound()) {
    s->ResumeAllsounds();
    if (clips()) s->ChangeBackgroundSound(clips()->DefaultMainMenuSound);
  }
  GameConstants::currentLevel += 1;
  // Past the last level of mode 1 this stores mode 2 and starts at level 1, matching the scene
  // picked above. That name was worked out before the increment; asking again here would look one
  // level too far.
  if (GameConstants::currentLevel > kLevelsPerMode && mode >= 0 && mode <= 2) {
    GameConstants::currentLevel = 1;
    store.setInt(keys::kSelectedMode, mode + 1);
  }
  runtime().loadScene(next);
}

// ---- Skip level ---------------------------------------------------------------------------------

void UINController::OnSkipLevelClick() {
  if (SoundManager* s = sound()) s->ButtonClick();
  if (AdsManager* a = ads()) a->ShowRewardedVideo();
  GameServices::Analytics(&runtime())
      .adEvent(services::AdAction::Show, services::AdType::RewardedVideo, "", "SkipLevel");
}

void UINController::OnCompleteRewardedVideo() {
  setActive(SkipLevelBtn, false);
  // Unlocks the next level as Complete() does, but pays no cash and stores no stars.
  if (levelNo + 1 > unLockedLevels) {
    if (const std::string* key = GameConstants::UnlockLevelsPrefForMode(mode)) {
      hy::PrefStore& store = hy::prefs(runtime());
      store.setInt(*key, levelNo + 1);
      store.save();
    }
  }
  OnNextClick();
}

// ---- Rate us and more games ---------------------------------------------------------------------

void UINController::OnRateUsClick() {
  if (SoundManager* s = sound()) s->ButtonClick();
  // Set on the press, whatever the player does in the store; from then on completedBranch() goes
  // straight to Complete().
  hy::prefs(runtime()).setInt(keys::kIsRateUsDone, 1);
  AndroidStoreManager::GetInstance()->OpenRateUsLink();
  // The prompt closes on either answer (left open, a second press would pay again).
  setActive(RateUsPanel, false);
  Complete();
}

// The done mark stays unset, so the prompt returns after another full count of completions.
void UINController::OnMayBeLater() {
  if (SoundManager* s = sound()) s->ButtonClick();
  setActive(RateUsPanel, false);
  Complete();
}

void UINController::OnMoreGamesClick() {
  if (SoundManager* s = sound()) s->ButtonClick();
  AndroidStoreManager::GetInstance()->OpenMoreAppsLink();
}

// ---- Settings -----------------------------------------------------------------------------------

void UINController::OnClickSettingBtn() {
  if (SoundManager* s = sound()) s->ButtonClick();
  setActive(gamePlay, false);
  setActive(DriveCanvas, false);
  setActive(settingPanel, true);
  // Freezes time directly without raising the pause flag, so update() does not open the pause
  // panel over the settings.
  runtime().time().setTimeScale(0);
}

void UINController::OnCrossSettingPanel() {
  if (SoundManager* s = sound()) s->ButtonClick();
  setActive(DriveCanvas, true);
  setActive(gamePlay, true);
  runtime().time().setTimeScale(1);
  setActive(settingPanel, false);
}

// Shared end of both control choices: picking one closes the settings and resumes driving.
void UINController::backToPlay() {
  runtime().time().setTimeScale(1);
  setActive(settingPanel, false);
  setActive(DriveCanvas, true);
  setActive(gamePlay, true);
}

void UINController::OnClickSteeringWheel() {
  if (SoundManager* s = sound()) s->ButtonClick();
  vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::SteeringWheel);
  backToPlay();
}

void UINController::OnClickBtns() {
  if (SoundManager* s = sound()) s->ButtonClick();
  vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::Buttons);
  backToPlay();
}

// ---- Hazards ------------------------------------------------------------------------------------

void UINController::hitToProb() {
  hy::Image* bar = HealthBar.get();
  // Without a health bar hits still count towards the time penalty, but they cannot fail the
  // level.
  if (bar) bar->setFillAmount(bar->fillAmount() - kHitDamage);
  ++hits;
  // PropHit compares new contacts with this time to treat them as part of the same bump.
  lastHitTime = runtime().time().time();
  if (bar) {
    if (auto* flash = bar->gameObject().getComponent<HealthFlash>()) flash->flash();
  }
  if (bar && bar->fillAmount() <= 0) failLevel(FailureCause::Hits, hitSound.get());
}

void UINController::failLevel(FailureCause cause, hy::AudioSource* sound) {
  GameConstants::isLevelFailed = true;
  UINController* c = instance.get();
  // The first cause stays: a tractor that drives into the pond and then touches an animal still
  // reads the pond's line. The flag above goes up regardless, and update() shows the failed
  // screen.
  if (!c || c->failureCause_ != FailureCause::None) return;
  c->failureCause_ = cause;
  c->failureSound_ = sound;
}

}  // namespace game
