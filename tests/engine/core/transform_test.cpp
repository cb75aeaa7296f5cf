// World and local transforms through parents, and moving objects between parents.
#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

using TransformTest = RuntimeTest;

// Compares each axis with a tolerance, because turned vectors rarely land on exact floats; `what`
// names the case in a failure.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(TransformTest, WorldValuesComposeTheParents) {
  struct Local {
    Vec2 position;
    float rotation;
    Vec2 scale;
  };
  struct Case {
    const char* what;
    Local parent;
    Local child;
    Vec2 worldPosition;
    float worldRotation;
    Vec2 worldScale;
  };
  // The child's offset is scaled, then turned, then moved. In the last row (1, 1) becomes (2, 1),
  // then (-1, 2), then (0, 3); turning before scaling would give (-1, 2). The 190 in "all three"
  // shows that world rotation is not wrapped at 180.
  const Case cases[] = {
      {"identity parent", {{0, 0}, 0, {1, 1}}, {{1, 2}, 15, {1, 1}}, {1, 2}, 15, {1, 1}},
      {"moved parent", {{10, -3}, 0, {1, 1}}, {{1, 2}, 0, {1, 1}}, {11, -1}, 0, {1, 1}},
      {"turned parent", {{0, 0}, 90, {1, 1}}, {{1, 0}, 30, {1, 1}}, {0, 1}, 120, {1, 1}},
      {"scaled parent", {{0, 0}, 0, {2, 3}}, {{1, 1}, 0, {0.5f, 2}}, {2, 3}, 0, {1, 6}},
      {"all three", {{5, 5}, 180, {2, 2}}, {{1, 0}, 10, {1, 1}}, {3, 5}, 190, {2, 2}},
      {"turned and stretched", {{1, 1}, 90, {2, 1}}, {{1, 1}, 0, {1, 1}}, {0, 3}, 90, {2, 1}},
  };
  for (const Case& c : cases) {
    GameObject& parent = object("Parent");
    parent.transform().setLocalPosition(c.parent.position);
    parent.transform().setLocalRotation(c.parent.rotation);
    parent.transform().setLocalScale(c.parent.scale);
    GameObject& child = object("Child", &parent);
    Transform& t = child.transform();
    t.setLocalPosition(c.child.position);
    t.setLocalRotation(c.child.rotation);
    t.setLocalScale(c.child.scale);

    expectNear(t.position(), c.worldPosition, c.what);
    EXPECT_NEAR(t.rotation(), c.worldRotation, 1e-4f) << c.what;
    expectNear(t.lossyScale(), c.worldScale, c.what);
    // The inverse has to undo scale, turn and move, and so lead back to the local position that
    // was set.
    expectNear(parent.transform().inverseTransformPoint(t.position()), c.child.position, c.what);

    // Sets a world pose on a child, so its local values must be worked out from the parent. The
    // last check sends the stored local position back through the parent to prove it.
    t.setPositionAndRotation({7, -2}, 45);
    expectNear(t.position(), {7, -2}, c.what);
    EXPECT_NEAR(t.rotation(), 45, 1e-4f) << c.what;
    expectNear(parent.transform().transformPoint(t.localPosition()), {7, -2}, c.what);
  }
}

TEST_F(TransformTest, GrandchildComposesBothLevels) {
  GameObject& a = object("A");
  a.transform().setLocalPosition({1, 0});
  a.transform().setLocalRotation(90);
  GameObject& b = object("B", &a);
  b.transform().setLocalPosition({2, 0});  // world (1, 2)
  b.transform().setLocalRotation(90);      // world 180
  GameObject& c = object("C", &b);
  c.transform().setLocalPosition({1, 0});
  // From B at (1, 2), turned 180, the local offset (1, 0) becomes (-1, 0), which gives (0, 2).
  expectNear(c.transform().position(), {0, 2}, "grandchild");
  EXPECT_NEAR(c.transform().rotation(), 180, 1e-4f);
  expectNear(c.transform().right(), {-1, 0}, "right axis");
}

TEST_F(TransformTest, SetParentKeepsWorldOnlyWhenAsked) {
  GameObject& holder = object("Holder");
  holder.transform().setLocalPosition({1, 1});
  holder.transform().setLocalRotation(90);
  for (const bool keepWorld : {true, false}) {
    GameObject& o = object("O");
    o.transform().setLocalPosition({3, 4});
    o.transform().setLocalRotation(30);
    o.setParent(&holder, keepWorld);
    ASSERT_EQ(o.parent(), &holder);
    if (keepWorld) {
      expectNear(o.transform().position(), {3, 4}, "kept");
      EXPECT_NEAR(o.transform().rotation(), 30, 1e-4f);
      // World (3, 4) less the holder's (1, 1) is (2, 3), and turning that back by 90 gives (3,
      // -2).
      expectNear(o.transform().localPosition(), {3, -2}, "kept");
    } else {
      expectNear(o.transform().localPosition(), {3, 4}, "local");
      // Here (3, 4) is read as local: turned by 90 it is (-4, 3), and the holder's (1, 1) moves it
      // to (-3, 4).
      expectNear(o.transform().position(), {-3, 4}, "local");
      EXPECT_NEAR(o.transform().rotation(), 120, 1e-4f);
    }
    o.setParent(nullptr, true);
    EXPECT_EQ(o.parent(), nullptr);
    // An object that becomes a root again goes to the end of the root list.
    EXPECT_EQ(rt.sceneRoots().back(), &o);
    expectNear(o.transform().localPosition(), keepWorld ? Vec2{3, 4} : Vec2{-3, 4}, "root again");
  }
}

TEST_F(TransformTest, AnObjectCannotGoUnderItselfOrItsChild) {
  GameObject& top = object("Top");
  GameObject& middle = object("Middle", &top);
  GameObject& bottom = object("Bottom", &middle);
  for (GameObject* under : {&bottom, &middle, &top}) {
    // Cleared every round so that the count below covers one refused call alone.
    log.clear();
    top.setParent(under);
    EXPECT_EQ(top.parent(), nullptr);
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u) << under->name();
    EXPECT_TRUE(log.contains("'Top'"));
  }
  EXPECT_EQ(middle.parent(), &top);
  EXPECT_EQ(bottom.parent(), &middle);
  EXPECT_EQ(top.childCount(), 1u);
}

}  // namespace
}  // namespace hy::test
