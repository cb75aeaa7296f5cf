// Anchored layout: rects on screens of several sizes, stretching, nesting and local scale.
#include "engine/ui/row_layout.h"
#include "engine/ui/safe_area.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hy::test {
namespace {

// Checks where UI boxes land: a test builds a canvas tree with the ui:: helpers, sets the screen,
// then compares rects in screen pixels, y up, with numbers worked out by hand. Offsets and sizes
// are in units of a 1080-high reference and scale with the screen's height, so 720 high means two
// thirds. Rects follow the screen as it is when asked, so a test may change it after building its
// tree. In these tests ui.name is the fixture's UiSystem, while ui::name is a free function of the
// namespace. The later tests check which objects are listed, in what order, and what a tap hits.
class LayoutTest : public UiTest {};

// The tolerance of 0.01 lets the cases write thirds with two decimals: 1760 * 2/3 = 1173.333 is
// given as 1173.33. EXPECT rather than ASSERT, so one wrong edge does not hide the other three.
void expectRect(const Rect& got, Rect want, const char* what) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 0.01f) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 0.01f) << what;
}

// An anchor names a point of the parent and the same point of the box, and the offset runs between
// the two. Pause, at the top right with {-40, -40}, ends at 1920 - 40 = 1880 and 1080 - 40 = 1040
// and starts 120 before that, at 1760 and 920. A stretched box takes its parent's size plus the
// size delta: 1920 - 100 = 1820 wide, so 50 in from each side.
TEST_F(LayoutTest, AnchorsKeepBoxesAtTheScreenEdgesAndScaleWithTheHeight) {
  Canvas& canvas = ui::makeCanvas(rt, "HUD");
  GameObject& c = canvas.gameObject();
  GameObject& pause =
      ui::makeButton(rt, c, "Pause", "", Anchor::TopRight, {-40, -40}, {120, 120}, {}).gameObject();
  GameObject& gas =
      ui::makePanel(rt, c, "Gas", Anchor::BottomRight, {-60, 60}, {200, 300}, {}).gameObject();
  GameObject& title =
      ui::makePanel(rt, c, "Title", Anchor::Top, {0, -20}, {800, 100}, {}).gameObject();
  GameObject& bar =
      ui::makePanel(rt, c, "Bar", Anchor::Stretch, {0, 0}, {-100, -200}, {}).gameObject();
  const struct {
    int w, h;
    Rect pause, gas, title, bar;
  } cases[] = {
      {1920,
       1080,
       {{1760, 920}, {1880, 1040}},
       {{1660, 60}, {1860, 360}},
       {{560, 960}, {1360, 1060}},
       {{50, 100}, {1870, 980}}},
      // A wider phone: same heights, the right edge moves out, the centre follows.
      {2400,
       1080,
       {{2240, 920}, {2360, 1040}},
       {{2140, 60}, {2340, 360}},
       {{800, 960}, {1600, 1060}},
       {{50, 100}, {2350, 980}}},
      // A smaller screen: everything two thirds.
      {1280,
       720,
       {{1173.33f, 613.33f}, {1253.33f, 693.33f}},
       {{1106.67f, 40}, {1240, 240}},
       {{373.33f, 640}, {906.67f, 706.67f}},
       {{33.33f, 66.67f}, {1246.67f, 653.33f}}},
  };
  // One tree serves all three screens, so the rects have to be worked out from the current screen,
  // not kept from the one before.
  for (const auto& k : cases) {
    setScreen(k.w, k.h);
    SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h);
    // Dereferencing needs an object under a canvas; for one that is not, screenRectOf gives an
    // empty optional.
    expectRect(*ui.screenRectOf(pause), k.pause, "pause: top right corner, fixed size");
    expectRect(*ui.screenRectOf(gas), k.gas, "gas: bottom right");
    expectRect(*ui.screenRectOf(title), k.title, "title: top centre");
    expectRect(*ui.screenRectOf(bar), k.bar, "stretched, inset by half the size delta");
  }
}

