// Makes the device back key (Escape on desktop) press a screen's buttons: the first of `buttons`
// that is shown is clicked, so a panel's close button comes before the screen's back button.
// While one of `blockers` is shown (a loading screen) the key does nothing. A press it uses is
// used up: nothing else on the screen hears it, in that frame or while the key stays held.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/input/input.h"

namespace hy {
class Button;
class GameObject;
}  // namespace hy

namespace content {

class BackKeyButtons : public hy::Component, public hy::BackHandler {
 public:
  /// A screen's panels: under a question asked over the screen, and under the ads.
  static constexpr int kBackPriority = 100;

  /// In order of precedence.
  std::vector<hy::Ref<hy::Button>> buttons;
  std::vector<hy::Ref<hy::GameObject>> blockers;

  int backPriority() const override { return kBackPriority; }
  bool takeBack() override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace content
