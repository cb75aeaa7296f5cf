// Trigger and collision events: once per pair, on both sides, buffered to after the step, and
// silent when the layer itself drops a contact.
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/polygon_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace hy::test {
namespace {

using Lines = std::vector<std::string>;

// Plays short scenes of boxes and sensors and compares the callbacks each side received with what
// the geometry predicts. A test places objects with trigger() and body(), attaches a ContactLog or
// a small local component, sets a velocity and lets run() advance the frames before it reads the
// results. Box sizes are full widths, so a zone 2 wide at x = 0 ends at x = 1. Run times are
// chosen from such edges and speeds, so changing a size, speed or start position means working
// them out again.
TEST_F(PhysicsTest, SensorRaisesEnterAndExitOnceOnBothSides) {
  GameObject& zone = trigger("zone", {0, 0}, {2, 2});
  zone.setTag("Spot");
  auto& zoneLog = zone.addComponent<ContactLog>();
  GameObject& car = body("car", {-5, 0}, {1, 1});
  car.setTag("MyTractor");
  auto& carLog = car.addComponent<ContactLog>();
  struct TagCheck : Component {
    std::string seen;
    void onTriggerEnter(const TriggerInfo& i) override {
      seen = i.otherObject->tag() + "/" + i.otherCollider->gameObject().name();
    }
  };
  auto& tags = zone.addComponent<TagCheck>();
  car.getComponent<Rigidbody>()->setVelocity({5, 0});
  run(3);
  EXPECT_EQ(zoneLog.lines, (Lines{"enter:car", "exit:car"}));
  EXPECT_EQ(carLog.lines, (Lines{"enter:zone", "exit:zone"}));
  EXPECT_EQ(tags.seen, "MyTractor/car");
}

// A vehicle's probes swap in one step, one leaving the zone as another arrives: whatever order
// Box2D finds them in, the zone hears the exit first, so a count of what is inside never
// overshoots.
TEST_F(PhysicsTest, AStepsExitsArriveBeforeItsEntries) {
  GameObject& zone = trigger("zone", {0, 0}, {2, 2});
  auto& zoneLog = zone.addComponent<ContactLog>();
  std::vector<GameObject*> probes;
  for (int i = 0; i < 4; ++i) {
    // The rows sit at y = -0.75, -0.25, 0.25 and 0.75, so the 0.2 wide probes never touch each
    // other and all fit the zone's height of -1 to 1. Odd probes start inside at x = 0, even ones
    // outside at x = 6.
    const float y = 0.5f * static_cast<float>(i) - 0.75f;
    GameObject& p = body("p" + std::to_string(i), {i % 2 ? 0.0f : 6.0f, y}, {0.2f, 0.2f});
    probes.push_back(&p);
  }
  run(0.1);
  ASSERT_EQ(zoneLog.lines.size(), 2u) << "p1 and p3 inside";
  zoneLog.lines.clear();
  // Every probe changes column before the next step runs, so two exits and two entries fall due
  // together. The order inside each half is left open, which is why only the prefixes are compared
  // below.
  for (GameObject* p : probes)
    p->transform().setPosition(
        {p->transform().position().x < 3 ? 6.0f : 0.0f, p->transform().position().y});
  run(0.05);
  ASSERT_EQ(zoneLog.lines.size(), 4u);
  EXPECT_EQ(zoneLog.lines[0].substr(0, 5), "exit:");
  EXPECT_EQ(zoneLog.lines[1].substr(0, 5), "exit:");
  EXPECT_EQ(zoneLog.lines[2].substr(0, 6), "enter:");
  EXPECT_EQ(zoneLog.lines[3].substr(0, 6), "enter:");
}

// The probes are children without a Rigidbody, so their shapes belong to the car's body. The zone
// still hears its box, front and rear separately.
TEST_F(PhysicsTest, EveryColliderOfABodyIsItsOwnPair) {
  GameObject& zone = trigger("zone", {0, 0}, {6, 6});
  auto& zoneLog = zone.addComponent<ContactLog>();
  GameObject& car = rt.createObject("car");
  car.transform().setPosition({-10, 0});
  car.addComponent<Rigidbody>().setVelocity({4, 0});
  car.addComponent<BoxCollider>(Vec2{1, 1});
  for (const char* name : {"front", "rear"}) {
    GameObject& probe = rt.createObject(name, &car);
    probe.transform().setLocalPosition({0, name[0] == 'f' ? 0.5f : -0.5f});
    probe.addComponent<CircleCollider>(0.2f).isTrigger = true;
  }
  // The centre has moved from -10 to about -2.4, so the box spans -2.9 to -1.9, past the zone's
  // edge at -3. The probes overlap the car's own box too, yet the count is 3: shapes of one body
  // make no pair.
  run(1.9);  // well inside
  EXPECT_EQ(zoneLog.lines.size(), 3u);
  EXPECT_EQ(physics.touchingPairCount(), 3u);
  run(4);
  EXPECT_EQ(zoneLog.lines.size(), 6u);
  EXPECT_EQ(physics.touchingPairCount(), 0u);
}

TEST_F(PhysicsTest, TwoSensorsMeetAndAChildsEventsAlsoReachItsBody) {
  // A trolley's attach point (a sensor on a body) and a tractor's (a sensor on a child).
  GameObject& trolley = body("trolley", {0, 0}, {2, 3});
  GameObject& ring = rt.createObject("ring", &trolley);
  ring.transform().setLocalPosition({0, 2.5f});
  ring.addComponent<BoxCollider>(Vec2{0.6f, 0.6f}).isTrigger = true;
  auto& ringLog = ring.addComponent<ContactLog>();
  GameObject& tractor = body("tractor", {0, 7}, {2, 3});
  GameObject& hitch = rt.createObject("hitch", &tractor);
  hitch.transform().setLocalPosition({0, -2});
  hitch.addComponent<BoxCollider>(Vec2{0.4f, 0.4f}).isTrigger = true;
  auto& hitchLog = hitch.addComponent<ContactLog>();
  auto& tractorLog = tractor.addComponent<ContactLog>();
  // The hitch's lower edge starts at 7 - 2 - 0.2 = 4.8 and the ring's upper edge is at 2.5 + 0.3 =
  // 2.8, so they meet after about 2 seconds. At 2.2 seconds the tractor's own box still ends at
  // 3.3, clear of the ring, so its one line can only come from the child's sensor.
  tractor.getComponent<Rigidbody>()->setVelocity({0, -1});
  run(2.2);
  // The other side is named by the object that holds the sensor, not by the object that holds the
  // body.
  EXPECT_EQ(ringLog.lines, (Lines{"enter:hitch"}));
  EXPECT_EQ(hitchLog.lines, (Lines{"enter:ring"}));
  EXPECT_EQ(tractorLog.lines, (Lines{"enter:ring"}));  // its body's object hears it too
}

TEST_F(PhysicsTest, ShapesBox2DCannotTakeAreLeftOutWithAWarning) {
  struct Bad {
    const char* name;
    std::vector<Vec2> points;
  };
  // The outlines fail for different reasons: too few points, more than Box2D's limit of eight, and
  // no area. The nine points do form a convex outline, so their number alone is the cause.
  for (const Bad& b :
       {Bad{"two", {{0, 0}, {1, 0}}},
        Bad{"nine",
            {{0, 0}, {1, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 3}, {-1, 2}, {-1, 1}, {-0.5f, 0.2f}}},
        Bad{"line", {{0, 0}, {1, 0}, {2, 0}}}}) {
    // Without this a warning from the previous shape would satisfy the check for this one.
    log.clear();
    GameObject& o = rt.createObject(b.name);
    o.addComponent<PolygonCollider>(b.points);
    run(0.05);
    EXPECT_TRUE(log.contains("a shape Box2D cannot take")) << b.name;
    EXPECT_FALSE(o.getComponent<PolygonCollider>()->inWorld());
  }
  log.clear();
  rt.createObject("dot").addComponent<CircleCollider>(0.0f);
  run(0.05);
  EXPECT_TRUE(log.contains("a shape Box2D cannot take"));
  // All four objects still exist, but one whose only shape was refused gets no body.
  EXPECT_EQ(physics.bodyCount(), 0);
}

TEST_F(PhysicsTest, CollisionReportsClosingSpeedAndContactPoints) {
  GameObject& wall = body("wall", {3, 0}, {0.2f, 6}, BodyType::Static);
  auto& wallLog = wall.addComponent<ContactLog>();
  GameObject& box = body("box", {0, 0}, {1, 1});
  auto& boxLog = box.addComponent<ContactLog>();
  box.getComponent<Rigidbody>()->setVelocity({6, 0});
  // The box's front face starts at 0.5 and the wall's near face is at 3 - 0.1 = 2.9, so they meet
  // after 2.4 / 6 = 0.4 seconds. The rest of the second shows that lasting contact adds no second
  // hit.
  run(1);
  ASSERT_EQ(boxLog.hits.size(), 1u);
  ASSERT_EQ(wallLog.hits.size(), 1u);
  EXPECT_EQ(boxLog.hits[0].contactCount, 2);  // a flat face on a flat wall
  EXPECT_NEAR(boxLog.hits[0].relativeSpeed, 6, 0.05);
  // The speed is positive on both sides, although only the box was moving.
  EXPECT_NEAR(wallLog.hits[0].relativeSpeed, 6, 0.05);
  EXPECT_NEAR(boxLog.hits[0].point.x, 2.9f, 0.05);
  EXPECT_EQ(wallLog.lines, (Lines{"hit:box"}));
}

TEST_F(PhysicsTest, EventsOfAStepArriveAfterItAndSeeTheWrittenBackPose) {
  GameObject& zone = trigger("zone", {0, 0}, {2, 2});
  struct Where : Component {
    Vec2 carAt;
    bool inStep = true;
    void onTriggerEnter(const TriggerInfo& i) override {
      // The pose has to be noted inside the callback, because the car drives on to about x = 2
      // before run() returns.
      carAt = i.otherObject->transform().position();
      inStep = runtime().time().inFixedStep();
    }
  };
  auto& where = zone.addComponent<Where>();
  GameObject& car = body("car", {-3, 0}, {1, 1});
  car.getComponent<Rigidbody>()->setVelocity({5, 0});
  run(1);
  // Contact begins when the car's centre reaches -1 - 0.5 = -1.5; the small margin allows for
  // rounding.
  EXPECT_GT(where.carAt.x, -1.6f);  // already moved in by the step that touched
  EXPECT_TRUE(where.inStep);        // delivered within the fixed step phase, after Box2D
}

/// What must not raise an exit while the car sits inside the zone.
struct QuietCase {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing; the runtime is
  // passed in for the case that destroys the car.
  void (*act)(GameObject& car, Runtime& rt);
};

class QuietExitTest : public PhysicsTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietExitTest, RaisesNoExit) {
  GameObject& zone = trigger("zone", {0, 0}, {4, 4});
  auto& zoneLog = zone.addComponent<ContactLog>();
  GameObject& car = body("car", {-4, 0}, {1, 1});
  car.getComponent<Rigidbody>()->setVelocity({4, 0});
  run(1);
  ASSERT_EQ(zoneLog.lines, (Lines{"enter:car"}));
  // The car's centre is now near 0. At 4 units a second it would reach x = 8 during the next run
  // and leave the zone, so the two kinematic cases also rely on the type switch stopping it.
  GetParam().act(car, rt);
  run(2);
  EXPECT_EQ(zoneLog.lines, (Lines{"enter:car"}));
}

// GoogleTest builds each test's name from the case name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, QuietExitTest,
    ::testing::Values(
        QuietCase{"Kinematic",
                  [](GameObject& car, Runtime&) {
                    car.getComponent<Rigidbody>()->setType(BodyType::Kinematic);
                  }},
        QuietCase{"KinematicAndBack",
                  [](GameObject& car, Runtime&) {
                    auto* rb = car.getComponent<Rigidbody>();
                    rb->setType(BodyType::Kinematic);
                    rb->setType(BodyType::Dynamic);  // Box2D makes the pair again: no 2nd enter
                  }},
        QuietCase{"Deactivated", [](GameObject& car, Runtime&) { car.setActive(false); }},
        QuietCase{"Destroyed", [](GameObject& car, Runtime& rt) { rt.destroy(car); }},
        QuietCase{
            "ColliderDisabled",
            [](GameObject& car, Runtime&) { car.getComponent<BoxCollider>()->setEnabled(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, KinematicSwitchFreezesTheBodyWhereItIs) {
  GameObject& car = body("car", {0, 0}, {1, 1});
  auto* rb = car.getComponent<Rigidbody>();
  rb->setVelocity({5, 1});
  rb->setAngularVelocity(90);
  run(0.5);
  rb->setType(BodyType::Kinematic);
  // Read after the switch and before any further step, so the exact comparison below catches even
  // a tiny drift.
  const Vec2 at = car.transform().position();
  run(1);
  EXPECT_EQ(rb->velocity(), Vec2{});
  EXPECT_EQ(rb->angularVelocity(), 0);
  EXPECT_EQ(car.transform().position(), at);
}

TEST_F(PhysicsTest, AHandlerThatTakesAColliderAwayStopsItsLaterEvents) {
  GameObject& zone = trigger("zone", {0, 0}, {4, 4});
  struct Switcher : Component {
    int enters = 0;
    void onTriggerEnter(const TriggerInfo& i) override {
      ++enters;
      // This runs while the car's own enter event for the same pair is still waiting. Delivering
      // the car's side first would put "enter:zone" in carLog and fail the test.
      i.otherObject->setActive(false);
    }
  };
  auto& sw = zone.addComponent<Switcher>();
  GameObject& car = body("car", {-4, 0}, {1, 1});
  auto& carLog = car.addComponent<ContactLog>();
  car.getComponent<Rigidbody>()->setVelocity({4, 0});
  run(1);
  EXPECT_EQ(sw.enters, 1);
  EXPECT_TRUE(carLog.lines.empty());  // its side of the pair went with it
}

}  // namespace
}  // namespace hy::test
