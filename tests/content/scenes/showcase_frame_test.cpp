// A frame of the showcase rendered offscreen: grass at the edges, the panel's blue inside it.
#include <utility>

#include "engine/render/offscreen_renderer.h"
#include "tests/content/scenes/showcase_fixture.h"

namespace content::test {
namespace {

TEST_F(ShowcaseTest, ARenderedFrameShowsGrassAndTheBluePanel) {
  hy::OffscreenRenderer out(1280, 720);
  ASSERT_TRUE(out.ok());
  hy::DrawSource* sources[] = {&ui};
  const hy::Bitmap frame = out.render(rt, sources);
  ASSERT_FALSE(frame.empty());
  for (auto [x, y] : {std::pair{1279, 0}, std::pair{700, 719}}) {
    const hy::Color c = frame.pixel(x, y);
    EXPECT_GT(c.g, c.r + 20) << x << "," << y << ": grass is green";
    EXPECT_GT(c.g, c.b + 40) << x << "," << y;
  }
  const hy::Rect panel = *ui.screenRectOf(named("ShowcasePanel"));
  const hy::Color inside =
      frame.pixel(static_cast<int>(panel.min.x + 10), static_cast<int>(panel.center().y));
  EXPECT_EQ(inside, hy::Color::hex(0x1E88E5));
}

}  // namespace
}  // namespace content::test
