// The pad's focus: where the d-pad goes among boxes, where it starts, and the UI system keeping
// it on what a tap could reach, inside an open panel, and back where it was when the panel goes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/gamepad.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hy::test {
namespace {

/// A pause card's buttons (pixels, y up) and a corner button off to the top right.
enum Box : size_t { Resume, Retry, Menu, More, Corner };
const std::vector<Rect> kCard{
    {{450, 370}, {830, 460}},  // Resume, across the card
    {{450, 270}, {635, 350}},  // Retry, under its left half
    {{645, 270}, {830, 350}},  // Menu, under its right half
    {{500, 170}, {780, 245}},  // More, under both, narrower
    {{1170, 610}, {1250, 690}},
};

TEST(FocusNavigationTest, TheDpadGoesToTheNearestBoxInLineBeforeAnyOffToTheSide) {
  struct Case {
    Box from;
    FocusMove move;
    std::optional<size_t> to;
  };
  const Case cases[] = {
      {Resume, FocusMove::Down, Retry},  // both in line, equally far: the nearer centre
      {Retry, FocusMove::Right, Menu},
      {Menu, FocusMove::Left, Retry},  // in its row, though Resume's centre is nearer
      {Menu, FocusMove::Down, More},
      {More, FocusMove::Up, Retry},
      {Retry, FocusMove::Up, Resume},
      {Resume, FocusMove::Up, Corner},  // nothing in line: the one off to the side
      {Corner, FocusMove::Down, Resume},
      {More, FocusMove::Down, std::nullopt},  // no wrapping round
      {Retry, FocusMove::Left, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(focusNeighbour(kCard, c.from, c.move), c.to)
        << "from " << c.from << " going " << static_cast<int>(c.move);
  EXPECT_EQ(focusNeighbour(kCard, 9, FocusMove::Up), std::nullopt);
}

TEST(FocusNavigationTest, TheFocusStartsOnTheMarkedBoxElseTheBiggestElseTheOneNearestTheCentre) {
  const Vec2 centre{640, 360};
  EXPECT_EQ(focusStart(kCard, {}, centre), Resume);
  EXPECT_EQ(focusStart(kCard, {false, false, false, true}, centre), More);
  const std::vector<Rect> row{
      {{0, 300}, {200, 420}}, {{540, 300}, {740, 420}}, {{900, 300}, {1100, 420}}};
  EXPECT_EQ(focusStart(row, {}, centre), 1u);
  EXPECT_EQ(focusStart({}, {}, centre), std::nullopt);
}

/// Drives with the pad while enabled, as a level's shown driving controls do.
class PadDriver final : public Component {
 protected:
  void update() override { runtime().service<Input>()->markPadDriving(); }
};

/// A screen of three buttons in a column with a gear in the corner, a panel that opens over it
/// (a backdrop with two buttons) and, above both on a canvas of its own, a corner button.
class FocusTest : public UiTest {
 protected:
  FocusTest() {
    pad.connected = 1;
    Canvas& screenCanvas = ui::makeCanvas(rt, "Screen", 0);
    GameObject& root = screenCanvas.gameObject();
    play = &ui::makeButton(rt, root, "Play", "PLAY", Anchor::Center, {0, 150}, {540, 170}, {});
    more = &ui::makeButton(rt, root, "More", "MORE", Anchor::Center, {0, -50}, {540, 124}, {});
    quit = &ui::makeButton(rt, root, "Quit", "QUIT", Anchor::Center, {0, -200}, {540, 124}, {});
    gear = &ui::makeButton(rt, root, "Gear", "", Anchor::TopRight, {-40, -40}, {124, 124}, {});
    Canvas& panelCanvas = ui::makeCanvas(rt, "PanelCanvas", 10);
    Image& backdrop = ui::makePanel(rt, panelCanvas.gameObject(), "Backdrop", Anchor::Stretch, {},
                                    {}, Color::hex(0x000000, 120));
    panel = &backdrop.gameObject();
    yes = &ui::makeButton(rt, *panel, "Yes", "YES", Anchor::Center, {-200, 0}, {320, 136}, {});
    no = &ui::makeButton(rt, *panel, "No", "NO", Anchor::Center, {200, 0}, {320, 136}, {});
    panel->setActive(false);
    Canvas& top = ui::makeCanvas(rt, "Top", 20);
    corner = &ui::makeButton(rt, top.gameObject(), "Corner", "", Anchor::BottomLeft, {40, 40},
                             {200, 110}, {});
    frame();
  }
  void frame() {
    input.feedPad(pad);
    driver.step();
  }
  void press(PadButton b) {
    pad.set(b, true);
    frame();
    pad.set(b, false);
    frame();
  }
  std::string focused() const {
    const Button* b = ui.focusedButton();
    return b ? b->gameObject().name() : "";
  }
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const Button* b : ui.focusTargets())
      out.push_back(b->gameObject().name());
    return out;
  }

  GamepadState pad;
  Button* play = nullptr;
  Button* more = nullptr;
  Button* quit = nullptr;
  Button* gear = nullptr;
  Button* yes = nullptr;
  Button* no = nullptr;
  Button* corner = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(FocusTest, TheFirstPressShowsTheRingOnTheMainButtonAndAClicksWhatIsFocused) {
  int& plays = clicks(*play);
  int& mores = clicks(*more);
  EXPECT_FALSE(ui.focusRingShown());
  press(PadButton::A);
  EXPECT_TRUE(ui.focusRingShown());
  EXPECT_EQ(focused(), "Play");
  EXPECT_EQ(plays, 0) << "the press that shows the ring presses nothing";
  press(PadButton::DpadDown);
  EXPECT_EQ(focused(), "More");
  press(PadButton::A);
  EXPECT_EQ(mores, 1);
  EXPECT_FALSE(input.padHeld(PadButton::A)) << "the click used the press";

  // What a tap could not press, the focus skips.
  quit->setInteractable(false);
  press(PadButton::DpadDown);
  EXPECT_EQ(focused(), "Corner") << "past the dead button to what lies that way";
  more->focusable = false;
  EXPECT_EQ(targets(), (std::vector<std::string>{"Play", "Gear", "Corner"}));
}

TEST_F(FocusTest, AnOpenPanelKeepsTheFocusInsideAndClosingItBringsItBack) {
  press(PadButton::DpadUp);
  press(PadButton::DpadUp);
  ASSERT_EQ(focused(), "Gear");
  panel->setActive(true);
  frame();
  EXPECT_EQ(targets(), (std::vector<std::string>{"Yes", "No"}))
      << "the corner button above the panel takes a tap, but the panel keeps the focus";
  EXPECT_EQ(focused(), "Yes");
  press(PadButton::DpadRight);
  EXPECT_EQ(focused(), "No");
  press(PadButton::DpadRight);
  press(PadButton::DpadDown);
  EXPECT_EQ(focused(), "No") << "nothing outside the panel";
  no->focusStart = true;
  panel->setActive(false);
  frame();
  EXPECT_EQ(focused(), "Gear");

  // A panel marking its own start: the focus starts there, and follows a mark set as it opens.
  panel->setActive(true);
  frame();
  EXPECT_EQ(focused(), "No");
}

TEST_F(FocusTest, WhileThePadDrivesTheFocusStandsAsideAndATouchHidesTheRing) {
  int& plays = clicks(*play);
  press(PadButton::A);
  ASSERT_TRUE(ui.focusRingShown());
  auto& driving = rt.createObject("Driving").addComponent<PadDriver>();
  press(PadButton::A);
  press(PadButton::DpadDown);
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(focused(), "Play");
  EXPECT_FALSE(ui.focusRingShown());
  driving.setEnabled(false);
  frame();
  EXPECT_TRUE(ui.focusRingShown()) << "back from driving, the ring is up at once";

  tap({5, 500});
  EXPECT_FALSE(ui.focusRingShown());
  // The stick moves it too, once as it is pushed and again while it is held.
  pad.set(PadAxis::LeftY, 0.9f);  // pads report down as positive
  frame();
  EXPECT_EQ(focused(), "Play") << "the push that shows the ring moves nothing";
  pad.set(PadAxis::LeftY, 0);
  frame();
  pad.set(PadAxis::LeftY, 0.9f);
  frame();
  EXPECT_EQ(focused(), "More");
  for (int i = 0; i < 40; ++i)
    frame();
  EXPECT_EQ(focused(), "Corner") << "held, it goes on";
}

}  // namespace
}  // namespace hy::test
