// Camera conversions between world metres and bottom-left-origin screen pixels.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace hy {
namespace {

// Checks an orthographic camera's mapping against a table, then its behaviour with no screen or a
// resized one, and the choice of the main camera. Each row is mapped to pixels, back to metres,
// and again through the camera's reusable map. The size is half the view's height in metres, so
// the scale is screen height / (2 * size), and the camera's position lands on the centre of the
// screen.
struct CameraCase {
  const char* what;
  Screen screen;
  Vec2 cameraAt;
  float size;
  Vec2 world;
  Vec2 expectedScreen;
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {
 protected:
  Runtime rt;
};

TEST_P(CameraTest, MapsWorldToScreenAndBack) {
  const CameraCase& c = GetParam();
  Screen screen = c.screen;
  rt.provide<Screen>(&screen);
  GameObject& o = rt.createObject("Camera");
  o.transform().setPosition(c.cameraAt);
  Camera& cam = o.addComponent<Camera>();
  cam.orthographicSize = c.size;

  const Vec2 s = cam.worldToScreen(c.world);
  EXPECT_NEAR(s.x, c.expectedScreen.x, 1e-3f) << c.what;
  EXPECT_NEAR(s.y, c.expectedScreen.y, 1e-3f) << c.what;
  // The computed pixel goes back in, not the expected one, so this tests the two conversions as
  // inverses of each other.
  const Vec2 back = cam.screenToWorld(s);
  EXPECT_NEAR(back.x, c.world.x, 1e-4f) << c.what;
  EXPECT_NEAR(back.y, c.world.y, 1e-4f) << c.what;
  const Vec2 viaMap = cam.worldToScreenMap().apply(c.world);
  EXPECT_NEAR(viaMap.x, s.x, 1e-3f) << c.what;
  EXPECT_NEAR(viaMap.y, s.y, 1e-3f) << c.what;
}

// 1280x720 at size 9: 40 px a metre, 32 m across.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraTest,
    ::testing::Values(
        CameraCase{"centre", {1280, 720}, {0, 0}, 9, {0, 0}, {640, 360}},
        CameraCase{"bottom left", {1280, 720}, {0, 0}, 9, {-16, -9}, {0, 0}},
        CameraCase{"top right", {1280, 720}, {0, 0}, 9, {16, 9}, {1280, 720}},
        CameraCase{"top left", {1280, 720}, {0, 0}, 9, {-16, 9}, {0, 720}},
        CameraCase{"moved camera", {1280, 720}, {10, -5}, 9, {10, -5}, {640, 360}},
        CameraCase{"moved, a corner", {1280, 720}, {10, -5}, 9, {26, 4}, {1280, 720}},
        CameraCase{"zoomed out", {1280, 720}, {0, 0}, 18, {16, 9}, {960, 540}},
        CameraCase{"zoomed in", {1280, 720}, {0, 0}, 4.5f, {4, 2}, {960, 520}},
        CameraCase{"4:3 tablet", {1024, 768}, {0, 0}, 8, {4, -8}, {704, 0}},
        CameraCase{"tall 9:16", {720, 1280}, {0, 0}, 16, {-9, 16}, {0, 1280}},
        CameraCase{"phone 19.5:9", {2340, 1080}, {3, 3}, 9, {3 + 19.5f, 3 + 9}, {2340, 1080}}));

TEST(CameraDefaults, UsesTheDefaultScreenWithoutAWindowAndFollowsResizes) {
  Runtime rt;
  GameObject& o = rt.createObject("Camera");
  Camera& cam = o.addComponent<Camera>();
  // With no Screen provided, 40 px a metre puts x = 16 at 640 + 16 * 40 = 1280.
  EXPECT_FLOAT_EQ(cam.pixelsPerMetre(), 40);
  EXPECT_NEAR(cam.worldToScreen({16, 9}).x, 1280, 1e-3f);

  Screen screen{800, 600};
  rt.provide<Screen>(&screen);
  EXPECT_NEAR(cam.worldToScreen({0, 0}).x, 400, 1e-3f);
  // Only the struct changes and provide() is not called again, so the camera has to read the
  // screen afresh on each call: 900 / (2 * 9) = 50.
  screen = {1600, 900};  // the window was resized
  EXPECT_FLOAT_EQ(cam.pixelsPerMetre(), 50);
  EXPECT_NEAR(cam.worldToScreen({0, 9}).y, 900, 1e-3f);
}

TEST(CameraMain, PrefersTheTaggedEnabledCamera) {
  Runtime rt;
  Camera& first = rt.createObject("A").addComponent<Camera>();
  GameObject& tagged = rt.createObject("B");
  tagged.setTag("MainCamera");
  Camera& main = tagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(rt), &main);
  // A disabled component and an inactive object both take a camera out of the choice; the untagged
  // one serves only as the fallback.
  main.setEnabled(false);
  EXPECT_EQ(Camera::main(rt), &first);
  first.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(rt), nullptr);
}

}  // namespace
}  // namespace hy
