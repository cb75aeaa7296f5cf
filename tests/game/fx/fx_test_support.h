// A headless runtime with a screen service and a main camera, for the visual components' tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/fx/ParticleManager.h"

namespace game::test {

/// Runs an action in its next update, once: calls made from inside a frame.
class CallInUpdate : public hy::Component {
 public:
  std::function<void()> action;

 protected:
  void update() override {
    if (action) std::exchange(action, {})();
  }
};

class FxTest : public ::testing::Test {
 protected:
  FxTest() {
    ParticleManager::ResetStatics();  // before the derived fixtures build their managers
    rt.provide(&screen);
    cameraObject.setTag("MainCamera");
  }
  void TearDown() override { ParticleManager::ResetStatics(); }

  hy::GameObject& object(std::string name, hy::Vec2 at = {}) {
    hy::GameObject& o = rt.createObject(std::move(name));
    o.transform().setPosition(at);
    return o;
  }
  /// One frame that runs exactly one physics step (at time scale 1).
  void physicsStep() { rt.frame(hy::Time::kFixedDeltaTime); }
  /// Runs `action` inside the next frame's update.
  void inNextFrame(std::function<void()> action) {
    caller.action = std::move(action);
    driver.step();
  }

  // The screen and the capture outlive the runtime, whose teardown still reaches both.
  hy::Screen screen{1280, 720};
  hy::LogCapture log;
  hy::Runtime rt;
  hy::HeadlessDriver driver{rt};
  hy::GameObject& cameraObject = rt.createObject("Main Camera");
  hy::Camera& camera = cameraObject.addComponent<hy::Camera>();
  CallInUpdate& caller = rt.createObject("Caller").addComponent<CallInUpdate>();
};

}  // namespace game::test
