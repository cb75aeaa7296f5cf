// Click sounds for buttons whose handlers play none of their own.
#include "game/audio/ClickSoundButton.h"

#include "game/audio/SoundManager.h"

namespace game {

ClickSoundButton::ClickSoundButton(const ClickSoundButton& other)
    : hy::Copyable<ClickSoundButton, hy::Button>(other) {
  onClick.removeOwnedBy(SoundManager::clickListenerOwner());
}

SoundManager* ClickSoundButton::registeredWith() const {
  return registeredWith_.get();
}

void ClickSoundButton::registerWithManager() {
  if (registeredWith_) return;
  if (SoundManager* manager = SoundManager::instance.get()) {
    manager->AddButton(*this);
    registeredWith_ = manager;
  }
}

void ClickSoundButton::awake() {
  registerWithManager();
}

void ClickSoundButton::onEnable() {
  // Woken before any manager registered: catch up once, when one is there.
  registerWithManager();
}

void ClickSoundButton::start() {
  // A manager later in the same scene registers after this button woke, within the same build.
  registerWithManager();
}

void ClickSoundButton::onDestroy() {
  if (SoundManager* manager = registeredWith_.get()) manager->RemoveButton(*this);
  registeredWith_.reset();
}

}  // namespace game
