// Makes the device back key (Escape on desktop) press a screen's buttons: the first of `buttons`
// that is shown is clicked, so a panel's close button comes before the screen's back button.
// While one of `blockers` is shown (a loading screen) the key does nothing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace hy {
class Button;
class GameObject;
}  // namespace hy

namespace content {

class BackKeyButtons : public hy::Component {
 public:
  /// In order of precedence.
  std::vector<hy::Ref<hy::Button>> buttons;
  std::vector<hy::Ref<hy::GameObject>> blockers;

 protected:
  void update() override;
};

}  // namespace content
