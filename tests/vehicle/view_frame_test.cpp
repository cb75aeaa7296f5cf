// The view frame and the follow camera's framing: the largest window clear of what lies over the
// screen, the least move that shows a rig clear of it, and the camera framing rig and goal (the
// goal only while it fits, the rig always), looking ahead or behind, settling still at rest.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/tractors/vehicle_builder.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/vehicle/vehicle_fixture.h"
#include "vehicle/FollowCamera.h"
#include "vehicle/Trailer.h"
#include "vehicle/view_frame.h"

namespace vehicle::test {
namespace {

bool overlaps(const hy::Rect& a, const hy::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void expectRect(const hy::Rect& got, const hy::Rect& want, const std::string& what) {
  EXPECT_NEAR(got.min.x, want.min.x, 1e-3) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 1e-3) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 1e-3) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 1e-3) << what;
}

TEST(ViewFrame, TheClearWindowIsTheSquarestLargestRectOffEveryBlock) {
  const hy::Rect area{{0, 0}, {1000, 600}};
  struct Case {
    const char* what;
    std::vector<hy::Rect> blocks;
    hy::Rect want;
  };
  const std::vector<Case> cases = {
      {"nothing over the screen", {}, area},
      {"a block off the area counts for nothing", {{{1100, 0}, {1300, 600}}}, area},
      // The band between the top row and the corners' controls is larger (1000 x 200) but a rig
      // turning in it would not fit: the column between the controls is squarer.
      {"top row and two bottom corners",
       {{{0, 500}, {1000, 600}}, {{0, 0}, {300, 300}}, {{700, 0}, {1000, 300}}},
       {{300, 0}, {700, 500}}},
      {"a wall splits the screen unevenly", {{{300, 0}, {400, 600}}}, {{400, 0}, {1000, 600}}},
      {"everything covered", {{{-10, -10}, {1010, 610}}}, {{500, 300}, {500, 300}}},
  };
  for (const Case& c : cases) {
    const hy::Rect got = largestClearRect(area, c.blocks);
    expectRect(got, c.want, c.what);
    const hy::Vec2 size = got.size();
    if (size.x <= 0 || size.y <= 0) continue;
    for (const hy::Rect& b : c.blocks)
      EXPECT_FALSE(overlaps(got, b)) << c.what;
  }
}

