// The one-second arc flight to Final.
#include <gtest/gtest.h>

#include "game/fx/testmove.h"
#include "tests/game/fx/fx_test_support.h"

namespace game {
namespace {

// Flies an object along a curve from (2, 1) to (12, 1) and checks its place on the way, at the end
// and afterwards. The three curve points are fixed when the component is created, so flight() sets
// Final inside a build scope, and they can be read as soon as it returns.
class TestmoveTest : public test::FxTest {
 protected:
  testmove& flight() {
    hy::Runtime::Build build(rt);  // Final is set before awake, as a scene sets it
    testmove& move = flyer.addComponent<testmove>();
    move.Final = finalPoint;
    return move;
  }
  hy::Vec2 position() const { return flyer.transform().position(); }

  hy::GameObject& flyer = object("Flyer", {2, 1});
  hy::GameObject& finalPoint = object("Final", {12, 1});
};

TEST_F(TestmoveTest, ArcsThroughTheRaisedMiddleAndLandsOnFinalAfterOneSecond) {
  testmove& move = flight();
  EXPECT_EQ(move.point[0], (hy::Vec2{2, 1}));
  // Halfway between the ends is (7, 1), and the middle point is raised by 5 from there.
  EXPECT_EQ(move.point[1], (hy::Vec2{7, 6}));
  EXPECT_EQ(move.point[2], (hy::Vec2{12, 1}));

  for (int i = 0; i < 5; ++i)
    rt.frame(0.1f);
  EXPECT_NEAR(move.count, 0.5f, 1e-5f);
  EXPECT_NEAR(position().x, 7, 1e-4f);
  // That is 0.25 * 1 + 0.5 * 6 + 0.25 * 1 = 3.5.
  EXPECT_NEAR(position().y, 3.5f, 1e-4f) << "a quarter of each end, half of the middle";

  finalPoint.transform().setPosition({40, 40});  // the end was taken when it was created
  for (int i = 0; i < 5; ++i)
    rt.frame(0.1f);
  EXPECT_GE(move.count, 1);
  EXPECT_EQ(position(), (hy::Vec2{12, 1})) << "clamped lerps land exactly";
  driver.step(2);
  EXPECT_EQ(position(), (hy::Vec2{12, 1}));

  // Moved away by hand, the object would jump back to Final if the finished flight still set its
  // position.
  flyer.transform().setPosition({0, 0});
  driver.step(30);
  EXPECT_EQ(position(), (hy::Vec2{0, 0})) << "the flight is over";
}

TEST_F(TestmoveTest, StandsStillWhileTimeIsFrozen) {
  flight();
  rt.time().setTimeScale(0);
  driver.step(60);
  EXPECT_EQ(position(), (hy::Vec2{2, 1}));
}

}  // namespace
}  // namespace game
