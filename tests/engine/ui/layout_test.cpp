// Anchored layout: rects on screens of several sizes, stretching, nesting and local scale.
#include "engine/ui/safe_area.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hy::test {
namespace {

class LayoutTest : public UiTest {};

void expectRect(const Rect& got, Rect want, const char* what) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 0.01f) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 0.01f) << what;
}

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
  for (const auto& k : cases) {
    setScreen(k.w, k.h);
    SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h);
    expectRect(*ui.screenRectOf(pause), k.pause, "pause: top right corner, fixed size");
    expectRect(*ui.screenRectOf(gas), k.gas, "gas: bottom right");
    expectRect(*ui.screenRectOf(title), k.title, "title: top centre");
    expectRect(*ui.screenRectOf(bar), k.bar, "stretched, inset by half the size delta");
  }
}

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
  expectRect(*ui.screenRectOf(ok), {{870, 450}, {970, 505}}, "its child scales with it");

  panel.setActive(false);
  EXPECT_TRUE(ui.screenRectOf(ok).has_value()) << "inactive objects still have a rect";
  GameObject& loose = rt.createObject("Loose");
  EXPECT_FALSE(ui.screenRectOf(loose).has_value()) << "not under a canvas";
}

TEST_F(LayoutTest, ASafeAreaKeepsItsChildrenOffTheInsetsAndEveryRectAgreesWithTheDrawnOne) {
  GameObject& c = ui::makeCanvas(rt, "C").gameObject();
  // Its UiRect says a small centred box: the safe area lays it out over the whole inset screen.
  GameObject& safe = ui::makeGroup(rt, c, "Safe", Anchor::Center, {}, {10, 10}).gameObject();
  safe.addComponent<SafeArea>();
  GameObject& pause =
      ui::makeButton(rt, safe, "Pause", "", Anchor::TopRight, {-20, -20}, {120, 120}, {})
          .gameObject();
  GameObject& wheel =
      ui::makePanel(rt, safe, "Wheel", Anchor::BottomLeft, {30, 30}, {400, 400}, {}).gameObject();
  const struct {
    Screen screen;
    Rect pause, wheel;
  } cases[] = {
      {{1920, 1080}, {{1780, 940}, {1900, 1060}}, {{30, 30}, {430, 430}}},
      {{2340, 1080, {100, 40, 0, 24}}, {{2160, 940}, {2280, 1060}}, {{130, 54}, {530, 454}}},
      // Insets are screen pixels; the layout inside them scales with the height.
      {{1280, 720, {60, 30, 10, 20}},
       {{1156.67f, 616.67f}, {1236.67f, 696.67f}},
       {{80, 40}, {346.67f, 306.67f}}},
  };
  for (const auto& k : cases) {
    screen = k.screen;
    SCOPED_TRACE(::testing::Message() << k.screen.width << "x" << k.screen.height);
    expectRect(*ui.screenRectOf(pause), k.pause, "pause: the safe area's top right corner");
    expectRect(*ui.screenRectOf(wheel), k.wheel, "wheel: its bottom left corner");
    for (const UiSystem::Element& e : ui.elements()) {
      if (e.object == &pause || e.object == &wheel)
        expectRect(e.rect, *ui.screenRectOf(*e.object), "drawn where rectOf says");
    }
  }
}

TEST_F(LayoutTest, ButtonsSmallerThanAThumbAreListedAtTheReferenceSize) {
  setScreen(1280, 720);  // the check does not depend on the screen
  GameObject& c = ui::makeCanvas(rt, "C").gameObject();
  ui::makeButton(rt, c, "Big", "", Anchor::Center, {}, {110, 300}, {});
  ui::makeButton(rt, c, "Thin", "", Anchor::Center, {}, {300, 80}, {});
  GameObject& group = ui::makeGroup(rt, c, "Shrunk", Anchor::Center, {}, {400, 400}).gameObject();
  group.transform().setLocalScale({0.5f, 0.5f});
  ui::makeButton(rt, group, "Halved", "", Anchor::Center, {}, {200, 200}, {});
  group.setActive(false);
  EXPECT_EQ(ui::smallButtons(rt), (std::vector<std::string>{"Thin", "Halved"}));
}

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
  off.setActive(true);
  EXPECT_EQ(ui.hitTest({10, 10}), off.findChild("Cover")) << "found while it was inactive";
}

}  // namespace
}  // namespace hy::test
