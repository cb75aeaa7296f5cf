// Test helpers for the driving package: a headless runtime with input and physics, the driving
// controls, and one catalogue tractor on open ground.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/tractors/tractor_catalogue.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/VehicleController.h"

namespace vehicle::test {

class VehicleTest : public ::testing::Test {
 protected:
  VehicleTest() {
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    DrivingControls::mobileControls = MobileControls::SteeringWheel;
  }
  ~VehicleTest() override { rt.removeSystem(input); }

  /// Catalogue tractor `index` at a pose, driven by the fixture's controls.
  VehicleController& tractor(int index = 0, hy::Vec2 at = {}, float degrees = 0) {
    hy::GameObject& t = content::buildTractor(rt, index, at, degrees, &controlsObject);
    return *t.getComponent<VehicleController>();
  }
  void hold(hy::Key key, bool down = true) { input.feedKey(key, down); }
  void releaseAll() {
    for (hy::Key k : {hy::Key::Up, hy::Key::Down, hy::Key::Left, hy::Key::Right, hy::Key::Space}) {
      input.feedKey(k, false);
    }
  }
  /// One frame at 60 a second.
  void frame() { driver.step(1); }
  void run(double seconds) { driver.advance(seconds); }
  /// Runs frames until `done` or `seconds` pass; returns the seconds it took (or -1).
  double runUntil(const std::function<bool()>& done, double seconds) {
    const double from = rt.time().time();
    return driver.runUntil(done, seconds) ? rt.time().time() - from : -1;
  }
  hy::GameObject& wall(hy::Vec2 at, hy::Vec2 size, float degrees = 0) {
    hy::GameObject& w = rt.createObject("Fence");
    w.transform().setPositionAndRotation(at, degrees);
    w.addComponent<hy::BoxCollider>(size);
    return w;
  }

  hy::LogCapture log;
  hy::Runtime rt;
  hy::Input input;
  hy::PhysicsSystem physics{rt};
  hy::HeadlessDriver driver{rt};
  hy::GameObject& controlsObject = rt.createObject("DriveControls");
  DrivingControls& controls = controlsObject.addComponent<DrivingControls>();
};

}  // namespace vehicle::test
