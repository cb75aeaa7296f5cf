// Frame prints: what counts as the same frame, and where two frames differ.
#include "engine/render/frame_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/drawing.h"

namespace hy {
namespace {

// Checks how two frame prints compare and how a region of one is widened. Scene holds a small
// picture, and its print() builds a fresh draw list and makes the print from that. The first test
// prints, changes one thing, prints again and holds the changed region against rectangles worked
// out by hand; the second passes small rectangles to a single print.
constexpr Screen kScreen{1280, 720};
const Rect kWhole{{0, 0}, {1280, 720}};

// Shared edges count as inside, so a region exactly as big as the screen passes as the whole of
// it.
bool inside(const Rect& in, const Rect& out) {
  return in.min.x >= out.min.x && in.min.y >= out.min.y && in.max.x <= out.max.x &&
         in.max.y <= out.max.y;
}

/// Two boxes (a hay bale on the left, a barn on the right) and a label, as a screen would list
/// them; each case changes one thing in the second frame.
struct Scene {
  Drawing bale;
  Drawing barn;
  Affine baleAt{1, 0, 0, 1, 200, 300};
  Affine barnAt{1, 0, 0, 1, 1000, 300};
  Color background = Color::hex(0x7CB342);
  std::string label = "PLAY";
  bool barnFirst = false;

  Scene() {
    bale.rect({}, {60, 60}, Color::hex(0xF2C94C));
    barn.rect({}, {120, 100}, Color::hex(0xC62828));
  }
  FramePrint print() const {
    DrawList list;
    // Both boxes get key 0, so the order of adding is all that barnFirst changes.
    if (barnFirst) list.addDrawing(barn, barnAt, 0);
    list.addDrawing(bale, baleAt, 0);
    if (!barnFirst) list.addDrawing(barn, barnAt, 0);
    TextDraw text;
    text.text = label;
    text.box = {{560, 600}, {720, 660}};
    list.addText(text, 1);
    return FramePrint(list, background, kScreen);
  }
};

TEST(FramePrintTest, TheSameFrameIsTheSameAndAChangeIsFoundWhereItIs) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    Rect mustCover;  ///< the region holds this
    Rect mustMiss;   ///< and not this (none: no check)
    bool whole = false;
  };
  // Worked out from Scene: a 60 by 60 box centred on (200, 300) spans 170 to 230 across and 270 to
  // 330 down.
  const Rect bale{{170, 270}, {230, 330}};
  const Rect baleMoved{{180, 270}, {240, 330}};
  const Rect barn{{940, 250}, {1060, 350}};
  const std::vector<Case> cases = {
      {"the bale moved 10 px", [](Scene& s) { s.baleAt.tx += 10; }, bale.united(baleMoved), barn},
      {"the bale took another colour",
       [](Scene& s) { s.bale.shapes[0].fill = Color::hex(0xD9A93A); }, bale, barn},
      {"the label changed", [](Scene& s) { s.label = "NEXT"; }, Rect{{0, 600}, {1280, 660}}, bale},
      {"the background changed", [](Scene& s) { s.background = Color::hex(0x8BC34A); }, kWhole,
       Rect::none(), true},
      {"the same boxes in another order", [](Scene& s) { s.barnFirst = true; }, kWhole,
       Rect::none(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    const FramePrint before = scene.print();
    EXPECT_TRUE(scene.print().sameAs(before)) << "printed twice, a frame is the same";
    EXPECT_TRUE(scene.print().changedSince(before).empty());
    // The colour case edits the shape in place and the drawing keeps its address, so the earlier
    // print must have recorded the contents to tell the two apart.
    c.change(scene);
    const FramePrint after = scene.print();
    EXPECT_FALSE(after.sameAs(before));
    const Rect changed = after.changedSince(before);
    EXPECT_TRUE(inside(c.mustCover, changed));
    if (!c.mustMiss.empty()) {
      EXPECT_FALSE(meets(changed, c.mustMiss));
    }
    // Cuts both ways: a new background or order must give the whole screen, and a local change
    // must not.
    EXPECT_EQ(inside(kWhole, changed), c.whole);
  }
}

TEST(FramePrintTest, ARegionGrowsToHoldEveryShapeItTouchesButNotTexts) {
  Scene scene;
  const FramePrint print = scene.print();
  // Overlaps the bale by 5 px, from 225 to 230, and ends far short of the barn at 940.
  const Rect touchingBale{{225, 290}, {260, 310}};
  const Rect held = print.holdingShapes(touchingBale);
  EXPECT_TRUE(inside(Rect{{170, 270}, {230, 330}}, held)) << "the bale it cuts is held whole";
  EXPECT_FALSE(meets(held, Rect{{940, 250}, {1060, 350}})) << "the barn it misses is left out";
  const Rect underLabel{{600, 610}, {620, 620}};
  EXPECT_TRUE(inside(print.holdingShapes(underLabel), underLabel));
  EXPECT_FALSE(meets(print.holdingShapes(underLabel), Rect{{170, 270}, {230, 330}}))
      << "a text is cut exactly: it does not widen the region";
}

}  // namespace
}  // namespace hy
