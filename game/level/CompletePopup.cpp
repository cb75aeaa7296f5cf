// The complete popup's count-up.
#include "game/level/CompletePopup.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"
#include "game/core/LevelsData.h"
#include "game/core/SceneRefs.h"
#include "game/level/UINController.h"

namespace game {
namespace {

// Counts the time and coins up in a coroutine. Enabling the panel resets the counters and takes
// the targets from the UINController instance, so it must come before StartRoutine; ScoreTween
// then adds a twentieth of each target per step, redraws both texts, and finishes on the exact
// totals before showing the buttons.
constexpr int kSteps = 20;
constexpr float kStepSeconds = 0.1f;

float levelTime() {
  UINController* c = UINController::instance.get();
  return c && c->levelsData ? c->levelsData->TimeCount : 0;
}

}  // namespace

std::string CompletePopup::FormatTime(int32_t minutes, int32_t seconds, float fraction) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%d", static_cast<int>(minutes),
                static_cast<int>(seconds), static_cast<int>(std::floor(fraction * 1000)));
  return text;
}

void CompletePopup::onEnable() {
  timer = 0;
  coins = 0;
  TotalTime = levelTime();
  setText(Time, "00:00:0000");
  setText(Coins, "0");
  const UINController* c = UINController::instance.get();
  // Three earned stars give 250; without a controller the reward is 100.
  totalCoins = 50 * (c ? c->EarnedStars : 0) + 100;
}

void CompletePopup::StartRoutine() {
  startRoutine("ScoreTween", ScoreTween());
}

void CompletePopup::showTime(float seconds) {
  // For 83.25 the remainder 23.25 gives 23 seconds, the quotient gives 1 minute, and 0.25 is left
  // as the fraction.
  sec = static_cast<int32_t>(std::floor(std::fmod(seconds, 60.0f)));
  min = static_cast<int32_t>(std::floor(seconds / 60));
  milisec = seconds - std::floor(seconds);
  setText(Time, FormatTime(min, sec, milisec));
}

hy::Routine CompletePopup::ScoreTween() {
  co_await hy::waitRealtime(kStepSeconds);
  for (int k = 1; k <= kSteps; ++k) {
    timer += TotalTime / kSteps;
    coins += totalCoins / kSteps;
    showTime(timer);
    setText(Coins, std::to_string(coins));
    co_await hy::waitRealtime(kStepSeconds);
    SoundManager* s = SoundManager::instance.get();
    if (s && s->SFX_spounds) s->PlaySoundSFX(s->SFX_spounds->TargetCompleteSound);
  }
  // Integer division drops the remainder: 250 coins climb by 12 a step to 240, so the full reward
  // is written here.
  setText(Coins, std::to_string(totalCoins));
  TotalTime = levelTime();
  showTime(TotalTime);
  co_await hy::waitRealtime(0.5f);
  if (hy::GameObject* o = NextBtn.get()) o->setActive(true);
  if (hy::GameObject* o = HomBtn.get()) o->setActive(true);
}

}  // namespace game
