// What the frame collects from the scene, and in which order.
#include "engine/render/scene_collector.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace hy {
namespace {

// Checks how a scene becomes a draw list: which sprites go in, in what order and under which maps.
// The fixture sets up a runtime with one camera, and sprite() adds objects that show the unit
// square made here. Most tests call collectScene() with that camera and inspect the list; the last
// goes through composeFrame(), which is given no camera, adds the other draw sources and returns
// the background colour.
std::shared_ptr<Drawing> square(Color c) {
  auto d = std::make_shared<Drawing>();
  d->rect({}, {1, 1}, c);
  return d;
}

class SceneCollectorTest : public ::testing::Test {
 protected:
  SceneCollectorTest() {
    GameObject& cam = rt.createObject("Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<Camera>();
    camera->background = Color::hex(0x123456);
  }
  // Hands back the component, not the object; the tests reach the object through transform() and
  // gameObject().
  SpriteRenderer& sprite(const char* name, int order, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    return o.addComponent<SpriteRenderer>(square(Color::hex(0xFF0000)), order);
  }
  /// Where the drawn sprites stand (world x), in draw order: each test puts its sprites at
  /// distinct x so the order can be read back from the shapes' maps.
  std::vector<float> drawnXs() {
    // Runs the real collection and maps each shape's screen offset back to world x. Indexing
    // shapes() directly is valid because these scenes hold no text, whose items would not refer to
    // a shape.
    DrawList list;
    collectScene(rt, *camera, list);
    std::vector<float> xs;
    // Rounding to whole metres absorbs the whole-pixel placement of the world, so the tests must
    // use whole x values.
    for (const DrawList::Item& i : list.sorted())
      xs.push_back(std::round(camera->screenToWorld({list.shapes()[i.index].toScreen.tx, 0}).x));
    return xs;
  }

  Runtime rt;
  Camera* camera = nullptr;
};

TEST_F(SceneCollectorTest, OrdersBySortingOrderThenHierarchyAndSkipsWhatIsOff) {
  // A has the lowest x but order 1, so it comes after B and C. Sorted by order the x values are 3
  // (D at -1), 1 and 2 (B and its child C at 0), 0 (A at 1), then 4 and 5.
  sprite("A", 1).transform().setPosition({0, 0});
  SpriteRenderer& b = sprite("B", 0);
  b.transform().setPosition({1, 0});
  sprite("C", 0, &b.gameObject()).transform().setPosition({2, 0});
  sprite("D", -1).transform().setPosition({3, 0});
  SpriteRenderer& off = sprite("E", 5);
  off.transform().setPosition({4, 0});
  SpriteRenderer& hidden = sprite("F", 5);
  hidden.transform().setPosition({5, 0});
  rt.createObject("Empty").addComponent<SpriteRenderer>();  // no picture: nothing to draw

  EXPECT_EQ(drawnXs(), (std::vector<float>{3, 1, 2, 0, 4, 5}));
  // Two separate switches, the component's own and its object's; either one must keep the sprite
  // out.
  off.setEnabled(false);
  hidden.gameObject().setActive(false);
  EXPECT_EQ(drawnXs(), (std::vector<float>{3, 1, 2, 0}));
}

TEST_F(SceneCollectorTest, MapsSpritesThroughTheirWorldTransformAndTheCamera) {
  GameObject& parent = rt.createObject("Trolley");
  parent.transform().setPosition({2, 1});
  parent.transform().setLocalScale({2, 2});
  SpriteRenderer& s = sprite("Wheel", 0, &parent);
  // The parent's scale applies to this offset: 2 + 1 * 2 = 4 across and 1 + 0 down, the point (4,
  // 1) expected below.
  s.transform().setLocalPosition({1, 0});
  s.tint = Color{255, 255, 255, 100};
  DrawList list;
  collectScene(rt, *camera, list);
  ASSERT_EQ(list.shapes().size(), 1u);
  const DrawList::ShapeItem& item = list.shapes()[0];
  const Vec2 centre = item.toScreen.apply({0, 0});
  const Vec2 expected = camera->worldToScreen({4, 1});
  EXPECT_NEAR(centre.x, expected.x, 1e-3f);
  EXPECT_NEAR(centre.y, expected.y, 1e-3f);
  // The sprite has no scale of its own, so the factor 2 comes wholly from the parent.
  EXPECT_NEAR(item.toScreen.meanScale(), 2 * camera->pixelsPerMetre(), 1e-3f);
  EXPECT_EQ(item.tint.a, 100);
}

TEST_F(SceneCollectorTest, LeavesOutShapesOffTheScreenAndSendsStillArtToTheStillLayer) {
  // The camera's size counts half the height: 360 px over 2 * 9 m gives the 20 px a metre.
  Screen screen{640, 360};  // 20 px a metre at size 9; the right edge is at x = 16.33 m
  rt.provide<Screen>(&screen);
  camera->transform().setPosition({0.33f, 0.21f});
  auto art = std::make_shared<Drawing>();
  art->rect({0, 0}, {1, 1}, Color::hex(0xFF0000));      // on the screen
  art->rect({100, 0}, {1, 1}, Color::hex(0x00FF00));    // far off
  art->rect({17.5f, 0}, {1, 1}, Color::hex(0x0000FF));  // 13 px off the right edge
  art->rect({17.5f, 2}, {1, 1}, Color::hex(0x0000FF)).outlineWidth =
      0.4f;  // its outline reaches in
  art->shapes.back().outline = Color::hex(0x000000);
  rt.createObject("Mixed").addComponent<SpriteRenderer>(art, 0);
  auto ground = std::make_shared<Drawing>();
  // 200 m wide around x = 50, so it reaches far beyond the screen; unlike the shapes above, it
  // must not be trimmed for that.
  ground->rect({50, 0}, {200, 200}, Color::hex(0x7CB342));
  ground->isStatic = true;
  GameObject& g = rt.createObject("Ground");
  g.transform().setPosition({1, 2});
  g.addComponent<SpriteRenderer>(ground, -100).tint = Color{255, 255, 255, 200};

  SpriteRenderer& parked = sprite("ParkedTractor", 35);  // a moving kind of art, parked for good
  // Still art can be marked in two places: on the drawing, as for the ground, or on one renderer,
  // as here, while the drawing itself stays unmarked.
  parked.isStatic = true;

  DrawList list;
  collectScene(rt, *camera, list);
  // Just the first and last shapes of the mixed art. The two still sprites are listed apart and
  // add nothing here.
  ASSERT_EQ(list.shapes().size(), 2u);
  // Compared by address: the list points into the drawing's own shapes, so the drawing must stay
  // alive and its shape vector must not grow while the list is in use.
  EXPECT_EQ(list.shapes()[0].shape, &art->shapes[0]);
  EXPECT_EQ(list.shapes()[1].shape, &art->shapes[3]);
  // The world is placed at a whole-pixel offset: 320 - 6.6 and 180 - 4.2, rounded.
  EXPECT_EQ(list.shapes()[0].toScreen.tx, 313);
  EXPECT_EQ(list.shapes()[0].toScreen.ty, 176);
  // The camera's share of the placement, kept apart from the still sprites so that their own maps
  // need not change when the camera moves.
  EXPECT_EQ(list.stillOffset(), (Vec2{313, 176}));
  EXPECT_FLOAT_EQ(list.stillPixelsPerMetre(), 20);

  // The still ground is kept whole (the tiles need what lies off the screen too), in world
  // pixels without the camera.
  ASSERT_EQ(list.still().size(), 2u);
  // still() has the parked sprite second, as collected; the sorted view puts the ground first
  // because -100 comes before 35.
  EXPECT_EQ(list.still()[1].drawing, parked.sprite.get());
  EXPECT_EQ(list.stillSorted()[0].drawing, ground.get()) << "in key order";
  const DrawList::StillSprite& still = list.still()[0];
  EXPECT_EQ(still.drawing, ground.get());
  EXPECT_EQ(still.key, drawKey(DrawLayer::World, -100));
  EXPECT_EQ(still.tint.a, 200);
  // The ground stands at (1, 2) m, so 20 px a metre gives (20, 40), with nothing taken off for the
  // camera at (0.33, 0.21).
  EXPECT_NEAR(still.toWorldPixels.apply({0, 0}).x, 20, 1e-4f);
  EXPECT_NEAR(still.toWorldPixels.apply({0, 0}).y, 40, 1e-4f);
  EXPECT_NEAR(still.toWorldPixels.meanScale(), 20, 1e-4f);
}

class Banner final : public DrawSource {
 public:
  void draw(DrawList& list, const Screen& screen) override {
    // Kept so the test can see that the source was given the provided screen.
    seen = screen;
    TextDraw t;
    t.text = "SKIP LEVEL";
    t.box = {{0, 0}, {100, 40}};
    // The Ui layer sorts after the World layer, which is why the text ends up last in the sorted
    // list.
    list.addText(t, drawKey(DrawLayer::Ui, 0));
  }
  Screen seen{};
};

TEST_F(SceneCollectorTest, ComposeFrameAddsSourcesAfterTheSceneAndGivesTheBackground) {
  sprite("Bale", 0);
  rt.createObject("Sparks").addComponent<ParticleSystem>().emit(3);
  Banner banner;
  Screen screen{640, 360};
  rt.provide<Screen>(&screen);
  DrawList list;
  DrawSource* sources[] = {&banner};
  EXPECT_EQ(composeFrame(rt, sources, list), Color::hex(0x123456));
  EXPECT_EQ(list.size(), 5u) << "one sprite shape, three particles, one text";
  EXPECT_EQ(banner.seen.width, 640);
  EXPECT_TRUE(list.sorted().back().isText);

  camera->gameObject().setActive(false);
  // The same list is passed again and goes from 5 items to 1, so composeFrame() starts it afresh.
  // With the camera's object off, the scene is skipped and a fixed colour stands in for the
  // camera's background.
  EXPECT_EQ(composeFrame(rt, sources, list), kNoCameraBackground);
  EXPECT_EQ(list.size(), 1u) << "no camera: only the sources";
}

}  // namespace
}  // namespace hy
