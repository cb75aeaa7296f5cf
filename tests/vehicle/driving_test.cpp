// The tractor's handling: acceleration to its top speed, turning circles, brakes and reverse,
// crashes above the minimum force, and no tunnelling through fences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/vehicle/vehicle_fixture.h"

namespace vehicle::test {
namespace {

// Holds keys, steps frames and compares the tractor's motion with figures worked out from its
// catalogue spec, such as time to top speed, stopping distance and turning radius. The
// parameterised fixtures repeat a test per catalogue index or per pedal and steering pair. Keys
// stay down until released, so tests that change pedals or loop over cases call releaseAll in
// between, and loops also destroy their tractor before the next pass.
class EveryTractor : public VehicleTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryTractor, FullThrottleReachesTopSpeedInTheExpectedTimeAndHoldsIt) {
  const content::TractorSpec& spec = content::tractorAt(GetParam());
  VehicleController& v = tractor(GetParam());
  hold(hy::Key::Up);
  // Time under constant acceleration: speed over force per mass. A 2000 kg tractor pushed by 4000
  // N gains 2 m/s each second, so 8 m/s would take 4 s. Stopping the clock at 99% shortens that by
  // only 0.04 s, inside the tolerance.
  const double expected = spec.topSpeed / (content::driveForceOf(spec) / spec.mass);
  const double took = runUntil([&] { return v.speed() >= spec.topSpeed * 0.99f; }, 10);
  EXPECT_NEAR(took, expected, 0.1);
  run(3);
  EXPECT_NEAR(v.speed(), spec.topSpeed, 0.02);
  EXPECT_NEAR(v.transform().rotation(), 0, 0.01);  // straight on straight input
}

TEST_P(EveryTractor, NeverPassesThroughAFenceAtTopSpeed) {
  const content::TractorSpec& spec = content::tractorAt(GetParam());
  for (float angle : {0.0f, 35.0f, 70.0f}) {
    SCOPED_TRACE(angle);
    VehicleController& v = tractor(GetParam(), {angle * 2, 0}, 0);
    // The fences of earlier passes stay in the world, so each angle gets its own lane at x = 0, 70
    // and 140.
    wall({angle * 2, 30}, {20, 0.2f}, angle);
    auto* body = v.gameObject().getComponent<hy::Rigidbody>();
    body->setVelocity({0, spec.topSpeed});  // already at speed when it gets there
    hold(hy::Key::Up);
    float furthest = -100;
    for (int i = 0; i < 300; ++i) {
      frame();
      // Distance of the tractor's centre beyond the fence line, along the fence's normal.
      const hy::Vec2 n = hy::rotated({0, 1}, angle);
      furthest = std::max(furthest, (v.transform().position() - hy::Vec2{angle * 2, 30}).dot(n));
    }
    // Negative means the centre stayed on the near side in all 300 frames; a single frame beyond
    // the line would fail.
    EXPECT_LT(furthest, 0);
    releaseAll();
    rt.destroy(v.gameObject());
    frame();
  }
}

// Range leaves out its end, so this runs indices 0 to 4.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTractor, ::testing::Range(0, 5));

struct TurnCase {
  const char* name;
  hy::Key pedal;
  hy::Key steer;
};

class TurnTest : public VehicleTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, ASteadyTurnHasTheRadiusOfItsLock) {
  const content::TractorSpec& spec = content::tractorAt(0);
  VehicleController& v = tractor(0);
  hold(GetParam().pedal);
  hold(GetParam().steer);
  run(6);  // settled at its limit speed and lock
  const float steady = v.speed();
  std::vector<hy::Vec2> rear;
  for (int i = 0; i < 60 * 12; ++i) {
    frame();
    // The rear axle does not slip sideways in a steady turn, so its path is the circle whose
    // radius is wheelbase over the tangent of the lock.
    rear.push_back(v.transform().transformPoint({0, v.rearAxle}));
  }
  // The mean of the points is the circle's centre only when they spread evenly round it, hence the
  // long sampling. A radius example: a 2 m wheelbase at 45 degrees of lock gives 2 m.
  hy::Vec2 centre;
  for (hy::Vec2 p : rear)
    centre += p / static_cast<float>(rear.size());
  float radius = 0;
  for (hy::Vec2 p : rear)
    radius += (p - centre).length() / rear.size();
  const float expected = content::wheelbaseOf(spec) / std::tan(hy::degToRad(v.lockAt(steady)));
  EXPECT_NEAR(radius, expected, expected * 0.05f) << "steady speed " << steady;
  EXPECT_NEAR(std::abs(v.steerAngle()), v.lockAt(steady), 0.5f);
  // Right is clockwise whichever way it rolls; the front wheels show the steer angle.
  EXPECT_LT(v.steerAngle(), 0);
  EXPECT_EQ(v.frontWheels[0]->transform().localRotation(), v.steerAngle());
}

