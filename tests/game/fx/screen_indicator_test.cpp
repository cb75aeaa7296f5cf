// The off-screen indicator: which edge, where on it and how turned; when it shows and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/fx/ScreenIndicator.h"
#include "tests/game/fx/fx_test_support.h"

namespace game {
namespace {

constexpr hy::Screen kLandscape{1280, 720};
constexpr hy::Screen kPortrait{720, 1280};

float degrees(float radians) {
  return radians * 57.29578f;
}
/// Seen from the centre, `degrees` counter-clockwise from +x, 100 px out.
hy::Vec2 towards(hy::Screen s, float deg) {
  const float r = deg / 57.29578f;
  return {s.width * 0.5f + 100 * std::cos(r), s.height * 0.5f + 100 * std::sin(r)};
}

class ScreenIndicatorTest : public test::FxTest {
 protected:
  ScreenIndicatorTest() {
    cameraObject.transform().setPosition({30, -7});  // screen and world apart
    arrow.setActive(false);
    indicator.indicator = arrow;
    indicator.target = targetObject;
  }

  /// Puts the target where the camera shows it at `screenPoint` and runs one physics step.
  void aimAt(hy::Screen s, hy::Vec2 screenPoint) {
    screen = s;
    camera.orthographicSize = s.height / 160.0f;  // 80 px a metre: exact for whole pixels
    targetObject.transform().setPosition(camera.screenToWorld(screenPoint));
    physicsStep();
  }
  hy::Vec2 arrowOnScreen() const { return camera.worldToScreen(arrow.transform().position()); }

