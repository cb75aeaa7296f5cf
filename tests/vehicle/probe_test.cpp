// The parking probes: a bay inset by a probe's radius that counts four "TractorProbe" entries
// fires only with the whole tractor inside its lines, and freezing the tractor raises no exit.
#include <gtest/gtest.h>

#include <string>

#include "tests/vehicle/vehicle_fixture.h"

namespace vehicle::test {
namespace {

/// A bay as the game's parking spot uses it: counts tagged entries, freezes the vehicle at 4.
class Bay : public hy::Component {
 public:
  int inside = 0;
  int exits = 0;
  bool fired = false;
  hy::Vec2 tractorAt;

 protected:
  void onTriggerEnter(const hy::TriggerInfo& i) override {
    if (i.otherObject->tag() != "TractorProbe") return;
    if (++inside < 4 || fired) return;
    fired = true;
    hy::GameObject* root = &i.otherObject->root();
    root->getComponent<hy::Rigidbody>()->setType(hy::BodyType::Kinematic);
    tractorAt = root->transform().position();
  }
  void onTriggerExit(const hy::TriggerInfo& i) override {
    if (i.otherObject->tag() == "TractorProbe") ++exits;
  }
};

constexpr float kBayY = 7;

TEST_F(VehicleTest, ABayCountingFourCornerProbesFiresWithTheWholeTractorInside) {
  const content::TractorSpec& spec = content::tractorAt(4);  // the longest
  hy::GameObject& bayObject = rt.createObject("Bay");
  bayObject.transform().setPosition({0, kBayY});
  const hy::Vec2 bay{3.2f, 5.5f};
  bayObject.addComponent<hy::BoxCollider>(bay - hy::Vec2{2, 2} * content::kProbeRadius).isTrigger =
      true;
  auto& spot = bayObject.addComponent<Bay>();
  hy::GameObject& cow = rt.createObject("Cow");
  cow.setTag("Animal");
  cow.transform().setPosition({-1.5f, kBayY});
  cow.addComponent<hy::Rigidbody>().mass = 500;
  cow.addComponent<hy::BoxCollider>(hy::Vec2{0.9f, 2});
  cow.getComponent<hy::Rigidbody>()->setVelocity({4, 0});  // wanders through: counts nothing

  VehicleController& v = tractor(4);
  hold(hy::Key::Up);
  run(1);
  releaseAll();  // and rolls in
  ASSERT_GT(runUntil([&] { return spot.fired; }, 10), 0);
  EXPECT_EQ(spot.inside, 4);
  // Both ends of the tractor's body lie inside the lines when the last corner enters.
  const float rearEnd = spot.tractorAt.y - spec.size.y / 2;
  const float frontEnd = spot.tractorAt.y + spec.size.y / 2;
  const float step = 4 * hy::Time::kFixedDeltaTime;  // how far it rolls in one step, at most
  EXPECT_GE(rearEnd, kBayY - bay.y / 2 - step);
  EXPECT_LE(frontEnd, kBayY + bay.y / 2);
  run(2);  // frozen where it parked, keys still held
  EXPECT_EQ(v.transform().position(), spot.tractorAt);
  EXPECT_EQ(spot.exits, 0);
}

}  // namespace
}  // namespace vehicle::test
