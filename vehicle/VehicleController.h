// A top-down tractor on one dynamic body: drive and brake along its heading, reverse, speed
// limits, steered front wheels whose lock narrows with speed, and lateral grip at each axle so it
// turns on its wheels instead of sliding. It drives only while its driving controls are shown.
//
// Also its own crash handling (a crash sound above a minimum collision force) and its engine
// sounds, on sources grouped under one child object: the engine's note, pitched up with the
// revs (speed, and the pedal when standing); a rougher load layer that comes in with the
// throttle; and a reversing beeper. Frozen time (a time scale of 0) holds them silent.
//
// A game adds its rules by deriving from it and overriding the hooks below (onVehicleEnabled,
// onVehicleCollision, onEngineSoundsCreated); getComponent<VehicleController>() still finds it.
//
// Axes: the tractor faces its object's +y; steer angles are degrees, positive to the left.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "vehicle/DrivingInput.h"

namespace hy {
class Rigidbody;
struct CollisionInfo;
}  // namespace hy

namespace vehicle {

class DrivingControls;

class VehicleController : public hy::Copyable<VehicleController> {
 public:
  // ---- Handling (the tractor catalogue fills these) ----------------------------------------
  /// Forward speed limit, m/s.
  float topSpeed = 7;
  /// Reverse speed limit, m/s.
  float reverseSpeed = 3;
  /// Drive force at the wheels, newtons.
  float driveForce = 5000;
  /// Full brake, m/s².
  float brakeDeceleration = 8;
  /// Slowing with no pedal (rolling and engine braking), m/s².
  float coastDeceleration = 2.0f;
  /// Front wheel lock at a standstill, degrees.
  float steerLock = 35;
  /// The lock at top speed, as a share of steerLock.
  float steerLockAtTopSpeed = 0.5f;
  /// How fast the front wheels turn, degrees a second (back to straight 1.5 times as fast).
  float steerSpeed = 160;
  /// The axles along the body's y, metres from the object's origin.
  float frontAxle = 1.1f;
  float rearAxle = -1.0f;
  /// Sideways grip of the tyres, as a share of the weight (1: they hold 1 g of cornering).
  float grip = 1.1f;
  /// The tow hitch in the tractor's space, metres.
  hy::Vec2 hitchPoint{0, -2.2f};

  // ---- Driving ----------------------------------------------------------------------------
  /// The object of the driving controls (a DrivingControls on it); the tractor drives only while
  /// it is active in the hierarchy. None: the tractor is not driven.
  hy::Ref<hy::GameObject> controls;
  /// The front wheel pictures, turned to the steer angle every frame.
  std::vector<hy::Ref<hy::GameObject>> frontWheels;
  /// The engine runs when the controller is enabled (heard from its start when its sound sources
  /// wake after it, as in a build).
  bool startEngineOnEnable = true;

  // ---- Crashes and sound ------------------------------------------------------------------
  /// Collisions closing slower than this (m/s), or with no contact point, are ignored.
  float minimumCollisionForce = 1;
  /// The engine at idle, a seamless loop: played faster (higher) as the revs rise.
  hy::ClipPtr engineIdleClip;
  /// The engine working under the pedal, a loop at the same revs as the idle one.
  hy::ClipPtr engineLoadClip;
  /// The reversing beeper's loop, heard while the tractor backs.
  hy::ClipPtr reverseBeepClip;
  hy::ClipPtr crashClip;
  /// Loudness of the engine at full revs and load, 0..1.
  float engineVolume = 0.7f;
  /// The engine's pitch at full revs, against 1 at idle.
  float topRevsPitch = 2.3f;

  // ---- State ------------------------------------------------------------------------------
  void setEngineRunning(bool running);
  bool engineRunning() const { return engineRunning_; }
  /// Signed speed along the heading, m/s (negative reversing).
  float speed() const { return speed_; }
  /// The front wheels' angle, degrees, positive to the left.
  float steerAngle() const { return steerAngle_; }
  /// The drive applied in the last step, -1 (full reverse) .. 1 (full forward).
  float throttle() const { return throttle_; }
  /// The brakes held in the last step.
  bool braking() const { return braking_; }
  /// What the driver asked for in the last step (zero while the controls are hidden).
  const DrivingInput& input() const { return input_; }
  /// The front wheel lock allowed at a speed, degrees.
  float lockAt(float metresPerSecond) const;
  /// Collisions handled (at or above the minimum force) and the speed of the last one.
  int crashCount() const { return crashCount_; }
  float lastImpactSpeed() const { return lastImpactSpeed_; }
  /// The object grouping the engine and crash sound sources ("EngineSounds"), once awoken.
  hy::GameObject* engineSounds() const;
  hy::AudioSource* idleSource() const { return idle_.get(); }
  hy::AudioSource* loadSource() const { return load_.get(); }
  hy::AudioSource* beepSource() const { return beep_.get(); }
  /// The engine's revs, 0 at idle to 1 at full, and its load 0..1, as last heard.
  float revs() const { return revs_; }
  float load() const { return loadMix_; }
  /// The hitch in the world.
  hy::Vec2 hitchWorld() const;

 protected:
  // ---- Hooks for the game's rules -----------------------------------------------------------
  /// After the controller is enabled (and its engine started).
  virtual void onVehicleEnabled() {}
  /// After the package's own handling of a collision at or above the minimum force.
  virtual void onVehicleCollision(const hy::CollisionInfo&) {}
  /// Once, when the engine sources have been made (or found on a copied tractor).
  virtual void onEngineSoundsCreated(hy::AudioSource& /*idle*/, hy::AudioSource& /*load*/) {}

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;
  void onCollisionEnter(const hy::CollisionInfo& info) override;

 private:
  void makeSounds();
  void updateSounds(float dt);
  DrivingInput readInput() const;
  void drive(hy::Rigidbody& body, float dt);
  void applyGrip(hy::Rigidbody& body, float dt);

  bool engineRunning_ = false;
  float speed_ = 0;
  float steerAngle_ = 0;
  float throttle_ = 0;
  bool braking_ = false;
  DrivingInput input_;
  float revs_ = 0;
  float loadMix_ = 0;
  int crashCount_ = 0;
  float lastImpactSpeed_ = 0;
  hy::Ref<hy::GameObject> sounds_;
  hy::Ref<hy::AudioSource> idle_;
  hy::Ref<hy::AudioSource> load_;
  hy::Ref<hy::AudioSource> beep_;
  hy::Ref<hy::AudioSource> crash_;
};

}  // namespace vehicle