// The panel's centre is 960 + 100 = 1060 across and 540 up, so its 800 by 400 box starts at 660
// and 340. The button's offset counts from that corner, not from the screen's: 660 + 20 = 680.
TEST_F(LayoutTest, ChildrenLayOutInTheirParentAndScaleAboutTheirPivot) {
  GameObject& c = ui::makeCanvas(rt, "C").gameObject();
  GameObject& panel =
      ui::makePanel(rt, c, "Panel", Anchor::Center, {100, 0}, {800, 400}, {}).gameObject();
  GameObject& ok =
      ui::makeButton(rt, panel, "Ok", "OK", Anchor::BottomLeft, {20, 20}, {200, 110}, {})
          .gameObject();
  GameObject& fill =
      ui::makePanel(rt, panel, "Fill", Anchor::Stretch, {0, 0}, {0, 0}, {}).gameObject();
  expectRect(*ui.screenRectOf(panel), {{660, 340}, {1460, 740}}, "panel");
  expectRect(*ui.screenRectOf(ok), {{680, 360}, {880, 470}}, "button in the panel's corner");
  expectRect(*ui.screenRectOf(fill), {{660, 340}, {1460, 740}}, "stretched to the panel");

  // A popup growing in: half size about the panel's centre, children with it.
  panel.transform().setLocalScale({0.5f, 0.5f});
  expectRect(*ui.screenRectOf(panel), {{860, 440}, {1260, 640}}, "scaled panel");
  // Distances from the panel's centre (1060, 540) halve: the button's left edge was 380 before it
  // and is now 190 before it, at 870, and its top was 70 below and is now 35 below, at 505.
  expectRect(*ui.screenRectOf(ok), {{870, 450}, {970, 505}}, "its child scales with it");

  panel.setActive(false);
  EXPECT_TRUE(ui.screenRectOf(ok).has_value()) << "inactive objects still have a rect";
  GameObject& loose = rt.createObject("Loose");
  EXPECT_FALSE(ui.screenRectOf(loose).has_value()) << "not under a canvas";
}

TEST_F(LayoutTest, ASafeAreaKeepsItsChildrenOffTheInsetsForDrawingHitsAndLookups) {
  // The insets go left, right, top, bottom: the safe area runs from 100 to 2340 - 40 = 2300
  // across, and from 24 to the full 1080 up.
  screen = {2340, 1080, {100, 40, 0, 24}};
  GameObject& c = ui::makeCanvas(rt, "C").gameObject();
  GameObject& back = ui::makePanel(rt, c, "Back", Anchor::Stretch, {}, {}, {}).gameObject();
  // The 10 by 10 box in the middle has no say in the result: SafeArea replaces the object's own
  // rect with the parent's less the insets.
  GameObject& safe = ui::makeGroup(rt, c, "Safe", Anchor::Center, {}, {10, 10}).gameObject();
  safe.addComponent<SafeArea>();
  Button& corner =
      ui::makeButton(rt, safe, "Corner", "", Anchor::BottomLeft, {0, 0}, {200, 120}, {});
  Button& edge = ui::makeButton(rt, safe, "Edge", "", Anchor::TopRight, {0, 0}, {200, 120}, {});
  expectRect(*ui.screenRectOf(back), {{0, 0}, {2340, 1080}}, "backdrops outside fill the screen");
  expectRect(*ui.screenRectOf(safe), {{100, 24}, {2300, 1080}}, "the safe area, whatever its rect");
  expectRect(*ui.screenRectOf(corner.gameObject()), {{100, 24}, {300, 144}}, "bottom left");
  expectRect(*ui.screenRectOf(edge.gameObject()), {{2100, 960}, {2300, 1080}}, "top right");
  // The element list that drawing uses has to carry the same rect as the lookup above.
  for (const UiSystem::Element& e : ui.elements()) {
    if (e.object == &corner.gameObject()) expectRect(e.rect, {{100, 24}, {300, 144}}, "drawn");
  }
  // The local counter hides the fixture's method of the same name from its own declaration on, so
  // the call needs this->.
  int& clicks = this->clicks(corner);
  tap({110, 30});
  EXPECT_EQ(clicks, 1) << "hit where it is drawn";
  tap({90, 30});
  EXPECT_EQ(clicks, 1) << "the rounded corner is not the button";
}

