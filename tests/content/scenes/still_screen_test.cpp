// The screens drawn as a window draws them: a still screen presents nothing after it settles,
// the shop's turntable is drawn again only where it turns, and what that draws is pixel for
// pixel what drawing the whole frame gives.
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/frame_painter.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_system.h"
#include "tests/content/scenes/scene_fixture.h"

namespace content::test {
namespace {

class StillScreenTest : public GameSceneTest {
 protected:
  StillScreenTest() {
    render.addDrawSource(ui);
    rt.addSystem(render);
  }
  ~StillScreenTest() override {
    rt.removeSystem(render);
    render.removeDrawSource(ui);
  }

  /// Pixels that differ between two frames of the same size.
  static size_t differing(const hy::Bitmap& a, const hy::Bitmap& b) {
    if (a.width != b.width || a.height != b.height) return a.rgba.size() / 4 + 1;
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
      n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
           a.rgba[i + 2] != b.rgba[i + 2];
    }
    return n;
  }

  hy::OffscreenRenderer canvas{screen.width, screen.height, hy::Font::shared()};
  hy::RenderSystem render{canvas, hy::RenderSystem::OffscreenFrames::Changed};
};

TEST_F(StillScreenTest, StillScreensPresentNothingOnceSettled) {
  struct Case {
    const char* scene;
    int level;  ///< for a level scene: which one opens on its mission panel
  };
  for (const Case& c : {Case{"UIMainMenu", 0}, Case{"LevelSelection", 0},
                        Case{"1.TractorParking", 1}, Case{"1.TractorParking", 4}}) {
    SCOPED_TRACE(hy::cat(c.scene, " ", c.level));
    if (c.level) {
      game::GameConstants::currentLevel = c.level;
      store.setInt("levelNumber", c.level);
    }
    open(c.scene);
    driver.advance(3);  // openings, pop-ins, the mission panel after its 0.5 s
    const int64_t settled = render.framesDrawn();
    EXPECT_GT(settled, 0);
    driver.advance(2);
    EXPECT_EQ(render.framesDrawn(), settled) << "two still seconds draw nothing";
    EXPECT_FALSE(rt.frame(1 / 60.0f).drew);
    if (c.level) {
      EXPECT_TRUE(shown("MissionPanel")) << "frozen on the mission panel";
    }
  }
}

TEST_F(StillScreenTest, TheTurntableIsDrawnOnlyWhereItTurnsAndMatchesAWholeFrame) {
  // The reference draws every frame whole from the same first frame on.
  hy::OffscreenRenderer whole(screen.width, screen.height, hy::Font::shared());
  hy::DrawSource* sources[] = {&ui};
  open("VehicleSelectionScene");
  whole.render(rt, sources);
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(rt.frame(1 / 60.0f).drew) << "the turntable keeps turning";
    const hy::Bitmap reference = whole.render(rt, sources);
    // The yard's tiles are made a few a frame at first, and a tile draws the yard a shade
    // off drawing it straight: both painters have them all after ten frames.
    if (frame < 10) continue;
    const hy::Bitmap drawn = hy::readPixels(canvas.renderer(), canvas.screen());
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(differing(drawn, reference), 0u);
  }
  EXPECT_GE(render.framesDrawnInPart(), 50) << "frames drawn only in part, once the yard is tiled";
}

}  // namespace
}  // namespace content::test
