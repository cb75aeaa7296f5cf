// The play camera's follow with lead.
#include "vehicle/FollowCamera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"

namespace vehicle {

void FollowCamera::start() {
  snap();
}

void FollowCamera::snap() {
  const hy::GameObject* t = target.get();
  if (!t) return;
  lead_ = {};
  lastTarget_ = t->transform().position();
  hasLast_ = true;
  transform().setPosition(lastTarget_);
}

hy::Vec2 FollowCamera::velocityOf(const hy::GameObject& t, float dt) {
  const hy::Vec2 at = t.transform().position();
  hy::Vec2 v;
  if (const auto* rb = t.getComponent<hy::Rigidbody>(); rb && rb->hasBody()) {
    v = rb->velocity();
  } else if (hasLast_ && dt > 0) {
    v = (at - lastTarget_) / dt;
  }
  lastTarget_ = at;
  hasLast_ = true;
  return v;
}

void FollowCamera::update() {
  const hy::GameObject* t = target.get();
  const float dt = runtime().time().deltaTime();
  if (!t || dt <= 0) return;
  const hy::Vec2 velocity = velocityOf(*t, dt);
  hy::Vec2 wanted = velocity * lead;
  if (const float len = wanted.length(); len > maxLead) wanted *= maxLead / len;
  lead_ += (wanted - lead_) * (1 - std::exp(-dt / leadSmoothTime));
  // The easing trails a moving target by about velocity x smoothTime; aiming that much further
  // on cancels the trail, so the lead is what the player sees.
  const hy::Vec2 goal = t->transform().position() + lead_ + velocity * smoothTime;
  const hy::Vec2 at = transform().position();
  transform().setPosition(at + (goal - at) * (1 - std::exp(-dt / smoothTime)));
}

}  // namespace vehicle
