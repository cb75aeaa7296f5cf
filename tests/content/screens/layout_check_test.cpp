// The layout check on small made-up screens: each fault a player would meet is named with its
// element, and a sound button with its label and icon raises nothing.
#include "tests/content/screens/layout_check.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/ui_build.h"
#include "tests/engine/ui/ui_fixture.h"

namespace content::test {
namespace {

using hy::Anchor;
using hy::Color;
using hy::GameObject;
using hy::Runtime;

constexpr Color kBlue = Color::hex(0x1E88E5);

// One screen to build and what the check should say about it. The text in what heads a failed
// expectation; the other members drive expectProblems.
struct Case {
  const char* what;
  // Must be a name layoutShape knows: it picks the screen's size before the build, and goes to the
  // check, which repeats it in messages such as "Screen at 16:9".
  const char* shape;
  // Gets the canvas object as the parent for its elements. It doesn't step a frame; expectProblems
  // does that once the build returns.
  std::function<void(Runtime&, GameObject&)> build;
  /// Every problem expected, each a piece of its line; none: the screen is sound.
  std::vector<std::string> expected;
};

// googletest finds this overload by argument lookup and prints the case by its sentence instead of
// dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

// Gives each GO case the same object name, so the expected lines can say GoButton and
// GoButton/Label. The Button is returned so a case can hang an icon on its object or switch it
// off.
hy::Button& button(Runtime& rt, GameObject& parent, Anchor anchor, hy::Vec2 at, hy::Vec2 size,
                   std::string label = "GO") {
  return hy::ui::makeButton(rt, parent, "GoButton", std::move(label), anchor, at, size, kBlue);
}

// Positions are offsets from the anchor, measured to the matching edge of the element: Left with x
// = -60 puts the left edge 60 px off the screen. The 16:9 screen is 1920x1080.
const Case kCases[] = {
    {"a button with its label and an icon over it is sound",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // The icon is a child of the button and drawn over it, yet it doesn't count as covering it.
       GameObject& b = button(rt, c, Anchor::Center, {0, 0}, {360, 130}).gameObject();
       hy::ui::makePanel(rt, b, "GoIcon", Anchor::Left, {20, 0}, {80, 80}, kBlue);
     },
     {}},
    {"a button not interactable is not a target",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // Hangs 60 px off the screen and is 60 px tall, under the 110 needed, so a live button here
       // would raise problems.
       button(rt, c, Anchor::Left, {-60, 0}, {360, 60}).setInteractable(false);
     },
     {}},
    {"a button past the screen's edge",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       button(rt, c, Anchor::Left, {-60, 0}, {360, 130});
     },
     {"Screen at 16:9: GoButton: off the screen (left 60 px)"}},
    {"a button on a rounded corner",
     "19.5:9",
     [](Runtime& rt, GameObject& c) {
       // The left edge is on the screen at 40. Being 60 px outside the safe area means that area
       // starts at 100.
       button(rt, c, Anchor::BottomLeft, {40, 300}, {360, 130});
     },
     {"Screen at 19.5:9: GoButton: outside the safe area (left 60 px)"}},
    {"a button too small for a thumb",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       button(rt, c, Anchor::Center, {0, 0}, {360, 90});
     },
     {"GoButton: only 90 px tall, at least 110 needed"}},
    {"a button on the banner's strip",
     "4:3",
     [](Runtime& rt, GameObject& c) {
       // From 40 to 170 px above the bottom edge, so the label's middle at 105 is low enough to
       // meet the strip too. Button and text are reported separately, in this order.
       button(rt, c, Anchor::Bottom, {-300, 40}, {360, 130});
     },
     {"Screen at 4:3: GoButton: under the banner strip",
      "GoButton/Label: text \"GO\" is under the banner strip"}},
    {"a button beside the banner's strip",
     "4:3",
     [](Runtime& rt, GameObject& c) {
       // As low as the button above, but it ends 320 px from the left edge, before the strip
       // begins: the strip doesn't take the screen's full width.
       button(rt, c, Anchor::BottomLeft, {20, 40}, {300, 130});
     },
     {}},
    {"the banner itself on its strip",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // Lies where other elements are reported, but this one is the banner and so raises nothing.
       hy::ui::makeButton(rt, c, "AdBannerStrip", "", Anchor::Bottom, {0, 8}, {640, 112}, kBlue);
     },
     {}},
    {"a panel over half a button",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       button(rt, c, Anchor::Center, {0, 0}, {360, 130});
       // Spans x 1010 to 1210 while the button spans 780 to 1140, so it hides the right 130 px.
       // The short GO around x 960 stays clear, which is why the label isn't reported as well.
       hy::ui::makePanel(rt, c, "Cover", Anchor::Center, {150, 0}, {200, 200}, kBlue);
     },
     {"GoButton: covered by Cover"}},
    {"what lies under an open panel's backdrop is not on the screen",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // Too low for a thumb, on the banner strip and with a label wider than its box. The empty
       // list shows that none of this counts once the backdrop made next hides it.
       button(rt, c, Anchor::Bottom, {0, 0}, {360, 60}, "A LABEL FAR TOO LONG");
       GameObject& panel =
           hy::ui::makePanel(rt, c, "Backdrop", Anchor::Stretch, {}, {}, kBlue).gameObject();
       // A child of the backdrop, so it lies on top and is still checked; it has to be sound
       // itself.
       hy::ui::makeButton(rt, panel, "OkButton", "OK", Anchor::Center, {}, {300, 130}, kBlue);
     },
     {}},
    {"a text sticking out of the panel it is written on",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       GameObject& panel =
           hy::ui::makePanel(rt, c, "Card", Anchor::Center, {}, {400, 300}, kBlue).gameObject();
       // Left alignment makes the letters start at the box's left edge, 60 px outside the card.
       // Centred text would begin further right and the 60 px would not come out.
       hy::ui::makeText(rt, panel, "Caption", "CAPTION", 40, Anchor::Left, {-60, 0}, {300, 60})
           .align = hy::TextAlign::Left;
     },
     {"Card/Caption: text \"CAPTION\" runs out of its panel Card (left 60 px)"}},
    {"a label longer than its button",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // The label's box is as wide as the button, 360 px, and the measured text needs 585.
       button(rt, c, Anchor::Center, {0, 0}, {360, 130}, "A LABEL FAR TOO LONG");
     },
     {"GoButton/Label: text \"A LABEL FAR TOO LONG\" is 585 px wide, its box 360 px"}},
    {"a wrapped text with more lines than its box holds",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       hy::ui::makeText(rt, c, "Note", "one two three four", 40, Anchor::Center, {0, 0}, {160, 100})
           .wrap = true;
     },
     {"Note: text \"one two three four\" needs 140 px for 3 line(s), its box is 100 px tall"}},
    {"a text hanging off the top",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // The text is measured, not its box. The box spans y 1040 to 1140, 60 px over the top; 80
       // px letters centred in its 100 px leave 10 px above them, so the text sticks out by 50.
       hy::ui::makeText(rt, c, "Title", "TITLE", 80, Anchor::Top, {0, 60}, {600, 100});
     },
     {"Title: text \"TITLE\" runs off the screen (top 50 px)"}},
    {"a text where the banner goes",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       hy::ui::makeText(rt, c, "Hint", "A HINT", 40, Anchor::Bottom, {0, 40}, {600, 60});
     },
     {"Hint: text \"A HINT\" is under the banner strip"}},
    {"a title running under a dark badge",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // The box is centred from x 460 to 1460, and the Badge begins at 1110, so the end of the
       // title runs beneath it.
       hy::ui::makeText(rt, c, "Title", "A LONG TITLE", 80, Anchor::Top, {0, -40}, {1000, 110});
       hy::ui::makePanel(rt, c, "Badge", Anchor::Top, {300, -40}, {300, 124},
                         Color::hex(0x1B2A33, 175));
     },
     {"Title: text \"A LONG TITLE\" is covered by Badge"}},
    {"a see-through veil over its own card is the card's look",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       GameObject& card =
           hy::ui::makePanel(rt, c, "Card", Anchor::Center, {}, {400, 300}, kBlue).gameObject();
       hy::ui::makeText(rt, card, "Number", "5", 80, Anchor::Center, {}, {200, 100});
       // Nearly as opaque as the Badge above (165 against 175) and also drawn over a text, but it
       // belongs to the same card as that text.
       hy::ui::makePanel(rt, card, "Veil", Anchor::Stretch, {}, {}, Color::hex(0x0E1A24, 165));
     },
     {}},
    {"a link one small line tall",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // The link is measured by its own line, 50 px for size 40 text. The 200 px box around the
       // whole wording doesn't make it easier to hit.
       hy::ui::makeRichText(rt, c, "Wording", "Read <link=\"p\">this</link>.", 40, Anchor::Center,
                            {0, 0}, {600, 200});
     },
     {"Wording link \"p\": only 50 px tall"}},
};