  hy::GameObject& arrow = object("Arrow");
  hy::GameObject& targetObject = object("Target");
  ScreenIndicator& indicator = object("Indicator").addComponent<ScreenIndicator>();
};

TEST_F(ScreenIndicatorTest, SitsOnTheEdgeTowardsTheTargetTurnedAlongTheLine) {
  const float phi = degrees(std::atan2(360.0f, 640.0f));
  struct Case {
    const char* what;
    hy::Screen screen;
    hy::Vec2 target;
    hy::Vec2 expected;
    float rotation;
  };
  const float tan50 = std::tan(50 / 57.29578f);
  const std::vector<Case> cases = {
      {"right, on screen", kLandscape, {740, 360}, {1280, 360}, 0},
      {"right, far off", kLandscape, {5000, 360}, {1280, 360}, 0},
      {"above", kLandscape, {640, 460}, {640, 720}, 90},
      {"left", kLandscape, {540, 360}, {0, 360}, 180},
      {"below", kLandscape, {640, 260}, {640, 0}, 270},
      {"top-right corner goes to the top", kLandscape, {1280, 720}, {1280, 720}, phi},
      {"bottom-left corner", kLandscape, {0, 0}, {0, 0}, 180 + phi},
      {"just below the right",
       kLandscape,
       towards(kLandscape, 350),
       {1280, 360 - 640 * std::tan(10 / 57.29578f)},
       350},
      {"50 degrees, landscape: top",
       kLandscape,
       towards(kLandscape, 50),
       {640 + 360 / tan50, 720},
       50},
      {"50 degrees, portrait: right",
       kPortrait,
       towards(kPortrait, 50),
       {720, 640 + 360 * tan50},
       50},
      {"portrait top-right corner",
       kPortrait,
       {720, 1280},
       {720, 1280},
       degrees(std::atan2(640.0f, 360.0f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    aimAt(c.screen, c.target);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_NEAR(arrowOnScreen().x, c.expected.x, 0.01f);
    EXPECT_NEAR(arrowOnScreen().y, c.expected.y, 0.01f);
    EXPECT_NEAR(arrow.transform().rotation(), c.rotation, 1e-3f);
  }
}

/// With a frame (the yard's window between the top row and the controls), the arrow is for a
/// target wholly outside it: it stands on the frame's border drawn in by the inset, on the line
/// from the frame's centre, and never over the target nor outside the frame.
TEST_F(ScreenIndicatorTest, WithAFrameItShowsOnlyForATargetOutsideItAndStandsWithinIt) {
  const hy::Rect frame{{200, 150}, {1080, 600}};  // its centre at (640, 375)
  indicator.frame = [frame](const hy::Screen&) { return frame; };
  indicator.targetRadius = 1;  // 80 px
  indicator.inset = 0.5f;      // 40 px
  const float upLeft = degrees(std::atan2(325.0f, -540.0f));
  struct Case {
    const char* what;
    hy::Vec2 target;
    bool shown;
    hy::Vec2 expected;
    float rotation;
  };
  const std::vector<Case> cases = {
      {"in the frame", {640, 475}, false, {}, 0},
      {"beyond the border but reaching into the frame", {640, 650}, false, {}, 0},
      {"above, out of reach", {640, 700}, true, {640, 560}, 90},
      {"far to the right", {2000, 375}, true, {1040, 375}, 0},
      {"up left, over the top row", {100, 700}, true, {640 - 540 * 185 / 325.0f, 560}, upLeft},
      {"back in view", {700, 300}, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    aimAt(kLandscape, c.target);
    ASSERT_EQ(arrow.activeSelf(), c.shown);
    if (!c.shown) continue;
    const hy::Vec2 at = arrowOnScreen();
    EXPECT_NEAR(at.x, c.expected.x, 0.05f);
    EXPECT_NEAR(at.y, c.expected.y, 0.05f);
    EXPECT_NEAR(arrow.transform().rotation(), c.rotation, 1e-3f);
    EXPECT_TRUE(frame.contains(at));
    EXPECT_GT((at - c.target).length(), 80) << "clear of the target";
  }
}

/// Given boxes to keep off (the rig standing by the frame's border), the arrow slides along the
/// border to the nearest place where its body lies clear of them, pointing at the target from
/// there; with no such place it hides.
TEST_F(ScreenIndicatorTest, WithBoxesToKeepOffItSlidesAlongTheBorderToTheNearestClearPlace) {
  const hy::Rect frame{{200, 150}, {1080, 600}};
  indicator.frame = [frame](const hy::Screen&) { return frame; };
  indicator.targetRadius = 1;         // 80 px
  indicator.inset = 0.5f;             // 40 px: the tip runs round x 240..1040, y 190..560
  indicator.bodyCentre = {-0.5f, 0};  // 40 px behind the tip
  indicator.bodyRadius = 0.25f;       // 20 px
  std::vector<hy::Rect> keepOff;      // screen pixels
  indicator.avoid = [&] {
    std::vector<hy::Rect> world;
    for (const hy::Rect& r : keepOff)
      world.push_back({camera.screenToWorld(r.min), camera.screenToWorld(r.max)});
    return world;
  };
  struct Case {
    const char* what;
    hy::Vec2 target;
    std::vector<hy::Rect> keepOff;
    bool shown;
    /// Where the tip may stand: the slide moves in steps of about 10 px.
    hy::Rect expected;
  };
  const std::vector<Case> cases = {
      {"nothing in the way", {2000, 375}, {}, true, {{1040, 375}, {1040, 375}}},
      {"clear of the body, though near the tip",
       {2000, 375},
       {{{1065, 300}, {1075, 450}}},
       true,
       {{1040, 375}, {1040, 375}}},
      // The body's disc clears the box at y 320 going down, 440 going up: down is nearer.
      {"over the body: down the border",
       {2000, 375},
       {{{980, 340}, {1100, 420}}},
       true,
       {{1040, 308}, {1040, 320}}},
      // Straight out the tip stands at y 388, nearer the top corner than the bottom one.
      {"the rig along the whole right side: round the nearer corner",
       {2000, 420},
       {{{900, 100}, {1200, 650}}},
       true,
       {{905, 560}, {920, 560}}},
      {"over the whole frame", {2000, 375}, {{{150, 100}, {1130, 650}}}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keepOff = c.keepOff;
    aimAt(kLandscape, c.target);
    ASSERT_EQ(arrow.activeSelf(), c.shown);
    if (!c.shown) continue;
    const hy::Vec2 at = arrowOnScreen();
    EXPECT_GE(at.x, c.expected.min.x - 0.05f);
    EXPECT_LE(at.x, c.expected.max.x + 0.05f);
    EXPECT_GE(at.y, c.expected.min.y - 0.05f);
    EXPECT_LE(at.y, c.expected.max.y + 0.05f);
    const hy::Vec2 d = c.target - at;
    EXPECT_NEAR(arrow.transform().rotation(), degrees(std::atan2(d.y, d.x)) + (d.y < 0 ? 360 : 0),
                1e-2f)
        << "pointing at the target from where it stands";
    const hy::Vec2 body = at - d * (40 / d.length());
    for (const hy::Rect& r : c.keepOff) {
      const hy::Vec2 nearest{std::clamp(body.x, r.min.x, r.max.x),
                             std::clamp(body.y, r.min.y, r.max.y)};
      EXPECT_GE((body - nearest).length(), 20 - 0.05f) << "the body off the box";
    }
  }
}

TEST_F(ScreenIndicatorTest, ShowsAndHidesOnlyInPhysicsSteps) {
  aimAt(kLandscape, {740, 360});
  ASSERT_TRUE(arrow.activeSelf());

  rt.time().setTimeScale(0);
  targetObject.transform().setPosition(camera.screenToWorld({640, 460}));
  driver.step(30);
  EXPECT_NEAR(arrowOnScreen().x, 1280, 0.01f) << "frozen time: the arrow stands still";
  EXPECT_NEAR(arrow.transform().rotation(), 0, 1e-3f);

  indicator.target = nullptr;
  driver.step(30);
  EXPECT_TRUE(arrow.activeSelf()) << "no physics step yet";
  rt.time().setTimeScale(1);
  physicsStep();
  EXPECT_FALSE(arrow.activeSelf());

  indicator.target = targetObject;
  physicsStep();
  EXPECT_TRUE(arrow.activeSelf());
  EXPECT_NEAR(arrowOnScreen().y, 720, 0.01f);

  rt.destroy(targetObject);
  physicsStep();
  physicsStep();
  EXPECT_FALSE(arrow.activeSelf()) << "a destroyed target reads as empty";
}

TEST_F(ScreenIndicatorTest, TargetOnTheCentreLeavesTheArrowWhereItWas) {
  aimAt(kLandscape, {640, 460});
  const hy::Vec2 before = arrow.transform().position();

  aimAt(kLandscape, {640, 360});
  EXPECT_TRUE(arrow.activeSelf());
  EXPECT_EQ(arrow.transform().position(), before);
  EXPECT_EQ(arrow.transform().rotation(), 90);
  EXPECT_TRUE(std::isfinite(arrow.transform().position().x));
}

TEST_F(ScreenIndicatorTest, OnScreenIncludesTheBordersOfTheCurrentScreen) {
  screen = kLandscape;
  EXPECT_TRUE(indicator.onScreen({1280, 720}));
  EXPECT_TRUE(indicator.onScreen({0, 0}));
  EXPECT_FALSE(indicator.onScreen({-0.5f, 10}));
  EXPECT_FALSE(indicator.onScreen({10, 721}));
  EXPECT_FALSE(indicator.onScreen({1000, 800}));
  screen = kPortrait;
  EXPECT_TRUE(indicator.onScreen({700, 1000}));
  EXPECT_FALSE(indicator.onScreen({1000, 700}));
}

TEST_F(ScreenIndicatorTest, IntersectMeetsTheInfiniteLineBeyondTheScreen) {
  screen = kLandscape;
  const hy::Vec2 q = indicator.Intersect(0, {0, 0}, {1, 1});
  EXPECT_FLOAT_EQ(q.x, 1280);
  EXPECT_FLOAT_EQ(q.y, 1280);
  const hy::Vec2 bottom = indicator.Intersect(3, {0, 10}, {10, 0});
  EXPECT_FLOAT_EQ(bottom.x, 10);
  EXPECT_FLOAT_EQ(bottom.y, 0);
}

}  // namespace
}  // namespace game
