// Frames drawn offscreen with the software renderer, checked pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_painter.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/scene_collector.h"
#include "engine/render/sprite_renderer.h"

namespace hy {
namespace {

// Draws small pictures and whole scenes into bitmaps and judges them by pixel colour. Drawings go
// into a list under sort keys, and the list is painted either through an offscreen renderer or by
// a painter called directly, whose counters tell how the frame was made. Scenes of game objects
// are first turned into such a list from the main camera's view. The tile tests hold no reference
// picture: a caching painter and a plain one get the same list and their pixels are compared.
// Pixel rows count upwards from the bottom.
constexpr Color kRed = Color::hex(0xE53935);
constexpr Color kBlue = Color::hex(0x1E88E5);
constexpr Color kGrass = Color::hex(0x7CB342);

// The match is exact, so it is meant for points well inside a shape of one colour. The
// half-transparent mixes are checked channel by channel with a tolerance instead.
void expectColor(const Bitmap& image, int x, int y, Color want, const char* what) {
  const Color got = image.pixel(x, y);
  EXPECT_EQ(got, want) << what << " at " << x << "," << y << ": got " << int(got.r) << ","
                       << int(got.g) << "," << int(got.b);
}

TEST(DrawTest, LaterKeysCoverEarlierOnesWhateverTheOrderAdded) {
  OffscreenRenderer out(200, 100);
  ASSERT_TRUE(out.ok());
  Drawing red, blue;
  red.rect({60, 50}, {80, 60}, kRed);
  blue.rect({100, 50}, {80, 60}, kBlue).outline = Color::hex(0x0D47A1);
  blue.shapes[0].outlineWidth = 4;
  DrawList list;
  list.addDrawing(blue, {}, drawKey(DrawLayer::World, 2));  // added first, drawn last
  list.addDrawing(red, {}, drawKey(DrawLayer::World, 1));
  const Bitmap image = out.render(list, kGrass);
  ASSERT_EQ(image.width, 200);
  expectColor(image, 5, 5, kGrass, "background");
  // Red spans x 20 to 100 and blue x 60 to 140, so x = 40 shows red alone while x = 90 lies in
  // both.
  expectColor(image, 40, 50, kRed, "red alone");
  expectColor(image, 90, 50, kBlue, "blue over red");
  // The box's bottom edge is at 50 - 30 = 20, and the 4 px outline reaches y = 21.
  expectColor(image, 100, 21, Color::hex(0x0D47A1), "blue's outline on its bottom edge");
  expectColor(image, 100, 90, kGrass, "above both");
  // Bottom-left origin: a box low on the screen is low in the picture.
  DrawList low;
  Drawing strip;
  strip.rect({100, 5}, {200, 10}, kRed);
  low.addDrawing(strip, {}, 0);
  const Bitmap lowImage = out.render(low, kGrass);
  expectColor(lowImage, 100, 2, kRed, "bottom strip");
  // In a picture turned upside down the strip's row 2 would show up here, at row 97.
  expectColor(lowImage, 100, 97, kGrass, "top");
}

TEST(DrawTest, TintsAndTranslucencyBlend) {
  OffscreenRenderer out(64, 64);
  Drawing white;
  white.rect({32, 32}, {64, 64}, Color::hex(0xFFFFFF));
  DrawList list;
  // The tint multiplies the white fill, so the shape becomes red with alpha 128; over black that
  // leaves a red channel of about 255 * 128 / 255 = 128.
  list.addDrawing(white, {}, 0, Color{255, 0, 0, 128});  // half-transparent red over black
  const Bitmap image = out.render(list, Color::hex(0x000000));
  const Color c = image.pixel(32, 32);
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.a, 255) << "captured frames are opaque";
}

TEST(DrawTest, OpaqueAndSeeThroughShapesKeepTheirOrderAndOffScreenOnesAreSkipped) {
  OffscreenRenderer out(120, 60);
  Drawing d;
  d.rect({60, 30}, {120, 60}, kRed);
  d.roundedRect({30, 30}, {60, 60}, 8, Color::hex(0xFFFFFF, 128));  // over the left half
  d.rect({30, 30}, {10, 60}, kBlue);                                // opaque over that again
  DrawList list;
  list.addDrawing(d, {}, 0);
  const Bitmap image = out.render(list, kGrass);
  expectColor(image, 90, 30, kRed, "red alone");
  // x = 50 is under the white half (0 to 60) but clear of the blue bar (25 to 35). Red 229 and
  // white 255 mix to 242, and green 57 and 255 mix to 156.
  const Color mixed = image.pixel(50, 30);
  EXPECT_NEAR(mixed.r, (0xE5 + 255) / 2, 2);
  EXPECT_NEAR(mixed.g, (0x39 + 255) / 2, 2);
  expectColor(image, 30, 30, kBlue, "blue over the see-through white");
  const size_t onScreen = out.trianglesDrawn();

  Drawing away;
  away.rect({-500, 30}, {40, 40}, kBlue);
  away.circle({60, 900}, 20, Color::hex(0xFFFFFF, 60));
  // One opaque and one see-through shape join the same list. The square ends at x = -480 and the
  // circle starts at y = 880, so neither reaches the 120x60 canvas and the triangle count must not
  // move.
  list.addDrawing(away, {}, 1);
  out.render(list, kGrass);
  EXPECT_EQ(out.trianglesDrawn(), onScreen) << "shapes wholly off the canvas are not drawn";
}

// A camera at the origin looking at a barn with a round bale partly in front of it. On the 320x180
// canvas the origin is at pixel (160, 90), so the barn covers x 70 to 142 and y 72 to 108, and the
// bale x 106 to 142. The bale's higher sorting order puts it on top.
class SceneDrawTest : public ::testing::Test {
 protected:
  SceneDrawTest() {
    GameObject& cam = rt.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>().orthographicSize = 5;  // 320x180 canvas: 18 px a metre
    auto bale = std::make_shared<Drawing>();
    bale->circle({}, 1, Color::hex(0xF2C94C));
    auto barn = std::make_shared<Drawing>();
    barn->rect({}, {4, 2}, Color::hex(0xC62828));
    GameObject& b = rt.createObject("Barn");
    b.transform().setPosition({-3, 0});
    b.addComponent<SpriteRenderer>(barn, 0);
    GameObject& h = rt.createObject("Bale");
    h.transform().setPosition({-2, 0});
    h.addComponent<SpriteRenderer>(bale, 1);
  }
  Runtime rt;
  // Built from rt, so it has to be declared after it: members are initialised in declaration
  // order.
  HeadlessDriver driver{rt};
};

TEST_F(SceneDrawTest, RendersTheMainCamerasViewAtTheCanvasSize) {
  OffscreenRenderer out(320, 180);
  const Bitmap image = out.render(rt);
  const Camera* cam = Camera::main(rt);
  ASSERT_NE(cam, nullptr);
  expectColor(image, 160, 170, cam->background, "sky of grass");
  // Barn centre (-3, 0) is at 160 - 54 = 106; the bale (-2, 0) covers it at 124.
  expectColor(image, 90, 90, Color::hex(0xC62828), "barn");
  expectColor(image, 124, 90, Color::hex(0xF2C94C), "bale on top of the barn");
  EXPECT_EQ(rt.service<Screen>(), nullptr) << "the canvas's screen was only lent";
}

TEST_F(SceneDrawTest, FramesAreTheSameRunAfterRunAndSaveAsPng) {
  GameObject& fx = rt.createObject("Dust");
  ParticleSystem& dust = fx.addComponent<ParticleSystem>();
  dust.startColor = Color::hex(0xC8A165);
  // The particles are moved on by a fixed time before either render, so both renderers draw the
  // same state of the scene and their buffers can be compared byte for byte.
  dust.simulate(0.7f);
  OffscreenRenderer a(320, 180);
  OffscreenRenderer b(320, 180);
  EXPECT_EQ(a.render(rt).rgba, b.render(rt).rgba);

  const auto dir = std::filesystem::path(testing::TempDir()) / "hy_render_png";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "yard.png").string();
  ASSERT_TRUE(renderToPng(rt, path, 320, 180));
  // Loading the file again shows that it is a readable picture of the requested size. The surface
  // belongs to the caller and has to be freed.
  SDL_Surface* back = IMG_Load(path.c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, 320);
  EXPECT_EQ(back->h, 180);
  SDL_FreeSurface(back);