// The gaps stay at 40 while the cards narrow. Four cards of 400 and three gaps take 1720, which
// leaves (1920 - 1720) / 2 = 100 at each side. On 1440 the cards get (1440 - 120) / 4 = 330, a
// share of 0.825. With a least share of 0.9 they stop at 360, the row takes 1560, and it starts at
// (1440 - 1560) / 2 = -60.
TEST_F(LayoutTest, ARowOfCardsFitsTheScreenByNarrowingEveryCard) {
  struct Case {
    const char* what;
    int width;
    float minShare;
    std::vector<float> left;  // each card's left edge, pixels
    float cardWidth;
  };
  const Case cases[] = {
      {"room to spare: own widths, centred", 1920, 0.5f, {100, 540, 980, 1420}, 400},
      {"a 4:3 screen: every card narrower by one factor", 1440, 0.5f, {0, 370, 740, 1110}, 330},
      {"no narrower than the least share: the row runs over",
       1440,
       0.9f,
       {-60, 340, 740, 1140},
       360},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Runtime local;  // a scene of its own for each case
    // The height stays 1080, so the scale is one and the expected numbers are plain pixels.
    screen = {k.width, 1080};
    GameObject& c = ui::makeCanvas(local, "C").gameObject();
    GameObject& row = ui::makeGroup(local, c, "Row", Anchor::Stretch, {}, {0, -200}).gameObject();
    row.addComponent<RowLayout>().minShare = k.minShare;
    std::vector<GameObject*> cards;
    for (int i = 0; i < 4; ++i) {
      // Anchors and x positions of the cards do not matter: the row places them.
      cards.push_back(&ui::makePanel(local, row, "Card" + std::to_string(i), Anchor::Top,
                                     {500.0f * i, -100}, {400, 300}, {})
                           .gameObject());
    }
    cards[2]->setActive(false);  // hidden cards keep their place
    for (size_t i = 0; i < cards.size(); ++i) {
      // The free function takes the screen as an argument; the fixture's ui belongs to rt, not to
      // this local runtime. The heights are the cards' own: the row's top is at 1080 - 100 = 980,
      // and a card hangs 100 below it, from 880 down to 580.
      expectRect(*ui::rectOf(*cards[i], screen), {{k.left[i], 580}, {k.left[i] + k.cardWidth, 880}},
                 cards[i]->name().c_str());
    }
  }
}

// Ten letters fit a width of 150 at 30 px, since 10 * 15 = 150. The wrapped text is eleven
// characters, 220 px at size 40, so it breaks into two lines in a box of 160; those are 90 tall
// and have to come down to 80, at most 40 * 80 / 90 = 35.6 px.
TEST_F(LayoutTest, ATextTooLongForItsBoxShrinksDownToItsLeastSize) {
  // Half-em glyphs: ten letters at 40 px are 200 px wide.
  struct Case {
    const char* what;
    Vec2 box;
    float minFontSize;
    float drawnAtMost;
    float drawnAtLeast;
  };
  const Case cases[] = {
      {"fits: drawn at its size", {300, 60}, 20, 40, 40},
      {"too wide: shrinks until it fits (within half a pixel)", {150, 60}, 20, 30.1f, 28},
      {"too wide for its least size: stops there", {150, 60}, 36, 36, 36},
      {"no least size: never shrinks", {150, 60}, 0, 40, 40},
      {"too tall for two wrapped lines: shrinks", {160, 80}, 10, 40.0f * 80 / 90, 30},
  };
  GameObject& c = ui::makeCanvas(rt, "C").gameObject();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Text& t = ui::makeText(rt, c, "T", k.box.y == 80 ? "ABCDE FGHIJ" : "ABCDEFGHIJ", 40,
                           Anchor::Center, {}, k.box);
    // The box height of 80 is what marks the wrapped case, here and in the choice of text above.
    t.wrap = k.box.y == 80;
    t.minFontSize = k.minFontSize;
    DrawList list;
    ui.draw(list, screen);
    // Stops the test before texts()[0] is read from an empty list.
    ASSERT_EQ(list.texts().size(), 1u);
    EXPECT_LE(list.texts()[0].pixelSize, k.drawnAtMost + 0.01f);
    EXPECT_GE(list.texts()[0].pixelSize, k.drawnAtLeast - 0.01f);
    // Hidden texts are not drawn, which keeps the count at one for the next case under the same
    // canvas.
    t.gameObject().setActive(false);
  }
}

// The gear's right edge is 40 inside the safe area's, at 2420 - 40 = 2380, and its top at 1050 -
// 40 = 1010.
TEST_F(LayoutTest, ASafeAreaTakesTheInsetsOffItsParentForTheRectsAsForTheTaps) {
  GameObject& c = ui::makeCanvas(rt, "C").gameObject();
  GameObject& safe = ui::makeGroup(rt, c, "Safe", Anchor::Stretch, {}, {}).gameObject();
  safe.addComponent<SafeArea>();
  GameObject& gear =
      ui::makeButton(rt, safe, "Gear", "", Anchor::TopRight, {-40, -40}, {120, 120}, {})
          .gameObject();
  screen = Screen{2520, 1080, {110, 100, 30, 24}};
  expectRect(*ui.screenRectOf(safe), {{110, 24}, {2420, 1050}}, "the screen less the insets");
  expectRect(*ui.screenRectOf(gear), {{2260, 890}, {2380, 1010}}, "anchored in the safe area");
  EXPECT_EQ(ui.hitTest({2320, 950}), &gear) << "taps find it where its rect says";
  // Without the insets the gear would cover 2360 to 2480 and 920 to 1040, which holds this point.
  // The group and the canvas catch nothing themselves, so the answer is null.
  EXPECT_EQ(ui.hitTest({2440, 1000}), nullptr) << "nor where it would be without the insets";
}