INSTANTIATE_TEST_SUITE_P(Driving, TurnTest,
                         ::testing::Values(TurnCase{"Forward", hy::Key::Up, hy::Key::Right},
                                           TurnCase{"Reverse", hy::Key::Down, hy::Key::D}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(VehicleTest, BrakePedalStopsThenReversesAndTheHandbrakeOnlyStops) {
  const content::TractorSpec& spec = content::tractorAt(3);
  VehicleController& v = tractor(3);
  hold(hy::Key::Up);
  run(4);
  const float y0 = v.transform().position().y;
  releaseAll();
  hold(hy::Key::Down);
  const double stopTime = runUntil([&] { return v.speed() <= 0; }, 5);
  // Constant braking: from 8 m/s at 4 m/s² the stop takes 2 s and v² / 2b = 8 m. The start
  // position is taken at top speed, just before the pedals change.
  EXPECT_NEAR(stopTime, spec.topSpeed / spec.brakes, 0.1);
  EXPECT_NEAR(v.transform().position().y - y0, spec.topSpeed * spec.topSpeed / (2 * spec.brakes),
              0.4);
  run(3);
  EXPECT_NEAR(v.speed(), -spec.reverseSpeed, 0.02);

  releaseAll();
  hold(hy::Key::Up);  // rolling backwards, the gas brakes first
  frame();
  EXPECT_TRUE(v.braking());
  run(2);
  releaseAll();
  hold(hy::Key::Space);
  run(3);
  EXPECT_EQ(v.speed(), 0);
  EXPECT_EQ(v.throttle(), 0);
}

TEST_F(VehicleTest, WithItsControlsHiddenHeldKeysNoLongerDrive) {
  VehicleController& v = tractor(0);
  hold(hy::Key::Up);
  hold(hy::Key::Left);
  run(1);
  ASSERT_GT(v.speed(), 2);
  controlsObject.setActive(false);  // parked, paused or a result screen
  run(5);
  EXPECT_EQ(v.speed(), 0);
  EXPECT_TRUE(v.input().idle());
  const hy::Vec2 at = v.transform().position();
  run(1);
  EXPECT_EQ(v.transform().position(), at);
  // Up was never released, so the tractor must pick up the held key again once its controls are
  // back.
  controlsObject.setActive(true);
  run(1);
  EXPECT_GT(v.speed(), 2);
}

TEST_F(VehicleTest, AnEngineSwitchedOffDoesNotDrive) {
  VehicleController& v = tractor(1);
  hold(hy::Key::Up);
  run(1);
  v.setEngineRunning(false);
  run(3);
  EXPECT_EQ(v.speed(), 0);
  v.setEngineRunning(true);
  run(0.5);
  EXPECT_GT(v.speed(), 1);
}

/// A game's tractor: counts the collisions that reach its hook.
class CountingTractor : public VehicleController {
 public:
  std::vector<hy::CollisionInfo> seen;
  bool enabledHookRan = false;

 protected:
  void onVehicleEnabled() override { enabledHookRan = true; }
  void onVehicleCollision(const hy::CollisionInfo& info) override { seen.push_back(info); }
};

TEST_F(VehicleTest, CollisionsBelowTheMinimumForceAreIgnored) {
  struct Case {
    float minimumForce;
    bool handled;
  };
  const content::TractorSpec& spec = content::tractorAt(0);
  // The threshold is compared with impact speed. For a top speed of 8 m/s the limits are 1, 7.5
  // and 8.5, and only the last is out of reach.
  for (Case c :
       {Case{1, true}, Case{spec.topSpeed - 0.5f, true}, Case{spec.topSpeed + 0.5f, false}}) {
    SCOPED_TRACE(c.minimumForce);
    hy::GameObject& t = rt.createObject("Tractor");
    t.addComponent<hy::Rigidbody>().bullet = true;
    t.addComponent<hy::BoxCollider>(spec.size);
    auto& v = t.addComponent<CountingTractor>();
    content::applySpec(t, spec);
    v.controls = &controlsObject;
    v.minimumCollisionForce = c.minimumForce;
    EXPECT_TRUE(v.enabledHookRan);
    hy::GameObject& fence = wall({0, 20}, {10, 0.2f});
    hold(hy::Key::Up);
    run(6);
    // Up stays held for the full six seconds, so one crash also means that leaning on the fence
    // afterwards adds no more.
    EXPECT_EQ(v.crashCount(), c.handled ? 1 : 0);
    ASSERT_EQ(v.seen.size(), c.handled ? 1u : 0u);
    if (c.handled) {
      EXPECT_NEAR(v.seen[0].relativeSpeed, spec.topSpeed, 0.1);
      EXPECT_EQ(v.seen[0].otherObject, &fence);
      EXPECT_NEAR(v.lastImpactSpeed(), spec.topSpeed, 0.1);
    }
    releaseAll();
    rt.destroy(t);
    // The next case drives the same lane, so this fence has to go.
    rt.destroy(fence);
    frame();
  }
}

}  // namespace
}  // namespace vehicle::test