TEST(ViewFrame, TheRigIsPlacedClearOfTheBlocksWithTheLeastMove) {
  // 1000 x 600 pixels at a half-height of 10 m: 30 px a metre, the camera's centre at the middle.
  const hy::Screen screen{1000, 600};
  ViewFrame frame = wholeScreen(screen);
  frame.blocks = {{{700, 0}, {1000, 300}}};  // the pedals, bottom right
  const hy::Rect inTheClear{{-2, -2}, {2, 2}};
  const hy::Rect underThePedals{{5, -8}, {9, -5}};  // 650..770 x 60..150 px
  const hy::Rect farLeft{{-16.4f, -2}, {-14, 2}};   // 8..80 px
  struct Case {
    const char* what;
    std::vector<hy::Rect> boxes;
    std::optional<hy::Vec2> want;
  };
  const std::vector<Case> cases = {
      {"in the clear: it stays exactly", {inTheClear}, hy::Vec2{0, 0}},
      // 70 px to the left beats 240 px up.
      {"under the pedals: the nearer way out", {underThePedals}, hy::Vec2{70.0f / 30, 0}},
      // To the left would push the other body off the screen: up it is.
      {"with a body at the left edge", {underThePedals, farLeft}, hy::Vec2{0, -8}},
      {"wider than the screen", {{{-20, 0}, {20, 1}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<hy::Vec2> got = placeBoxes(frame, screen, c.boxes, {0, 0}, 10);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
    if (!got) continue;
    EXPECT_NEAR(got->x, c.want->x, 1e-3) << c.what;
    EXPECT_NEAR(got->y, c.want->y, 1e-3) << c.what;
  }
}

class FollowFraming : public VehicleTest {
 protected:
  FollowFraming() {
    follow.target = &rig.gameObject();
    frame();
  }
  /// The corners of the object's bodies all on the part of the screen `frame` leaves clear.
  ::testing::AssertionResult shown(const hy::GameObject& o, const ViewFrame& view) const {
    std::vector<hy::Vec2> corners;
    addBodyCorners(o, true, corners);
    for (const hy::Vec2 c : corners) {
      const hy::Vec2 p = camera.worldToScreen(c);
      if (!view.area.contains(p))
        return ::testing::AssertionFailure()
               << o.name() << " off the screen at " << p.x << ", " << p.y;
      for (const hy::Rect& b : view.blocks) {
        if (b.contains(p))
          return ::testing::AssertionFailure()
                 << o.name() << " under a block at " << p.x << ", " << p.y;
      }
    }
    return ::testing::AssertionSuccess();
  }

  VehicleController& rig = tractor(4);
  hy::GameObject& cameraObject = rt.createObject("Camera");
  hy::Camera& camera = cameraObject.addComponent<hy::Camera>();
  FollowCamera& follow = cameraObject.addComponent<FollowCamera>();
};

TEST_F(FollowFraming, FramesTheGoalWhileItFitsAndTheRigAlways) {
  const hy::Screen screen = hy::screenOf(rt);
  ViewFrame bottomBand = wholeScreen(screen);
  bottomBand.blocks = {{{0, 0}, {1280, 300}}};  // controls across the bottom
  bottomBand.clear = largestClearRect(bottomBand.area, bottomBand.blocks);
  struct Case {
    const char* what;
    hy::Vec2 goalAt;
    std::optional<ViewFrame> view;
    bool goalShown;
  };
  const std::vector<Case> cases = {
      {"a goal close by is framed with the rig", {9, 6}, std::nullopt, true},
      {"one beyond the farthest view is not", {60, 0}, std::nullopt, false},
      {"close by, above the controls", {-6, 3}, bottomBand, true},
      {"far off, the rig above the controls", {0, -70}, bottomBand, false},
  };
  for (const Case& c : cases) {
    hy::GameObject& goal = rt.createObject("Goal");
    goal.transform().setPosition(c.goalAt);
    goal.addComponent<hy::BoxCollider>(hy::Vec2{3, 5}).isTrigger = true;
    follow.goal = &goal;
    const ViewFrame view = c.view.value_or(wholeScreen(screen));
    follow.frame = [view](const hy::Screen&) { return view; };
    run(4);
    EXPECT_TRUE(shown(rig.gameObject(), view)) << c.what;
    EXPECT_EQ(shown(goal, view), c.goalShown) << c.what;
    EXPECT_LE(camera.orthographicSize, follow.maxHalfHeight + 1e-3f) << c.what;
    EXPECT_GE(camera.orthographicSize, follow.minHalfHeight - 1e-3f) << c.what;
    if (!c.goalShown) {
      EXPECT_NEAR(camera.orthographicSize, follow.minHalfHeight, 0.05) << c.what;
    }
    rt.destroy(goal);
    frame();
  }
}

TEST_F(FollowFraming, TowsTheTrolleyInViewLooksBehindWhenReversingAndSettlesStill) {
  hy::GameObject& trolley = content::buildTrolley(rt, {}, 0);
  Trailer* t = trolley.getComponent<Trailer>();
  trolley.transform().setPosition(rig.hitchWorld() - t->hitchPoint);
  t->attach(rig);
  run(1);
  follow.snap();
  const hy::Screen screen = hy::screenOf(rt);
  hold(hy::Key::Down);  // backing up, the trolley first
  run(3);
  const float behind = rig.transform().position().y - cameraObject.transform().position().y;
  EXPECT_GT(behind, 1) << "the view leads the way the rig goes";
  EXPECT_TRUE(shown(trolley, wholeScreen(screen)));
  EXPECT_TRUE(shown(rig.gameObject(), wholeScreen(screen)));
  releaseAll();
  hold(hy::Key::Space);
  run(6);
  releaseAll();
  run(1);
  const hy::Vec2 at = cameraObject.transform().position();
  const float size = camera.orthographicSize;
  frame();
  EXPECT_NEAR((cameraObject.transform().position() - at).length(), 0, 1e-4) << "no jitter";
  EXPECT_NEAR(camera.orthographicSize, size, 1e-4);
}

}  // namespace
}  // namespace vehicle::test
