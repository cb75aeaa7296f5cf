// The startled animal's jump, turn and trot.
#include "game/level/AnimalStartle.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/level/AnimalLoop.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;

/// Fast at first, settling gently: a trot that pulls up.
float easeOut(float k) {
  return 1 - (1 - k) * (1 - k);
}

}  // namespace

void AnimalStartle::awake() {
  // Every animal of the yard carries one: it takes no update until it is startled.
  if (!started_) setEnabled(false);
}

void AnimalStartle::startle(hy::Vec2 from) {
  if (started_) return;
  started_ = true;
  setEnabled(true);
  t_ = 0;
  hy::Transform& t = transform();
  startPosition_ = t.position();
  startRotation_ = t.rotation();
  startScale_ = t.localScale();
  const hy::Vec2 off = startPosition_ - from;
  const float d = off.length();
  // Hit dead centre it backs off along its own tail.
  away_ = d > 1e-4f ? off * (1 / d) : t.up() * -1.0f;
  // Its nose is its up axis: it turns by the smaller way toward `away_`, at most `turn`.
  const float nose = std::atan2(t.up().y, t.up().x) * 180 / kPi;
  const float wanted = std::atan2(away_.y, away_.x) * 180 / kPi;
  const float diff = std::remainder(wanted - nose, 360.0f);
  turnBy_ = std::clamp(diff, -turn, turn);
  // A walker stops walking; it stands where the trot leaves it.
  if (auto* loop = gameObject().getComponent<AnimalLoop>()) loop->setEnabled(false);
  if (hy::AudioSource* s = sound.get(); s && clip && s->isActiveAndEnabled()) s->playOneShot(clip);
}

void AnimalStartle::update() {
  t_ = std::min(seconds, t_ + runtime().time().unscaledDeltaTime());
  if (t_ >= seconds) setEnabled(false);
  const float k = seconds > 0 ? t_ / seconds : 1;
  // The jump is the first third: up and down once.
  const float jump = k < 1.0f / 3 ? std::sin(k * 3 * kPi) : 0;
  const float grow = 1 + pop * jump;
  hy::Transform& t = transform();
  t.setLocalScale(startScale_ * grow);
  t.setPositionAndRotation(startPosition_ + away_ * (run * easeOut(k)),
                           startRotation_ + turnBy_ * easeOut(std::min(1.0f, k * 1.5f)));
}

}  // namespace game
