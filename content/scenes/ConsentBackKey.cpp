// Back on the consent question: closes it when asked again, holds it on the first launch.
#include "content/scenes/ConsentBackKey.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/frontend/UserConsentManager.h"

namespace content {

void ConsentBackKey::onEnable() {
  if (hy::Input* input = runtime().service<hy::Input>()) input->addBackHandler(*this);
}

void ConsentBackKey::onDisable() {
  leaveInput();
}

bool ConsentBackKey::takeBack() {
  hy::GameObject* panel = question.get();
  if (!panel || !panel->activeInHierarchy()) return false;
  if (runtime().activeSceneIndex() != game::UserConsentManager::kConsentSceneIndex)
    panel->setActive(false);
  return true;
}

}  // namespace content