// A side of 110 passes, while 100 and 80 are listed, and one short side is enough. Big would be
// only 73 px wide on this 720-high screen and still passes, because sizes are taken in reference
// units.
TEST_F(LayoutTest, ButtonsSmallerThanAThumbAreListedAtTheReferenceSize) {
  setScreen(1280, 720);  // the check does not depend on the screen
  GameObject& c = ui::makeCanvas(rt, "C").gameObject();
  ui::makeButton(rt, c, "Big", "", Anchor::Center, {}, {110, 300}, {});
  ui::makeButton(rt, c, "Thin", "", Anchor::Center, {}, {300, 80}, {});
  GameObject& group = ui::makeGroup(rt, c, "Shrunk", Anchor::Center, {}, {400, 400}).gameObject();
  group.transform().setLocalScale({0.5f, 0.5f});
  ui::makeButton(rt, group, "Halved", "", Anchor::Center, {}, {200, 200}, {});
  // The local scale counts, 200 * 0.5 = 100, and an inactive group is checked all the same.
  group.setActive(false);
  EXPECT_EQ(ui::smallButtons(rt), (std::vector<std::string>{"Thin", "Halved"}));
}

// Later elements lie on top. Canvases go by sort order, 0 before 5, with the overlay last in spite
// of its -3. Within a canvas a parent comes before its children, and a child such as B1 before its
// parent's next sibling. The canvas object is listed too; an inactive object is not.
TEST_F(LayoutTest, ElementsComeInCanvasThenHierarchyOrder) {
  GameObject& top = ui::makeCanvas(rt, "Top", 5).gameObject();
  GameObject& overlay = ui::makeCanvas(rt, "Ads", -3, true).gameObject();
  GameObject& base = ui::makeCanvas(rt, "Base", 0).gameObject();
  ui::makePanel(rt, base, "A", Anchor::Center, {}, {10, 10}, {});
  GameObject& b = ui::makePanel(rt, base, "B", Anchor::Center, {}, {10, 10}, {}).gameObject();
  ui::makePanel(rt, b, "B1", Anchor::Center, {}, {10, 10}, {});
  ui::makePanel(rt, top, "T", Anchor::Center, {}, {10, 10}, {});
  ui::makePanel(rt, overlay, "O", Anchor::Center, {}, {10, 10}, {});
  GameObject& hidden =
      ui::makePanel(rt, base, "Hidden", Anchor::Center, {}, {10, 10}, {}).gameObject();
  hidden.setActive(false);
  std::vector<std::string> names;
  for (const UiSystem::Element& e : ui.elements())
    names.push_back(e.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Base", "A", "B", "B1", "Top", "T", "Ads", "O"}));
}

// With equal sort orders the place in the hierarchy decides, not the order of making: Nested is
// made last but comes second, because it sits under First. It is listed once, not again as a child
// of First.
TEST_F(LayoutTest, EqualCanvasesStackInHierarchyOrderSceneBeforeSurvivors) {
  GameObject& kept = ui::makeCanvas(rt, "Kept").gameObject();  // first made, but survives loads
  rt.dontDestroyOnLoad(kept);
  GameObject& first = ui::makeCanvas(rt, "First").gameObject();
  GameObject& group = rt.createObject("Group");
  GameObject& inner = rt.createObject("Inner", &group);
  inner.addComponent<Canvas>();
  GameObject& nested = ui::makeCanvas(rt, "Nested").gameObject();
  nested.setParent(&first);
  std::vector<std::string> names;
  for (const UiSystem::Element& e : ui.elements())
    names.push_back(e.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Nested", "Inner", "Kept"}))
      << "a nested canvas is drawn by itself, after its parent canvas's objects";
}

// Builds its own UiSystem after the canvases; the fixture's already exists when a test body
// starts.
TEST(UiSystemStart, FindsTheCanvasesMadeBeforeIt) {
  LogCapture log;
  Runtime rt;
  GameObject& c = ui::makeCanvas(rt, "Early").gameObject();
  ui::makePanel(rt, c, "Panel", Anchor::Stretch, {}, {}, {});
  GameObject& off = ui::makeCanvas(rt, "Off").gameObject();
  off.setActive(false);
  ui::makePanel(rt, off, "Cover", Anchor::Stretch, {}, {}, {});
  Input input;
  UiSystem ui{rt, &input};
  EXPECT_EQ(ui.hitTest({10, 10}), c.findChild("Panel"));
  // Both canvases have the same sort order, so the later one, Off, lies on top once it is active.
  off.setActive(true);
  EXPECT_EQ(ui.hitTest({10, 10}), off.findChild("Cover")) << "found while it was inactive";
}

}  // namespace
}  // namespace hy::test
