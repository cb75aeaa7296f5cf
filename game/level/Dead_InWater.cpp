// The water trigger.
#include "game/level/Dead_InWater.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/level/UINController.h"

namespace game {

void Dead_InWater::onTriggerEnter(const hy::TriggerInfo& info) {
  if (info.otherObject->tag() != "MyTractor") return;
  hy::Log::info("waterrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr Dead");
  hy::AudioSource* sound = splashSound.get();
  if (sound && splashClip && sound->isActiveAndEnabled()) sound->playOneShot(splashClip);
  UINController::failLevel(FailureCause::Water, sound);
  hy::ParticleSystem* fx = splash.get();
  if (!fx) return;
  // The tractor's middle may still stand on the bank when its nose touches the rim: the splash
  // rises a little way from it toward the pond's middle, in the water.
  const hy::Vec2 from = info.otherObject->transform().position();
  const hy::Vec2 toPond = transform().position() - from;
  const float distance = toPond.length();
  const hy::Vec2 at =
      distance > 1e-4f ? from + toPond * (std::min(splashReach, distance) / distance) : from;
  fx->transform().setPosition(at);
  fx->gameObject().setActive(true);
  fx->play();
}

}  // namespace game
