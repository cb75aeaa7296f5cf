// The water trigger.
#include "game/level/Dead_InWater.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/GameConstants.h"

namespace game {

void Dead_InWater::onTriggerEnter(const hy::TriggerInfo& info) {
  if (info.otherObject->tag() != "MyTractor") return;
  hy::Log::info("waterrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr Dead");
  GameConstants::isLevelFailed = true;
}

}  // namespace game