  LogCapture log;
  EXPECT_FALSE(renderToPng(rt, (dir / "no-such-folder" / "x.png").string(), 32, 32));
  EXPECT_TRUE(log.contains("Cannot write"));
}

TEST_F(SceneDrawTest, OffscreenRenderSystemDrawsOnlyWhenAskedAndCapturesTheFrame) {
  OffscreenRenderer out(320, 180);
  RenderSystem render(out);
  rt.addSystem(render);
  driver.step(3);
  EXPECT_EQ(render.framesDrawn(), 0);
  EXPECT_FALSE(render.capture());
  // A request is served by the next frame. The three steps before it ran without drawing anything.
  render.requestCapture();
  driver.step(1);
  EXPECT_EQ(render.framesDrawn(), 1);
  ASSERT_TRUE(render.capture());
  expectColor(*render.capture(), 124, 90, Color::hex(0xF2C94C), "bale");
  // The fixture's runtime outlives this local system, so it is taken out before it is destroyed.
  rt.removeSystem(render);
}

TEST(DrawTest, BigFillsHaveNoSeamsAndCoveredShadowsAreLeftOutExactly) {
  // A see-through shadow, half under an opaque panel: its inside is a box, cut where the panel
  // covers it; every pixel inside must be blended once, neither twice nor missed.
  OffscreenRenderer out(320, 200);
  FramePainter painter;
  Drawing d;
  // The fractional positions put the edges between pixels, where a seam or a double blend would
  // show. The shadow spans x 20.3 to 280.3 and y 20.6 to 180.6; the panel spans x 170.7 to 290.7
  // and y 40.2 to 160.2.
  d.roundedRect({150.3f, 100.6f}, {260, 160}, 18, Color::hex(0xFF0000, 128));
  d.roundedRect({230.7f, 100.2f}, {120, 120}, 10, kBlue);
  DrawList list;
  list.addDrawing(d, {}, 0);
  painter.paint(out.renderer(), list, Color::hex(0x000000), nullptr, out.screen());
  const Bitmap image = readPixels(out.renderer(), out.screen());
  EXPECT_GE(painter.rectsDrawn(), 3u) << "the shadow's box, cut round the panel, and the panel";
  // Taken where the shadow lies alone, as the reference for every other shadow pixel. One blend
  // gives red near 128; a second would give about 191 and a missed one 0.
  const Color shadow = image.pixel(60, 100);
  EXPECT_GT(shadow.r, 100);
  EXPECT_EQ(shadow.g, 0);
  int wrong = 0;
  // The scan stays inside the shadow's own soft edges and rounded corners.
  for (int y = 30; y < 170; ++y) {
    for (int x = 30; x < 275; ++x) {
      // The bounds sit about 5 px inside the panel's edges, and the next test leaves out a ring
      // about 5 px further out, because pixels along the edge are mixtures of both colours.
      const bool underPanel = x > 176 && x < 286 && y > 46 && y < 154;
      const bool nearPanelEdge = x > 165 && x < 296 && y > 35 && y < 165 && !underPanel;
      if (nearPanelEdge) continue;
      if (image.pixel(x, y) != (underPanel ? kBlue : shadow)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

/// A yard whose ground (a base, patches, see-through hollows and outlined stones spread over
/// many tiles) is still art, with a moving red box on it.
class TileCacheTest : public ::testing::Test {
 protected:
  TileCacheTest() {
    rt.provide<Screen>(&screen);
    GameObject& cam = rt.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<Camera>();
    camera->orthographicSize = 6;  // 30 px a metre
    auto ground = std::make_shared<Drawing>();
    ground->rect({}, {60, 40}, kGrass);
    for (int i = 0; i < 40; ++i) {
      // Remainders scatter the items the same way on each run, over x -25 to 24 and y -15 to 14: i
      // = 1 lands at (12, 8) and i = 2 at (-1, 1).
      const Vec2 at{static_cast<float>((i * 37) % 50) - 25, static_cast<float>((i * 23) % 30) - 15};
      ground->ellipse(at, {1.5f + (i % 3), 1.0f}, Color::hex(0x8BC34A), static_cast<float>(i * 17));
      ground->circle(at + Vec2{1, 0.5f}, 0.6f, Color::hex(0x33691E, 90));
      ground
          ->polygon({at + Vec2{-0.3f, -2}, at + Vec2{0.4f, -1.8f}, at + Vec2{0, -1.2f}},
                    Color::hex(0x9E9E9E))
          .outline = Color::hex(0x424242);
      ground->shapes.back().outlineWidth = 0.08f;
    }
    // The tractor's box below does not get this flag, so a frame holds both still and moving art.
    ground->isStatic = true;
    rt.createObject("Ground").addComponent<SpriteRenderer>(ground, -100);
    auto box = std::make_shared<Drawing>();
    box->rect({}, {2, 1}, kRed);
    mover = &rt.createObject("Tractor");
    mover->addComponent<SpriteRenderer>(box, 35);
  }

  /// Draws the frame with and without tiles; the share of pixels that differ by more than a
  /// shade, and the largest difference.
  std::pair<double, int> compare() {
    DrawList list;
    // The scene is composed once and both painters get the same list, so a difference can only
    // come from the way they paint it.
    const Color background = composeFrame(rt, {}, list);
    tiled.paint(withTiles.renderer(), list, background, nullptr, screen);
    straight.paint(without.renderer(), list, background, nullptr, screen);
    const Bitmap a = readPixels(withTiles.renderer(), screen);
    const Bitmap b = readPixels(without.renderer(), screen);
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
      // Colour channels are compared one by one, and a difference of up to 2 passes as rounding.
      const int d = std::abs(a.rgba[i] - b.rgba[i]);
      worst = std::max(worst, d);
      if (d > 2) ++off;
    }
    return {static_cast<double>(off) / static_cast<double>(a.rgba.size()), worst};
  }

  // Declared before rt, which is given its address, so that it is destroyed after it. The size has
  // to match both renderers below.
  Screen screen{600, 360};  // not whole tiles: the last column and row are cut
  Runtime rt;
  Camera* camera = nullptr;
  GameObject* mover = nullptr;
  OffscreenRenderer withTiles{600, 360};
  OffscreenRenderer without{600, 360};
  // Its tiles last from one compare() to the next, so what a call draws or copies depends on the
  // frames before it.
  FramePainter tiled;
  FramePainter straight;
};

TEST_F(TileCacheTest, TilesGiveTheDirectPixelsWhilePanningAndRedrawAfterAZoom) {
  straight.setTileCache(false);
  // At 30 px a metre this moves the view by 11.1 and -6.3 px, which is not a whole number of
  // pixels. The view then covers x -288.9 to 311.1 and y -186.3 to 173.7, touching four columns
  // and two rows of tiles.
  camera->transform().setPosition({0.37f, -0.21f});
  // 4x2 tiles of 256 px (the view straddles the world origin): more than a frame makes, so the
  // first frame is drawn straight and makes none, the second is drawn straight while it makes
  // four, and the third makes the rest and copies.
  auto [share, worst] = compare();
  EXPECT_EQ(share, 0) << "drawn straight, the same pixels";
  EXPECT_EQ(tiled.tilesDrawn(), 0) << "the first frame waits for no tile";
  EXPECT_EQ(tiled.tilesCopied(), 0);
  std::tie(share, worst) = compare();
  EXPECT_EQ(share, 0) << "drawn straight, the same pixels";
  EXPECT_EQ(tiled.tilesDrawn(), FramePainter::kNewTilesPerFrame);
  EXPECT_EQ(tiled.tilesCopied(), 0);
  std::tie(share, worst) = compare();
  EXPECT_LT(share, 0.001) << "worst " << worst;
  EXPECT_EQ(tiled.tilesDrawn(), 8 - FramePainter::kNewTilesPerFrame);
  EXPECT_EQ(tiled.tilesCopied(), 8);
  EXPECT_EQ(straight.tilesCopied(), 0);

  // Panning copies the tiles it has, draws only those that come into view, and keeps a margin.
  for (Vec2 step : {Vec2{0.13f, 0.05f}, Vec2{4.1f, 0}, Vec2{0, -3.3f}}) {
    camera->transform().setPosition(camera->transform().position() + step);
    // Keeping the box at the camera's position holds it at the canvas centre, where pixel (300,
    // 180) is checked after the loop.
    mover->transform().setPosition(camera->transform().position());
    std::tie(share, worst) = compare();
    EXPECT_LT(share, 0.001) << "worst " << worst;
    // A 600x360 view is wider than two tiles and taller than one, so it touches at least 3 * 2 = 6
    // of them wherever it stands.
    EXPECT_GE(tiled.tilesCopied(), 6);
    // Fewer drawn than copied means that some tiles were reused from earlier frames; the limit
    // after it keeps the cache from growing as the view pans.
    EXPECT_LT(tiled.tilesDrawn(), tiled.tilesCopied());
    EXPECT_LE(tiled.tilesKept(), 20u);
  }
  expectColor(readPixels(withTiles.renderer(), screen), 300, 180, kRed, "the moving box on top");

  // A zoom glide changes the layer every frame: drawn straight, then tiles again once it holds.
  camera->orthographicSize = 4.5f;
  std::tie(share, worst) = compare();
  EXPECT_EQ(tiled.tilesCopied(), 0);
  EXPECT_EQ(tiled.tilesKept(), 0u) << "tiles of the old zoom are dropped";
  // The new zoom has now held for a frame, so tiles are made again, this time at 360 / 9 = 40 px a
  // metre.
  std::tie(share, worst) = compare();
  EXPECT_LT(share, 0.001) << "worst " << worst;
  EXPECT_GT(tiled.tilesDrawn(), 0);

  // A still sprite that moves anyway is drawn where it now is, and then every tile afresh.
  rt.findObject("Ground")->transform().setPosition({0.5f, 0});
  std::tie(share, worst) = compare();
  // The ground moved by 0.5 m, or 20 px at this zoom, so a tile left from its old place would show
  // as a difference.
  EXPECT_EQ(share, 0) << "drawn straight, the same pixels";
  int redrawn = 0;
  for (int frame = 0; frame < 3; ++frame) {
    std::tie(share, worst) = compare();
    EXPECT_LT(share, 0.001) << "worst " << worst;
    // New tiles are limited per frame, so the full set is counted over several frames. The sum
    // equals the tiles copied in the last frame only if each was redrawn once; an old tile still
    // in use would leave it short.
    redrawn += tiled.tilesDrawn();
  }
  EXPECT_EQ(redrawn, tiled.tilesCopied());
}

TEST(SpriteBoundsTest, HoldThePictureUnderRotationAndScale) {
  Runtime rt;
  auto box = std::make_shared<Drawing>();
  box->rect({1, 0}, {2, 1}, kRed);  // x 0..2, y -0.5..0.5
  GameObject& o = rt.createObject("Trolley");
  SpriteRenderer& s = o.addComponent<SpriteRenderer>(box);
  struct Case {
    Vec2 at;
    float degrees;
    Vec2 scale;
    Rect want;
  };
  // Bounds are the upright box around the turned corners. At 90 degrees x 0 to 2 becomes y 0 to 2,
  // and adding the position gives 5 to 7. At 45 degrees the corner (2, 0.5) reaches y = 2.5 *
  // 0.7071 = 1.7678.
  const Case cases[] = {
      {{0, 0}, 0, {1, 1}, {{0, -0.5f}, {2, 0.5f}}},
      {{5, 5}, 90, {1, 1}, {{4.5f, 5}, {5.5f, 7}}},
      {{0, 0}, 180, {2, 1}, {{-4, -0.5f}, {0, 0.5f}}},
      {{0, 0}, 45, {1, 1}, {{-0.3536f, -0.3536f}, {1.7678f, 1.7678f}}},
  };
  for (const Case& c : cases) {
    o.transform().setPosition(c.at);
    o.transform().setRotation(c.degrees);
    o.transform().setLocalScale(c.scale);
    const Rect r = s.bounds();
    EXPECT_NEAR(r.min.x, c.want.min.x, 1e-3f) << c.degrees;
    EXPECT_NEAR(r.min.y, c.want.min.y, 1e-3f) << c.degrees;
    EXPECT_NEAR(r.max.x, c.want.max.x, 1e-3f) << c.degrees;
    EXPECT_NEAR(r.max.y, c.want.max.y, 1e-3f) << c.degrees;
  }
  // Without a sprite, bounds() must still answer, with a box of no width. The last case left the
  // object at the origin.
  s.sprite.reset();
  EXPECT_TRUE(s.bounds().size().x == 0 && s.bounds().min.x == 0);
}

}  // namespace
}  // namespace hy
