// The main menu: the default banner, Play on to tractor selection, More games, and Exit with a
// Yes/No panel that brings the exit banner and interstitial. The device back key opens the exit
// panel too, once the menu has been up for a while.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_db.h"

namespace game {

class UIMainMenu : public hy::Component {
 public:
  /// Seconds of scaled time before the back key opens the exit panel (after start and after No).
  static constexpr float kBackKeyArmDelay = 3;
  /// Where Play goes.
  static constexpr const char* kPlayScene = "VehicleSelectionScene";

  /// The exit-confirmation panel with Yes and No; authored inactive.
  hy::Ref<hy::GameObject> exitPanel;
  /// The menu's own buttons; authored active.
  hy::Ref<hy::GameObject> gamePanel;
  /// The back key opened the exit panel and it is still showing.
  bool ExitShown = false;
  /// The back key is armed.
  bool CanExit = false;

  void OnPlayClick();
  void OnMoreGamesClick();
  /// Swaps the default banner for the exit banner, asks for the exit interstitial, opens the
  /// exit panel.
  void OnExitClick();
  /// Back to the menu, with the back key disarmed for kBackKeyArmDelay.
  void OnNoClick();
  /// Quits at once.
  void OnYesClick();
  /// Arms the back key.
  void ExitTrue();

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
