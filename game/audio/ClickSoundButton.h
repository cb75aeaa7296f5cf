// A button that plays the sound manager's click on every press: "Cross" buttons the close
// click, all others the button click. It registers once, when it wakes, and unregisters when it
// is destroyed, so a panel opened and closed many times still plays one click per press.
#pragma once

#include "engine/core/object_db.h"
#include "engine/ui/button.h"

namespace game {

class SoundManager;

class ClickSoundButton : public hy::Copyable<ClickSoundButton, hy::Button> {
 public:
  ClickSoundButton() = default;
  /// A copy registers on its own: the manager's listener copied from the original is dropped.
  ClickSoundButton(const ClickSoundButton& other);

  /// The manager it is registered with, or null.
  SoundManager* registeredWith() const;

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;

 private:
  void registerWithManager();

  hy::Ref<SoundManager> registeredWith_;
};

}  // namespace game