// The fixture supplies the runtime, screen and driver; the parameter supplies the screen to build.
// CheckApartTest reuses expectProblems with another check.
class LayoutCheckTest : public hy::test::UiTest, public ::testing::WithParamInterface<Case> {
 protected:
  /// Builds the case's screen and checks that `check` finds just the problems it expects, each
  /// naming what it should.
  template <typename Check>
  void expectProblems(Check check) {
    const Case& c = GetParam();
    // Set before the canvas is made and filled, so that everything is laid out for this shape.
    screen = layoutShape(c.shape).screen;
    GameObject& canvas = hy::ui::makeCanvas(rt, "Canvas").gameObject();
    c.build(rt, canvas);
    // One frame lets the new objects wake and be laid out before they are measured.
    driver.step();
    const std::vector<std::string> problems = check(rt, "Screen", c.shape);
    std::string all;
    for (const std::string& p : problems)
      all += "\n  " + p;
    // Stops here on a wrong count, so an unexpected problem fails the case and the loop below
    // can't index past the expected list.
    ASSERT_EQ(problems.size(), c.expected.size()) << c.what << ":" << all;
    // Compared by position, so a case with two problems must list them in the order the check
    // reports them. A piece of the line is enough.
    for (size_t i = 0; i < problems.size(); ++i)
      EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << c.what << ":" << all;
  }
};

