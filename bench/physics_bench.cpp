// A physics step of a level-like yard: a tractor towing a trolley round in circles, 150 static
// props (fences, bales, barn walls) and 10 cows.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace {

struct Yard {
  hy::LogCapture log;
  hy::Runtime rt;
  hy::PhysicsSystem physics{rt};

  Yard() {
    for (int i = 0; i < 150; ++i) {
      const float a = i * 0.419f;
      const float r = 18 + (i % 5) * 4;
      hy::GameObject& p = rt.createObject("Prop");
      p.transform().setPositionAndRotation({std::cos(a) * r, std::sin(a) * r}, i * 17.0f);
      if (i % 3 == 0) {
        p.addComponent<hy::CircleCollider>(0.6f);
      } else {
        p.addComponent<hy::BoxCollider>(
            hy::Vec2{i % 3 == 1 ? 4.0f : 1.2f, i % 3 == 1 ? 0.2f : 2.4f});
      }
    }
    for (int i = 0; i < 10; ++i) {
      hy::GameObject& cow = rt.createObject("Cow");
      cow.setTag("Animal");
      cow.transform().setPosition({-8.0f + i * 1.8f, 9});
      auto& body = cow.addComponent<hy::Rigidbody>();
      body.mass = 500;
      body.linearDamping = 3;
      cow.addComponent<hy::BoxCollider>(hy::Vec2{0.9f, 2});
    }
    hy::GameObject& controls = rt.createObject("Controls");
    auto& drive = controls.addComponent<vehicle::DrivingControls>();
    drive.useKeyboard = false;
    drive.setTouchThrottle(1);
    drive.setTouchSteer(0.6f);
    hy::GameObject& tractor = content::buildTractor(rt, 2, {0, 0}, 0, &controls);
    auto* v = tractor.getComponent<vehicle::VehicleController>();
    hy::GameObject& trolley = content::buildTrolley(rt, {0, -6}, 0);
    trolley.getComponent<vehicle::Trailer>()->attach(*v);
    for (int i = 0; i < 200; ++i)
      rt.frame(0.02f);  // under way, turning
  }
};

void BM_PhysicsStepOfALevelYard(benchmark::State& state) {
  Yard yard;
  for (auto _ : state)
    yard.physics.step(0.02f);
  state.counters["bodies"] = yard.physics.bodyCount();
}
BENCHMARK(BM_PhysicsStepOfALevelYard)->Unit(benchmark::kMicrosecond);

/// One whole frame of one fixed step: the vehicle and trolley fixed updates, the step, the
/// frame's updates (wheels, engine mix, camera-free).
void BM_FixedStepFrameOfALevelYard(benchmark::State& state) {
  Yard yard;
  for (auto _ : state)
    yard.rt.frame(0.02f);
}
BENCHMARK(BM_FixedStepFrameOfALevelYard)->Unit(benchmark::kMicrosecond);

}  // namespace
