// The tractor's drive, steering, grip, crash handling and engine sound.
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/tyre_grip.h"

namespace vehicle {
namespace {

/// Share of the weight on the front axle; the rest is on the big rear wheels.
constexpr float kFrontLoad = 0.45f;
/// Below this the tractor counts as standing: the pedal that was braking now drives.
constexpr float kStandstill = 0.3f;
/// Share of the full revs that the reverse speed limit takes.
constexpr float kReverseRevs = 0.6f;

float approach(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

void VehicleController::awake() {
  makeSounds();
}

void VehicleController::onEnable() {
  if (startEngineOnEnable) setEngineRunning(true);
  onVehicleEnabled();
}

void VehicleController::start() {
  // A tractor woken by a build has its sound sources, made in its awake, woken after its own
  // onEnable: the engine it started there is heard from here.
  setEngineRunning(engineRunning_);
}

void VehicleController::onDisable() {
  input_ = {};
  throttle_ = 0;
}

void VehicleController::setEngineRunning(bool running) {
  engineRunning_ = running;
  for (hy::AudioSource* s : {idle_.get(), load_.get(), beep_.get()}) {
    if (!s) continue;
    if (!running) {
      s->stop();
    } else if (s != beep_.get() && !s->isPlaying() && s->clip && s->isActiveAndEnabled()) {
      s->play();
    }
  }
}

float VehicleController::lockAt(float metresPerSecond) const {
  const float f = std::clamp(std::abs(metresPerSecond) / std::max(topSpeed, 0.1f), 0.0f, 1.0f);
  return steerLock * (1 - (1 - steerLockAtTopSpeed) * f);
}

hy::GameObject* VehicleController::engineSounds() const {
  return sounds_.get();
}

hy::Vec2 VehicleController::hitchWorld() const {
  return transform().transformPoint(hitchPoint);
}

DrivingInput VehicleController::readInput() const {
  const hy::GameObject* shown = controls.get();
  if (!shown || !shown->activeInHierarchy()) return {};
  const DrivingControls* c = shown->getComponent<DrivingControls>();
  if (!c || !c->isActiveAndEnabled()) return {};
  return c->current();
}

void VehicleController::fixedUpdate() {
  hy::Rigidbody* body = gameObject().getComponent<hy::Rigidbody>();
  input_ = readInput();
  if (!engineRunning_) input_ = {input_.steer, 0, 0, false};
  if (!body || body->type() != hy::BodyType::Dynamic) {
    speed_ = 0;
    throttle_ = 0;
    return;
  }
  const float dt = runtime().time().fixedDeltaTime();
  speed_ = body->velocity().dot(transform().up());

  const float target = -input_.steer * lockAt(speed_);
  const bool centring = std::abs(target) < std::abs(steerAngle_);
  steerAngle_ = approach(steerAngle_, target, steerSpeed * (centring ? 1.5f : 1.0f) * dt);

  drive(*body, dt);
  applyGrip(*body, dt);
  speed_ = body->velocity().dot(transform().up());
}

void VehicleController::drive(hy::Rigidbody& body, float dt) {
  const float m = body.bodyMass();
  if (m <= 0) return;
  const hy::Vec2 heading = transform().up();
  const float v = speed_;
  float dv = 0;  // change of speed along the heading this step
  throttle_ = 0;
  braking_ = false;
  auto brake = [&](float amount) {
    braking_ = true;
    dv = -std::copysign(std::min(brakeDeceleration * amount * dt, std::abs(v)), v);
  };
  if (input_.handbrake || !engineRunning_) {
    brake(1);
  } else if (input_.throttle > 0 && input_.brake > 0) {
    brake(std::max(input_.throttle, input_.brake));
  } else if (input_.throttle > 0) {
    if (v < -kStandstill) {
      brake(input_.throttle);
    } else {
      throttle_ = input_.throttle;
      dv = std::clamp(driveForce / m * input_.throttle * dt, 0.0f, std::max(topSpeed - v, 0.0f));
    }
  } else if (input_.brake > 0) {
    if (v > kStandstill) {
      brake(input_.brake);
    } else {
      throttle_ = -input_.brake;
      dv = -std::clamp(driveForce / m * input_.brake * dt, 0.0f, std::max(reverseSpeed + v, 0.0f));
    }
  } else {
    dv = -std::copysign(std::min(coastDeceleration * dt, std::abs(v)), v);
  }
  // Beyond a limit (pushed downhill by a trolley, or a limit lowered) the tractor eases back.
  if (v > topSpeed) dv = std::min(dv, -(v - topSpeed) * 0.2f);
  if (v < -reverseSpeed) dv = std::max(dv, (-reverseSpeed - v) * 0.2f);
  if (dv != 0) body.addImpulseAtPosition(heading * (m * dv), body.worldCenterOfMass());
}

void VehicleController::applyGrip(hy::Rigidbody& body, float dt) {
  const float m = body.bodyMass();
  const float inertia = body.inertia();
  if (m <= 0 || inertia <= 0) return;
  struct Axle {
    hy::Vec2 point;
    hy::Vec2 side;
    float maxImpulse;
    float applied = 0;
  };
  const float rot = transform().rotation();
  Axle axles[2] = {
      {transform().transformPoint({0, frontAxle}), hy::rotated({1, 0}, rot + steerAngle_),
       grip * kGravity * m * kFrontLoad * dt},
      {transform().transformPoint({0, rearAxle}), transform().right(),
       grip * kGravity * m * (1 - kFrontLoad) * dt},
  };
  // Two passes: each axle's correction turns the body, which the other axle then sees.
  for (int pass = 0; pass < 2; ++pass) {
    for (Axle& a : axles) {
      const float wanted = slipImpulse(body, a.point, a.side);
      const float total = std::clamp(a.applied + wanted, -a.maxImpulse, a.maxImpulse);
      const float impulse = total - a.applied;
      a.applied = total;
      if (impulse != 0) body.addImpulseAtPosition(a.side * impulse, a.point);
    }
  }
}

void VehicleController::update() {
  for (const auto& wheel : frontWheels) {
    if (hy::GameObject* w = wheel.get()) w->transform().setLocalRotation(steerAngle_);
  }
  updateSounds(runtime().time().deltaTime());
}

void VehicleController::onCollisionEnter(const hy::CollisionInfo& info) {
  if (info.contactCount < 1 || info.relativeSpeed < minimumCollisionForce) return;
  ++crashCount_;
  lastImpactSpeed_ = info.relativeSpeed;
  if (hy::AudioSource* s = crash_.get(); s && crashClip && s->isActiveAndEnabled()) {
    s->playOneShot(crashClip, std::clamp(info.relativeSpeed / 6.0f, 0.35f, 1.0f));
  }
  onVehicleCollision(info);
}

void VehicleController::makeSounds() {
  hy::GameObject* group = gameObject().findChild("EngineSounds");
  if (!group) group = &runtime().createObject("EngineSounds", &gameObject());
  sounds_ = group;
  auto source = [&](const char* name, const hy::ClipPtr& clip, bool loop) {
    hy::GameObject* o = group->findChild(name);
    if (!o) o = &runtime().createObject(name, group);
    hy::AudioSource* s = o->getComponent<hy::AudioSource>();
    if (!s) {
      s = &o->addComponent<hy::AudioSource>();
      s->clip = clip;
      s->loop = loop;
      s->playOnAwake = false;
      s->setVolume(0);
    }
    return s;
  };
  idle_ = source("EngineIdle", engineIdleClip, true);
  load_ = source("EngineLoad", engineLoadClip, true);
  beep_ = source("ReverseBeep", reverseBeepClip, true);
  crash_ = source("Crash", nullptr, false);
  crash_->setVolume(1);
  onEngineSoundsCreated(*idle_, *load_);
}

void VehicleController::updateSounds(float dt) {
  hy::AudioSource* idle = idle_.get();
  hy::AudioSource* load = load_.get();
  hy::AudioSource* beep = beep_.get();
  if (!idle || !load || !beep) return;
  hy::AudioSource* const all[] = {idle, load, beep};
  // Frozen time (the mission, settings and pause panels) holds the engine where it is, unheard.
  const bool frozen = runtime().time().timeScale() <= 0;
  for (hy::AudioSource* s : all) {
    if (frozen) {
      s->pause();
    } else if (s->isPaused()) {
      s->unPause();
    }
  }
  if (frozen) return;

  // The revs follow the road speed, and the pedal alone revs a standing engine a little; they
  // rise faster than they fall, as a diesel does.
  const float limit = speed_ < 0 ? reverseSpeed / kReverseRevs : topSpeed;
  const float bySpeed = std::clamp(std::abs(speed_) / std::max(limit, 0.1f), 0.0f, 1.0f);
  const float revsTarget = engineRunning_ ? std::max(bySpeed, std::abs(throttle_) * 0.3f) : 0;
  revs_ = approach(revs_, revsTarget, dt * (revsTarget > revs_ ? 1.2f : 0.8f));
  loadMix_ = approach(loadMix_, engineRunning_ ? std::abs(throttle_) : 0, dt * 4);
  const float pitch = 1 + (topRevsPitch - 1) * revs_;
  idle->setPitch(pitch);
  load->setPitch(pitch);
  idle->setVolume(engineVolume * (0.6f + 0.25f * revs_));
  load->setVolume(engineVolume * 0.9f * loadMix_);
  beep->setVolume(engineVolume);

  if (engineRunning_) {
    for (hy::AudioSource* s : {idle, load}) {
      if (!s->isPlaying() && !s->isPaused() && s->clip && s->isActiveAndEnabled()) s->play();
    }
  }
  // The beeper starts on its first beep each time the tractor begins to back.
  const bool backing = engineRunning_ && (throttle_ < 0 || speed_ < -kStandstill);
  if (backing && !beep->isPlaying() && beep->clip && beep->isActiveAndEnabled()) beep->play();
  if (!backing && beep->isPlaying()) beep->stop();
}

}  // namespace vehicle