TEST_P(LayoutCheckTest, NamesEachFaultWithItsElement) {
  expectProblems(checkLayout);
}

INSTANTIATE_TEST_SUITE_P(Faults, LayoutCheckTest, ::testing::ValuesIn(kCases));

/// Panels that let taps through lie over each other unseen by the cover test: the pieces are
/// checked by their rects.
const Case kApartCases[] = {
    {"a see-through strip over the gear",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       // From x 1120 to 1820 and y 884 to 1040, it contains the whole gear, so the overlap
       // reported is the gear's own rect.
       hy::ui::makePanel(rt, c, "DialogueStrip", Anchor::TopRight, {-100, -40}, {700, 156}, kBlue)
           .raycastTarget = false;
       hy::ui::makeButton(rt, c, "SettingsButton", "", Anchor::TopRight, {-224, -44}, {124, 124},
                          kBlue);
     },
     {"Screen at 16:9: DialogueStrip overlaps SettingsButton at (1572,912)-(1696,1036)"}},
    {"the health bar on its card and pieces apart",
     "16:9",
     [](Runtime& rt, GameObject& c) {
       GameObject& card =
           hy::ui::makePanel(rt, c, "HudCard", Anchor::Top, {0, -28}, {540, 196}, kBlue)
               .gameObject();
       // Lies inside the HudCard as its child, and a piece on its own parent isn't an overlap. The
       // pause button starts at x 1720, well right of the card's end at 1230.
       hy::ui::makePanel(rt, card, "HealthBar", Anchor::Bottom, {0, 20}, {354, 50}, kBlue);
       hy::ui::makeButton(rt, c, "PauseButton", "", Anchor::TopRight, {-76, -44}, {124, 124},
                          kBlue);
     },
     {}},
    {"a pedal on the banner strip",
     "4:3",
     [](Runtime& rt, GameObject& c) {
       // Starts 64 px above the bottom edge, still within the strip's height. The strip is
       // compared like another piece, though no banner object exists here.
       hy::ui::makeButton(rt, c, "GasPedal", "", Anchor::Bottom, {0, 64}, {200, 320}, kBlue);
     },
     {"GasPedal overlaps the banner strip"}},
};

// A suite of its own, so that kApartCases runs with checkApart alone and kCases with checkLayout
// alone.
class CheckApartTest : public LayoutCheckTest {};

TEST_P(CheckApartTest, NamesEachPairOfPiecesOverEachOther) {
  expectProblems([](Runtime& r, const std::string& name, const std::string& shape) {
    return checkApart(r, name, shape);
  });
}

INSTANTIATE_TEST_SUITE_P(Pieces, CheckApartTest, ::testing::ValuesIn(kApartCases));

using LayoutShapeTest = hy::test::UiTest;

TEST_F(LayoutShapeTest, SaysWhenTheScreenIsNotTheShapeNamed) {
  // The fixture's screen is left at 1920x1080 while 21:9 is claimed. The mismatch must be
  // reported, or a test that forgot to set its screen would pass for a shape it never measured.
  const auto problems = checkLayout(rt, "Menu", "21:9");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "Menu at 21:9: (screen): the runtime's screen is 1920x1080, not the shape's");
}

}  // namespace
}  // namespace content::test
