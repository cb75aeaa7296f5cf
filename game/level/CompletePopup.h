// On the level-complete panel: counts the finishing time and the cash reward up from zero in
// twenty steps with a tick each, then shows the next and home buttons. The game is frozen while
// the panel is up, so the count-up waits in real time.
//
// Timeline from StartRoutine: steps at 0.1 s .. 2.0 s, ticks at 0.2 s .. 2.1 s, the exact totals
// at 2.1 s, the buttons at 2.6 s.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/core/routine.h"

namespace hy {
class Text;
}

namespace game {

class CompletePopup : public hy::Component {
 public:
  /// The reward and the time being counted up.
  hy::Ref<hy::Text> Coins;
  hy::Ref<hy::Text> Time;
  /// Inactive until the count-up ends.
  hy::Ref<hy::GameObject> NextBtn;
  hy::Ref<hy::GameObject> HomBtn;

  /// Starts the count-up (the panel's opening animation calls it when it ends).
  void StartRoutine();

  /// "mm:ss:" then the whole milliseconds with no leading zeros: 83.25 s is "01:23:250".
  static std::string FormatTime(int32_t minutes, int32_t seconds, float fraction);

 protected:
  void onEnable() override;

 private:
  hy::Routine ScoreTween();
  void showTime(float seconds);

  float timer = 0;
  int32_t coins = 0;
  float TotalTime = 0;
  int32_t totalCoins = 0;
  int32_t min = 0;
  int32_t sec = 0;
  float milisec = 0;
};

}  // namespace game
