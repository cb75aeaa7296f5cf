// Test helpers for the physics layer: a headless runtime with physics, and a component that
// writes down the contact events its object receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace hy::test {

/// Notes "enter:<other object>", "exit:<other object>" and "hit:<other object>" lines.
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  std::vector<CollisionInfo> hits;

 protected:
  void onTriggerEnter(const TriggerInfo& i) override {
    lines.push_back("enter:" + i.otherObject->name());
  }
  void onTriggerExit(const TriggerInfo& i) override {
    lines.push_back("exit:" + i.otherObject->name());
  }
  void onCollisionEnter(const CollisionInfo& i) override {
    lines.push_back("hit:" + i.otherObject->name());
    hits.push_back(i);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  GameObject& body(std::string name, Vec2 at, Vec2 size, BodyType type = BodyType::Dynamic) {
    GameObject& o = rt.createObject(std::move(name));
    o.transform().setPosition(at);
    o.addComponent<Rigidbody>(type);
    o.addComponent<BoxCollider>(size);
    return o;
  }
  GameObject& trigger(std::string name, Vec2 at, Vec2 size) {
    GameObject& o = rt.createObject(std::move(name));
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>(size).isTrigger = true;
    return o;
  }
  /// Runs frames worth `seconds` at 60 frames a second.
  void run(double seconds) { driver.advance(seconds); }

  LogCapture log;
  Runtime rt;
  PhysicsSystem physics{rt};
  HeadlessDriver driver{rt};
};

}  // namespace hy::test
