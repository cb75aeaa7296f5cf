// Opens a card with a little grow from 0.85 to full size. It counts real (unscaled) time,
// because the game is frozen at time scale 0 while its modal screens are up.
#pragma once

#include <functional>

#include "engine/core/component.h"

namespace content {

class PopIn : public hy::Copyable<PopIn> {
 public:
  /// How long the grow takes, real seconds.
  float duration = 0.3f;
  /// The scale the card starts from each time it is enabled.
  float fromScale = 0.85f;
  /// Called once per opening, on the first frame at least `duration` real seconds after the
  /// enable (the complete popup starts its count-up here).
  std::function<void()> onOpened;

  /// The grow has finished for this opening.
  bool opened() const { return opened_; }

 protected:
  void onEnable() override;
  void update() override;
  void onDisable() override;

 private:
  void setScale(float s);

  double openedAt_ = 0;
  bool opened_ = false;
};

}  // namespace content
