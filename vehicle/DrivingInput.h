// What the driver asks for in one moment, whatever the device: keys, a steering wheel, pedals.
#pragma once

namespace vehicle {

struct DrivingInput {
  /// -1 full left .. 1 full right.
  float steer = 0;
  /// 0..1: forward drive (brakes first while rolling backwards).
  float throttle = 0;
  /// 0..1: the brake / reverse pedal (brakes while rolling forwards, then reverses).
  float brake = 0;
  /// Brakes hard and never reverses.
  bool handbrake = false;

  bool idle() const { return steer == 0 && throttle == 0 && brake == 0 && !handbrake; }
};

}  // namespace vehicle
