// What the UI puts in the draw list: order and layers, fill amounts cut geometrically, panels
// with shadows, pictures fitted into their rects, the pressed look and text sizes.
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_geometry.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hy::test {
namespace {

/// Area of a polygon (shoelace).
float area(const std::vector<Vec2>& p) {
  // Sums the cross product of each edge, with the modulo joining the last point to the first. The
  // sum is twice the area, and its sign depends on the winding, which std::abs drops: a 100x100
  // square gives 20000 either way, so 10000. No points give 0.
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 q = p[i];
    const Vec2 r = p[(i + 1) % p.size()];
    a += q.x * r.y - r.x * q.y;
  }
  return std::abs(a) / 2;
}

Rect boundsOf(const std::vector<Vec2>& p) {
  // Starts from the empty rect, so the first point sets the bounds and no stray origin gets in. An
  // empty polygon returns Rect::none().
  Rect r = Rect::none();
  for (Vec2 v : p)
    r = r.united({v, v});
  return r;
}

// Gives each test a canvas named "HUD" and reads the UI back as a draw list. drawn() builds a new
// list from the current state without stepping the driver, so a changed property can be checked at
// once; what depends on input needs a step first.
class DrawTest : public UiTest {
 protected:
  void SetUp() override { canvas = &ui::makeCanvas(rt, "HUD").gameObject(); }
  /// The shapes drawn now, in screen pixels (every UI shape is drawn with the identity map,
  /// except whole pictures).
  DrawList drawn() {
    DrawList list;
    ui.draw(list, screen);
    return list;
  }
  GameObject* canvas = nullptr;
};

TEST_F(DrawTest, FillAmountsCutTheImageToTheFilledPart) {
  Image& bar =
      ui::makePanel(rt, *canvas, "Health", Anchor::Center, {}, {400, 100}, Color::hex(0xE53935));
  // A shadow would add shapes and rounding would trim the corners; without them the full bar is
  // exactly 400 * 100 = 40000 px^2.
  bar.shadow = false;
  bar.cornerRadius = 0;
  const Rect box = *ui.screenRectOf(bar.gameObject());  // 760..1160 x 490..590
  // The areas are the amount times 40000, and the bounds tell which side the fill starts from. For
  // instance, 0.25 from the left is 100 px of the 400, so x runs from 760 to 860; 0.3 from the top
  // is 30 px of the 100, so y runs from 560 to 590. Three quarters of a turn touches all four
  // sides, so its bounds are the whole box and only the area tells it from a full bar.
  const struct {
    FillMethod method;
    FillOrigin origin;
    float amount;
    float area;
    Rect bounds;
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 10000, {{760, 490}, {860, 590}}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.5f, 20000, {{960, 490}, {1160, 590}}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.3f, 12000, {{760, 490}, {1160, 520}}},
      {FillMethod::Vertical, FillOrigin::Top, 0.3f, 12000, {{760, 560}, {1160, 590}}},
      // A quarter turn clockwise from straight down: the lower left quarter of the box.
      {FillMethod::Radial360, FillOrigin::Bottom, 0.25f, 10000, {{760, 490}, {960, 540}}},
      {FillMethod::Radial360, FillOrigin::Bottom, 0.75f, 30000, {{760, 490}, {1160, 590}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(k.method) << " "
                                      << static_cast<int>(k.origin) << " " << k.amount);
    bar.fillMethod = k.method;
    bar.fillOrigin = k.origin;
    bar.setFillAmount(k.amount);
    const DrawList list = drawn();
    float total = 0;
    Rect all = Rect::none();
    // A cut may come as several shapes, so areas are added and bounds merged. The total matches
    // only if the pieces neither overlap nor leave gaps.
    for (const DrawList::ShapeItem& s : list.shapes()) {
      total += area(s.shape->points);
      all = all.united(boundsOf(s.shape->points));
    }
    EXPECT_NEAR(total, k.area, 1);
    EXPECT_NEAR(all.min.x, k.bounds.min.x, 0.5f);
    EXPECT_NEAR(all.min.y, k.bounds.min.y, 0.5f);
    EXPECT_NEAR(all.max.x, k.bounds.max.x, 0.5f);
    EXPECT_NEAR(all.max.y, k.bounds.max.y, 0.5f);
  }
  // Confirms the layout that the numbers in the table assume.
  EXPECT_EQ(box.size().x, 400);

  bar.setFillAmount(0);
  EXPECT_EQ(drawn().size(), 0u) << "an empty bar draws nothing";
  bar.setFillAmount(-0.2f);
  EXPECT_EQ(bar.fillAmount(), 0) << "kept within 0..1";
  bar.setFillAmount(1.7f);
  EXPECT_EQ(bar.fillAmount(), 1);
  // The amount was just clamped to 1, so the first shape is the whole bar again.
  EXPECT_NEAR(area(drawn().shapes().at(0).shape->points), 40000, 1);
}

TEST_F(DrawTest, ItemsAreKeyedByCanvasAndHierarchyAndLayer) {
  Image& a = ui::makePanel(rt, *canvas, "A", Anchor::Center, {}, {100, 100}, Color::hex(0x111111));
  a.shadow = false;
  Image& b = ui::makePanel(rt, *canvas, "B", Anchor::Center, {}, {100, 100}, Color::hex(0x222222));
  b.shadow = false;
  // The overlay flag has to outweigh the order: at -5 this canvas is below the others, yet its
  // panel must be drawn last.
  GameObject& ads = ui::makeCanvas(rt, "Ads", -5, true).gameObject();
  Image& o = ui::makePanel(rt, ads, "O", Anchor::Center, {}, {100, 100}, Color::hex(0x333333));
  o.shadow = false;
  GameObject& top = ui::makeCanvas(rt, "Top", 3).gameObject();
  Image& t = ui::makePanel(rt, top, "T", Anchor::Center, {}, {100, 100}, Color::hex(0x444444));
  t.shadow = false;
  Image& hidden = ui::makePanel(rt, *canvas, "H", Anchor::Center, {}, {100, 100}, {});
  hidden.enabled();
  hidden.setEnabled(false);
  // Alpha 0 over the whole canvas: it would add a fifth entry to the order below if clear images
  // were drawn.
  Image& blocker = ui::makePanel(rt, *canvas, "Blocker", Anchor::Stretch, {}, {}, Color::hex(0, 0));
  (void)blocker;

  const DrawList list = drawn();
  std::vector<uint8_t> order;
  // Each panel's red channel serves as its name, so the sorted list reads back as a list of
  // panels.
  for (const DrawList::Item& item : list.sorted())
    order.push_back(list.shapes()[item.index].shape->fill.r);
  EXPECT_EQ(order, (std::vector<uint8_t>{0x11, 0x22, 0x44, 0x33}))
      << "hierarchy order, then the higher canvas, then the overlay; disabled and clear "
         "images draw nothing";
  for (const DrawList::Item& item : list.sorted()) {
    const bool overlay = list.shapes()[item.index].shape->fill.r == 0x33;
    // A key made with a very low order marks the floor of its layer. Only the overlay's item may
    // reach the Overlay floor, and no item may fall below the Ui one, whatever its canvas order.
    EXPECT_EQ(item.key >= drawKey(DrawLayer::Overlay, -1'000'000'000), overlay);
    EXPECT_GE(item.key, drawKey(DrawLayer::Ui, -1'000'000'000));
  }
}

TEST_F(DrawTest, PanelsHaveRoundedCornersAndASoftShadowBelowThem) {
  ui::makePanel(rt, *canvas, "Panel", Anchor::Center, {}, {600, 400}, Color::hex(0x43A047));
  const DrawList list = drawn();
  // At least two shadow shapes besides the panel; the checks below rely on the panel being the
  // last item in sorted order.
  ASSERT_GT(list.shapes().size(), 2u);
  const std::vector<DrawList::Item> items = list.sorted();
  const Shape& panel = *list.shapes()[items.back().index].shape;
  EXPECT_EQ(panel.fill, Color::hex(0x43A047)) << "the panel is drawn last, over its shadow";
  // A plain box has 4 points; more means the corners are arcs.
  EXPECT_GT(panel.points.size(), 4u) << "rounded";
  const Rect pb = boundsOf(panel.points);
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    const Shape& shadow = *list.shapes()[items[i].index].shape;
    EXPECT_LT(shadow.fill.a, 80) << "faint";
    const Rect sb = boundsOf(shadow.points);
    EXPECT_GT(sb.center().x, pb.center().x) << "to the right";
    // Screen y points up, so a lower centre has the smaller y.
    EXPECT_LT(sb.center().y, pb.center().y) << "and below";
  }
}

TEST_F(DrawTest, PicturesFitTheirRectKeepingTheirShape) {
  auto picture = std::make_shared<Drawing>();
  // Centre and size: the picture spans 0 to 100 by 0 to 50. Fitted into 400x400, the smaller of
  // the scales 4 and 8 wins, giving 400x200 in the middle of the rect.
  picture->rect({50, 25}, {100, 50}, Color::hex(0xF2C94C));  // 2:1, in reference pixels
  Image& img = ui::makeImage(rt, *canvas, "Level1", Anchor::Center, {}, {400, 400}, picture);
  DrawList list = drawn();
  ASSERT_EQ(list.shapes().size(), 1u);
  Rect r = Rect::none();
  for (Vec2 p : list.shapes()[0].shape->points) {
    // A whole picture keeps its own points and carries the fitting in the item's map, so the map
    // is applied before measuring.
    const Vec2 q = list.shapes()[0].toScreen.apply(p);
    r = r.united({q, q});
  }
  EXPECT_NEAR(r.size().x, 400, 0.01f);
  EXPECT_NEAR(r.size().y, 200, 0.01f);
  EXPECT_NEAR(r.center().x, 960, 0.01f);
  EXPECT_NEAR(r.center().y, 540, 0.01f);

  img.setFillAmount(0.5f);
  list = drawn();
  ASSERT_EQ(list.shapes().size(), 1u);
  // A cut picture has its points in screen pixels already, so no map is applied: half of 400 * 200
  // is 40000.
  EXPECT_NEAR(area(list.shapes()[0].shape->points), 200 * 200, 1) << "half the picture";
}

TEST_F(DrawTest, AHeldButtonLooksPressedAndTextsScaleWithTheScreen) {
  Button& b = ui::makeButton(rt, *canvas, "Play", "PLAY", Anchor::Center, {}, {400, 150},
                             Color::hex(0xFB8C00));
  // Without the shadow, the button's face is the shape that look() reads.
  b.gameObject().getComponent<Image>()->shadow = false;
  driver.step();
  // Returns copies of the colour, bounds and text, because the list they come from ends with the
  // call.
  auto look = [&] {
    const DrawList list = drawn();
    const Shape& s = *list.shapes().back().shape;
    return std::make_tuple(s.fill, boundsOf(s.points), list.texts().at(0));
  };
  const auto [idleColor, idleBox, idleText] = look();
  EXPECT_EQ(idleColor, Color::hex(0xFB8C00));
  EXPECT_EQ(idleText.text, "PLAY");
  EXPECT_TRUE(idleText.bold);
  EXPECT_NEAR(idleText.pixelSize, 64.0f, 0.01f);

  down(1, {960, 540});
  driver.step();
  const auto [heldColor, heldBox, heldText] = look();
  // Held means darker: the sum of the channels has to drop.
  EXPECT_LT(heldColor.r + heldColor.g + heldColor.b, idleColor.r + idleColor.g + idleColor.b);
  // The face and its label shrink by the same factor, so the text keeps its proportion to the
  // button.
  EXPECT_NEAR(heldBox.size().x, idleBox.size().x * b.pressedScale, 0.5f);
  EXPECT_NEAR(heldText.pixelSize, idleText.pixelSize * b.pressedScale, 0.01f);
  // Released and stepped before the screen changes, so that the pressed scale does not mix into
  // the sizes below.
  up(1, {960, 540});
  driver.step();

  setScreen(2400, 1080);
  EXPECT_NEAR(std::get<2>(look()).pixelSize, 64.0f, 0.01f) << "a wider screen, same size";
  setScreen(1280, 720);
  // Text follows the screen's height against 1080: 64 * 720 / 1080 is about 42.7 px. The 2400x1080
  // screen above has the same height, so the size stayed 64.
  EXPECT_NEAR(std::get<2>(look()).pixelSize, 64.0f * 720 / 1080, 0.01f);
}

TEST(UiGeometry, RoundedBoxesMatchTheDrawingOnes) {
  // 0 gives plain corners, and 500 is far more than half the 80 px side, so both functions have to
  // limit it alike.
  for (float radius : {0.0f, 10.0f, 24.0f, 500.0f}) {
    SCOPED_TRACE(radius);
    Drawing d;
    const std::vector<Vec2>& want = d.roundedRect({150, 60}, {200, 80}, radius, {}).points;
    // The same box given by its corners: centre (150, 60) and size 200x80 span 50 to 250 by 20 to
    // 100. Points are compared by index, so the starting corner and direction must agree too.
    const ui::Polygon got = ui::roundedBox({{50, 20}, {250, 100}}, radius);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << i;
    }
  }
}

TEST(UiGeometry, ClippingKeepsOnlyWhatIsInsideTheRegion) {
  const ui::Polygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const ui::Polygon right{{5, -1}, {20, -1}, {20, 20}, {5, 20}};
  // The region overlaps the square for x from 5 to 10 and over its full height: 5 * 10 = 50.
  EXPECT_NEAR(area(ui::clipToConvex(square, right)), 50, 1e-3);
  const ui::Polygon away{{30, 30}, {40, 30}, {40, 40}};
  EXPECT_TRUE(ui::clipToConvex(square, away).empty());
  // Each segment is clipped by itself and gives its own run, even though the two meet at (10, 5).
  // The second lies along the square's right edge, which counts as inside, and is cut from y = 15
  // to y = 10.
  const auto runs = ui::clipLineToConvex({{0, 5}, {10, 5}, {10, 15}}, square);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (ui::Polygon{{0, 5}, {10, 5}}));
  EXPECT_EQ(runs[1][1], (Vec2{10, 10}));
}

}  // namespace
}  // namespace hy::test
