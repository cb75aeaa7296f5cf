// The camera glide: where it starts, how long it takes, and what a zoom-out does.
#include <gtest/gtest.h>

#include "game/fx/CameraZoom.h"
#include "tests/game/fx/fx_test_support.h"

namespace game {
namespace {

// Drives the camera zoom frame by frame and checks place, size and stored progress. The camera
// starts at (4, 3) with size 9 and glides to (10, -2) with size 4. A test adds the component,
// calls ZoomIn() before the first frame, and may call ZoomOut() later. The move and the size keep
// separate progress, and where one glide ends is where the next one starts.
class CameraZoomTest : public test::FxTest {
 protected:
  CameraZoomTest() {
    cameraObject.transform().setPosition({4, 3});
    camera.orthographicSize = 9;
  }
  CameraZoom& addZoom() {
    CameraZoom& zoom = cameraObject.addComponent<CameraZoom>();
    zoom.toPosition = {10, -2};
    zoom.value = 4;
    return zoom;
  }
  hy::Vec2 position() const { return cameraObject.transform().position(); }
  /// Arrival is an approximate point comparison: the last step may stop a hair short.
  void expectAt(hy::Vec2 where, float size) const {
    EXPECT_NEAR(position().x, where.x, 1e-4f);
    EXPECT_NEAR(position().y, where.y, 1e-4f);
    EXPECT_NEAR(camera.orthographicSize, size, 1e-4f);
  }
  bool hasZoom() const { return cameraObject.getComponent<CameraZoom>() != nullptr; }
};

TEST_F(CameraZoomTest, NotZoomingInOnItsFirstFrameRemovesItselfAtOnce) {
  addZoom();
  driver.step();
  EXPECT_FALSE(hasZoom());
  EXPECT_EQ(position(), (hy::Vec2{4, 3}));
  EXPECT_EQ(camera.orthographicSize, 9);
}

TEST_F(CameraZoomTest, FirstZoomInGlidesFromTheOriginAndStaysOnArrival) {
  CameraZoom& zoom = addZoom();
  zoom.ZoomIn();
  driver.step();
  EXPECT_EQ(position(), (hy::Vec2{0, 0})) << "no glide has finished: it starts at the origin";
  EXPECT_EQ(zoom.initialPos, (hy::Vec2{4, 3}));
  EXPECT_EQ(zoom.initialvalue, 9);

  driver.step(39);  // the 40th frame places at 39 frames' progress
  // Progress grows by 0.8 a second, so 39 frames give 0.52: x is 5.2, y is -1.04 and the size is
  // 6.4.
  const float progress = 39 * 0.8f / 60;
  EXPECT_NEAR(position().x, 10 * progress, 1e-3f);
  EXPECT_NEAR(position().y, -2 * progress, 1e-3f);
  EXPECT_NEAR(camera.orthographicSize, 9 - 5 * progress, 1e-3f);

  rt.time().setTimeScale(0);
  // A frame places the camera first and adds to the progress afterwards. One more move is thus
  // still due after time freezes, and the resting position can be read only after this frame.
  driver.step();  // places at the progress the last moving frame reached
  const hy::Vec2 frozen = position();
  driver.step(30);
  EXPECT_EQ(position(), frozen) << "progress is scaled time";
  rt.time().setTimeScale(1);

  driver.advance(1.2 - 40 / 60.0);  // 1.2 s of scaled time in all
  EXPECT_LT(position().x, 10) << "a glide takes 1.25 s";
  driver.advance(0.1);
  expectAt(zoom.toPosition, 4);
  EXPECT_TRUE(hasZoom()) << "a zoom-in keeps the component";
  // Arrival stores the reached place and size as the start of the next glide and sets both
  // progress values back to zero.
  EXPECT_EQ(zoom.lastPosition, position());
  EXPECT_EQ(zoom.init_ortho, camera.orthographicSize);
  EXPECT_EQ(zoom.t, 0);
  EXPECT_EQ(zoom.pos_t, 0);
}

TEST_F(CameraZoomTest, ZoomOutGlidesBackAndRemovesTheComponentOnArrival) {
  CameraZoom& zoom = addZoom();
  zoom.ZoomIn();
  driver.advance(1.5);
  expectAt(zoom.toPosition, 4);

  zoom.ZoomOut();
  driver.step();
  EXPECT_EQ(position(), zoom.lastPosition) << "from where the last glide ended";
  driver.advance(0.6);
  EXPECT_GT(camera.orthographicSize, 4);
  EXPECT_LT(camera.orthographicSize, 9);
  EXPECT_TRUE(hasZoom());
  // Together with the frames above this makes about 1.4 s, more than the 1.25 s of a glide. The
  // component is gone by then, so the expected values are written out, not read through zoom.
  driver.advance(0.8);
  expectAt({4, 3}, 9);
  EXPECT_FALSE(hasZoom());
}

TEST_F(CameraZoomTest, ZoomOutDuringZoomInRestartsTheSizeButNotTheMove) {
  CameraZoom& zoom = addZoom();
  zoom.ZoomIn();
  driver.step(30);
  ASSERT_LT(camera.orthographicSize, 8);
  // Thirty frames bring the move to about 0.4. The next frame applies that same share to the line
  // from the origin to (4, 3), which puts the camera near (1.6, 1.2).
  const float moved = zoom.pos_t;
  ASSERT_GT(moved, 0.3f);

  zoom.ZoomOut();
  driver.step();
  EXPECT_EQ(camera.orthographicSize, 9) << "the size lerp starts again from init_ortho";
  EXPECT_NEAR(position().x, 4 * moved, 1e-4f) << "towards the start, at the move's progress";
  EXPECT_NEAR(position().y, 3 * moved, 1e-4f);

  const int64_t before = driver.framesRun();
  ASSERT_TRUE(driver.runUntil([&] { return !hasZoom(); }, 2));
  // The 0.6 of the move still left takes about 45 frames, while a full glide takes 75. A limit of
  // 60 tells the two apart.
  EXPECT_LT(driver.framesRun() - before, 60) << "the move kept its progress";
  expectAt({4, 3}, 9);
}

}  // namespace
}  // namespace game
