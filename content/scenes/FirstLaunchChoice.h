// The main menu's first-launch question: while the store has no record of it, the menu opens
// with the first-launch panel, where the player picks the wheel or the buttons and the right or
// the left hand. The tiles only ring the pick; OK makes it the run's driving controls
// (vehicle::DrivingControls), the back key closes the panel keeping the defaults (the wheel,
// right-handed). Either way the panel is answered: that one fact is stored, as the consent
// answer is, so it does not ask again; the choices themselves last for the run.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_db.h"
#include "engine/input/input.h"

namespace content {

struct FirstLaunchPanel;

class FirstLaunchChoice : public hy::Component, public hy::BackHandler {
 public:
  hy::Ref<hy::GameObject> panel;
  std::array<hy::Ref<hy::GameObject>, 2> steeringRings;
  std::array<hy::Ref<hy::GameObject>, 2> handRings;
  /// The pick on the panel: the wheel (else the buttons), the left hand (else the right).
  bool wheel = true;
  bool leftHanded = false;

  /// Takes the panel's parts and binds its tiles and OK.
  void bind(const FirstLaunchPanel& built);
  /// Opens the panel on the run's choices (the menu's start does when the store has no answer).
  void ask();

  void chooseWheel(bool steeringWheel);
  void chooseLeftHanded(bool left);
  /// Makes the pick the run's, closes the panel, stores that it was answered.
  void OnClickOk();

  /// A question asked over the screen.
  int backPriority() const override { return 200; }
  /// Closes the panel keeping the defaults, while it is open.
  bool takeBack() override;

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void showPick();
  void close();
};

}  // namespace content
