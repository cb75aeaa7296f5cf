// Bodies and objects: write-back, objects moved by code, hinges, scene loads and collider drags.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/build_list.h"
#include "engine/drag/collider_dragger.h"
#include "engine/input/input.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/camera.h"
#include "tests/engine/physics/physics_fixture.h"

namespace hy::test {
namespace {

TEST_F(PhysicsTest, StepsWriteBodiesBackAndCodeMovesCarryThem) {
  GameObject& car = body("car", {0, 0}, {1, 1});
  auto* rb = car.getComponent<Rigidbody>();
  rb->setVelocity({2, 0});
  run(1);
  EXPECT_NEAR(car.transform().position().x, 2, 0.05);
  car.transform().setPositionAndRotation({10, 10}, 90);
  run(0.5);
  EXPECT_NEAR(car.transform().position().x, 11, 0.05);
  EXPECT_NEAR(car.transform().position().y, 10, 1e-3);
  EXPECT_NEAR(car.transform().rotation(), 90, 1e-3);
  EXPECT_NEAR(rb->worldCenterOfMass().x, car.transform().position().x, 1e-3);

  // A collider without a body of its own goes where its object is put, too.
  GameObject& gate = trigger("gate", {0, 0}, {1, 1});
  EXPECT_TRUE(gate.getComponent<BoxCollider>()->overlapPoint({0, 0}));
  gate.transform().setPosition({-20, 3});
  physics.sync();
  EXPECT_FALSE(gate.getComponent<BoxCollider>()->overlapPoint({0, 0}));
  EXPECT_TRUE(gate.getComponent<BoxCollider>()->overlapPoint({-20.4f, 3.4f}));
}

TEST_F(PhysicsTest, MassIsTheBodysWhateverItsShapes) {
  GameObject& car = body("car", {0, 0}, {2, 4});
  car.getComponent<Rigidbody>()->mass = 1800;
  car.getComponent<BoxCollider>()->refresh();
  GameObject& probe = rt.createObject("probe", &car);
  probe.addComponent<CircleCollider>(0.2f).isTrigger = true;
  physics.sync();
  EXPECT_NEAR(car.getComponent<Rigidbody>()->bodyMass(), 1800, 0.5);
  // A 2 x 4 box of 1800 kg: I = m (w² + h²) / 12.
  EXPECT_NEAR(car.getComponent<Rigidbody>()->inertia(), 1800 * 20 / 12.0f, 5);
}

TEST_F(PhysicsTest, HingeHoldsAndDiesWithEitherBody) {
  GameObject& a = body("a", {0, 0}, {1, 1});
  GameObject& b = body("b", {0, -2}, {1, 1});
  auto& hinge = a.addComponent<HingeJoint>();
  hinge.connectedBody = b.getComponent<Rigidbody>();
  hinge.anchor = {0, -1};
  hinge.connectedAnchor = {0, 1};
  a.getComponent<Rigidbody>()->setVelocity({0, 3});
  run(1);
  ASSERT_TRUE(hinge.isConnected());
  EXPECT_LT(hinge.anchorSeparation(), 0.02f);
  EXPECT_NEAR(b.transform().position().y, a.transform().position().y - 2, 0.05);

  b.setActive(false);
  EXPECT_FALSE(hinge.isConnected());
  b.setActive(true);
  run(0.1);
  EXPECT_TRUE(hinge.isConnected());  // both bodies back: pinned again

  rt.destroy(b);
  run(0.1);
  EXPECT_FALSE(hinge.isConnected());
  run(0.5);  // nothing dangles (the sanitizer build checks)
}

TEST_F(PhysicsTest, BodiesThatSurviveALoadLiveOnInTheNewWorld) {
  BuildList list;
  list.add("one", [](Runtime& r) {
    GameObject& wall = r.createObject("wall");
    wall.addComponent<BoxCollider>(Vec2{1, 1});
  });
  list.add("two", [](Runtime&) {});
  Runtime scenes(std::move(list));
  PhysicsSystem ps(scenes);
  HeadlessDriver d(scenes);
  scenes.loadSceneNow(0);
  GameObject& keeper = scenes.createObject("keeper");
  keeper.addComponent<Rigidbody>().setVelocity({1, 0});
  keeper.addComponent<BoxCollider>(Vec2{1, 1});
  keeper.transform().setPosition({5, 0});
  scenes.dontDestroyOnLoad(keeper);
  d.advance(0.5);
  EXPECT_EQ(ps.bodyCount(), 2);
  scenes.loadScene("two");
  d.advance(1);
  EXPECT_EQ(ps.bodyCount(), 1);
  EXPECT_NEAR(keeper.transform().position().x, 6.5f, 0.05);  // kept its speed
}

TEST_F(PhysicsTest, DragReachesTheTopColliderUnderThePointer) {
  Input input;
  rt.addSystem(input);
  rt.provide<Input>(&input);
  ColliderDragger dragger(rt, input);
  GameObject& cam = rt.createObject("cam");
  cam.addComponent<Camera>().orthographicSize = 9;  // 40 px a metre on 1280 x 720
  struct DragLog : Component {
    std::vector<DragInfo> drags;
    void onPointerDrag(const DragInfo& i) override { drags.push_back(i); }
  };
  GameObject& low = body("low", {0, 0}, {2, 2}, BodyType::Static);
  low.getComponent<BoxCollider>()->pickOrder = 1;
  auto& lowLog = low.addComponent<DragLog>();
  GameObject& high = trigger("high", {0.5f, 0}, {2, 2});
  high.getComponent<BoxCollider>()->pickOrder = 5;
  auto& highLog = high.addComponent<DragLog>();

  const Vec2 centre{640, 360};
  input.feedPointer({3, PointerPhase::Down, centre + Vec2{20, 0}});
  input.feedPointer({3, PointerPhase::Move, centre + Vec2{60, 40}});
  run(1.0 / 60);
  input.feedPointer({3, PointerPhase::Up, centre + Vec2{60, 40}});
  input.feedPointer({4, PointerPhase::Down, centre + Vec2{-30, 0}});  // only the low one here
  input.feedPointer({4, PointerPhase::Move, centre + Vec2{-30, 10}});
  run(1.0 / 60);
  input.feedPointer({5, PointerPhase::Down, centre + Vec2{400, 0}});  // nothing under it
  input.feedPointer({5, PointerPhase::Move, centre + Vec2{410, 0}});
  run(1.0 / 60);
  ASSERT_EQ(highLog.drags.size(), 1u);
  EXPECT_NEAR(highLog.drags[0].worldPosition.x, 1.5f, 1e-3);
  EXPECT_NEAR(highLog.drags[0].worldPosition.y, 1.0f, 1e-3);
  EXPECT_EQ(highLog.drags[0].screenDelta, (Vec2{40, 40}));
  ASSERT_EQ(lowLog.drags.size(), 1u);
  EXPECT_EQ(lowLog.drags[0].pointerId, 4);
  rt.removeSystem(input);
}

// The pick goes by the colliders' own order, whatever draws them; a copy keeps its order.
TEST_F(PhysicsTest, ThePointerPicksTheHighestPickOrderAndTheLaterOneOnATie) {
  struct Case {
    int first, second;
    bool copyFirst;  // the first is a copy made after the second
    const char* picked;
  };
  const Case cases[] = {
      {0, 0, false, "second"},  {5, 1, false, "first"}, {1, 5, false, "second"},
      {-3, -7, false, "first"}, {2, 2, true, "first"},  {1, 4, true, "second"},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.first << " vs " << c.second << (c.copyFirst ? ", copied" : ""));
    x += 10;
    GameObject& first = trigger("first", {x, 0}, {2, 2});
    first.getComponent<BoxCollider>()->pickOrder = c.first;
    trigger("second", {x + 0.5f, 0}, {2, 2}).getComponent<BoxCollider>()->pickOrder = c.second;
    if (c.copyFirst) {
      rt.instantiate(first);
      first.transform().setPosition({x, 50});
    }
    run(1.0 / 60);
    const Collider* hit = physics.topColliderAt({x + 0.25f, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), c.picked);
  }
}

TEST_F(PhysicsTest, BoxQueriesFindWhatOverlapsTheTurnedBox) {
  body("square", {3, 0}, {2, 2});  // x 2 .. 4
  GameObject& round = rt.createObject("round");
  round.transform().setPosition({0, 3});
  round.addComponent<CircleCollider>(0.5f);
  trigger("sensor", {-3, 0}, {1, 1});
  const auto names = [&](Vec2 at, Vec2 half, float degrees) {
    std::string out;
    for (Collider* c : physics.collidersInBox(at, half, degrees))
      out += c->gameObject().name() + " ";
    return out;
  };
  // A long thin box along x reaches the square; turned a quarter it reaches the circle instead.
  EXPECT_EQ(names({0, 0}, {2.1f, 0.1f}, 0), "square ");
  EXPECT_EQ(names({0, 0}, {2.6f, 0.1f}, 90), "round ");
  // Its bounds touch the square when turned 45 degrees, the box itself does not.
  EXPECT_EQ(names({0, 0}, {3, 0.1f}, 45), "");
  EXPECT_EQ(names({-3, 0}, {0.2f, 0.2f}, 0), "sensor ");

  // Several boxes at once: what any of them touches, each collider once.
  const PhysicsSystem::Box boxes[] = {
      {{2.5f, 0}, {0.2f, 0.2f}, 0}, {{3.5f, 0}, {0.2f, 0.2f}, 0}, {{0, 3}, {0.2f, 0.2f}, 0}};
  std::string found;
  for (Collider* c : physics.collidersInBoxes(boxes))
    found += c->gameObject().name() + " ";
  EXPECT_EQ(found, "square round ");
}

}  // namespace
}  // namespace hy::test
