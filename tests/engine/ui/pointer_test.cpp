// Pointer routing: the topmost element takes a pointer, panels block what is under them, each
// pointer holds its own button, and a click needs a release on the button by the same pointer.
#include "tests/engine/ui/ui_fixture.h"

namespace hy::test {
namespace {

// Checks which object gets a pointer and what becomes of a press. The tests queue downs, moves and
// ups, and driver.step() hands them to the UI; what the UI does not take arrives at world, which
// counts its downs. On the 1920 by 1080 screen Left covers 40 to 240 and Gas 1680 to 1880 across,
// both 40 to 240 up, so the middle of the screen is free. A press captures its pointer for the
// button until it lifts, is cancelled, or the button can no longer be pressed.
class PointerTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = &ui::makeCanvas(rt, "HUD").gameObject();
    left = &ui::makeButton(rt, *canvas, "Left", "<", Anchor::BottomLeft, {40, 40}, {200, 200},
                           Color::hex(0x1E88E5));
    gas = &ui::makeButton(rt, *canvas, "Gas", "GAS", Anchor::BottomRight, {-40, 40}, {200, 200},
                          Color::hex(0x43A047));
    driver.step();
  }

  GameObject* canvas = nullptr;
  Button* left = nullptr;
  Button* gas = nullptr;
};

TEST_F(PointerTest, ATapOnAButtonClicksItAndAMissGoesToTheWorld) {
  int& n = clicks(*gas);
  tap(centreOf(gas->gameObject()));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(world.downs, 0);
  tap({960, 540});
  EXPECT_EQ(world.downs, 1) << "nothing of the UI there: the world may drag";
  EXPECT_EQ(n, 1);
  // The label on the button lets the pointer through to the button.
  EXPECT_EQ(ui.hitTest(centreOf(*gas->gameObject().findChild("Label"))), &gas->gameObject());
}

TEST_F(PointerTest, TwoPointersHoldTwoButtonsAtOnce) {
  int& steer = clicks(*left);
  int& drive = clicks(*gas);
  // Both presses are handled in the one step below, each captured by its own button.
  down(1, centreOf(left->gameObject()));
  down(2, centreOf(gas->gameObject()));
  driver.step();
  EXPECT_TRUE(left->isHeld());
  EXPECT_TRUE(gas->isHeld());
  EXPECT_EQ(ui.capturedPointers(), 2u);

  // The steering thumb slides off its button: it keeps holding it.
  move(1, {960, 900});
  driver.step();
  EXPECT_TRUE(left->isHeld()) << "a pressed element keeps its pointer until release";
  EXPECT_EQ(world.downs, 0);

  up(2, centreOf(gas->gameObject()));
  driver.step();
  EXPECT_FALSE(gas->isHeld());
  EXPECT_TRUE(left->isHeld()) << "the other pointer is untouched";
  EXPECT_EQ(drive, 1);

  up(1, {960, 900});
  driver.step();
  EXPECT_FALSE(left->isHeld());
  EXPECT_EQ(steer, 0) << "released off the button: no click";
}

// The count goes 0, 1, 3, 3: nothing for the other pointer's release, one for the presser's, two
// for two pointers on the same button, and nothing for a release that lands on the cover.
TEST_F(PointerTest, AClickNeedsTheSamePointerAndTheButtonOnTop) {
  int& n = clicks(*gas);
  const Vec2 at = centreOf(gas->gameObject());
  // Pressed by one pointer, another lifted over it: only the presser's release counts.
  down(1, centreOf(left->gameObject()));
  down(2, at);
  driver.step();
  up(1, at);
  driver.step();
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(gas->isHeld());
  up(2, at);
  driver.step();
  EXPECT_EQ(n, 1);

  // Two pointers on the same button: held until both lift, a click for each release.
  down(3, at);
  // 30 to the right is x 1810, still on the button, which ends at 1880.
  down(4, at + Vec2{30, 0});
  driver.step();
  EXPECT_EQ(gas->heldCount(), 2);
  up(3, at);
  driver.step();
  EXPECT_TRUE(gas->isHeld());
  up(4, at);
  driver.step();
  EXPECT_EQ(n, 3);

  // A panel opening over a held button takes the release away from it.
  down(5, at);
  driver.step();
  // The pointer is already captured, so the press itself stays with Gas. What lies on top is
  // looked up again at the release, and that decides about the click; the hold ends either way.
  ui::makePanel(rt, *canvas, "Cover", Anchor::Stretch, {}, {}, Color::hex(0x000000, 128));
  up(5, at);
  driver.step();
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(gas->isHeld());
}

TEST_F(PointerTest, AnOpenPanelBlocksTheButtonsAndTheWorldUnderIt) {
  int& n = clicks(*gas);
  GameObject& pausePanel =
      ui::makePanel(rt, *canvas, "PausePanel", Anchor::Stretch, {}, {}, Color::hex(0x37474F, 200))
          .gameObject();
  // Same anchor, offset and size as Gas, so one point lies on both and the stacking alone decides
  // who gets the tap.
  Button& resume = ui::makeButton(rt, pausePanel, "Resume", "RESUME", Anchor::BottomRight,
                                  {-40, 40}, {200, 200}, Color::hex(0xFB8C00));
  int& resumed = clicks(resume);
  tap(centreOf(gas->gameObject()));
  EXPECT_EQ(resumed, 1) << "the panel's own button is on top";
  EXPECT_EQ(n, 0);
  tap({960, 540});
  EXPECT_EQ(world.downs, 0) << "the panel swallows the pointer";
  // coveredAt names the object that would take a tap in place of the given one, or null if nothing
  // lies over it. Over Gas that is Resume, the panel's child, and not the panel.
  EXPECT_EQ(ui.coveredAt(gas->gameObject(), centreOf(gas->gameObject())), &resume.gameObject());
  EXPECT_EQ(ui.coveredAt(left->gameObject(), centreOf(left->gameObject())), &pausePanel);
  EXPECT_EQ(ui.coveredAt(resume.gameObject(), centreOf(resume.gameObject())), nullptr);

  pausePanel.setActive(false);
  driver.step();
  tap(centreOf(gas->gameObject()));
  EXPECT_EQ(n, 1) << "closed, it blocks nothing";
  EXPECT_EQ(ui.coveredAt(gas->gameObject(), centreOf(gas->gameObject())), nullptr);
}

// Gas's centre (1780, 140) lies inside both boxes: the dialog covers 1320 to 1920 across and 0 to
// 600 up, the banner 1520 to 1920 and 0 to 400.
TEST_F(PointerTest, CanvasesStackBySortOrderAndOverlaysOnTop) {
  GameObject& popup = ui::makeCanvas(rt, "Popup", 10).gameObject();
  GameObject& cover =
      ui::makePanel(rt, popup, "Dialog", Anchor::BottomRight, {}, {600, 600}, {}).gameObject();
  GameObject& ads = ui::makeCanvas(rt, "Ads", -50, true).gameObject();
  const Vec2 at = centreOf(gas->gameObject());
  // The Ads canvas exists by now but has no image on it, and an empty canvas catches nothing.
  EXPECT_EQ(ui.hitTest(at), &cover) << "sort order 10 is above the HUD's 0, made earlier or not";
  GameObject& banner =
      ui::makePanel(rt, ads, "Banner", Anchor::BottomRight, {}, {400, 400}, {}).gameObject();
  EXPECT_EQ(ui.hitTest(at), &banner) << "an overlay canvas is above every UI canvas";
  banner.getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(ui.hitTest(at), &cover) << "an image that catches nothing lets the pointer through";
}

TEST_F(PointerTest, ButtonsThatStopBeingPressableLoseTheirPointers) {
  int& n = clicks(*gas);
  const Vec2 at = centreOf(gas->gameObject());
  const struct {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"deactivated", [&] { gas->gameObject().setActive(false); },
       [&] { gas->gameObject().setActive(true); }},
      {"disabled", [&] { gas->setEnabled(false); }, [&] { gas->setEnabled(true); }},
      {"not interactable", [&] { gas->setInteractable(false); },
       [&] { gas->setInteractable(true); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    down(1, at);
    driver.step();
    ASSERT_TRUE(gas->isHeld());
    k.change();
    // No step comes before this check: the hold ends within the change itself.
    EXPECT_FALSE(gas->isHeld());
    // Undone before the release, so the button is pressable again right under the pointer. A click
    // now could only come from the old press, which must not come back to life.
    k.undo();
    up(1, at);
    driver.step();
    EXPECT_EQ(n, 0) << "no click from a press it lost";
    EXPECT_EQ(ui.capturedPointers(), 0u);
  }

  // A button that is not interactable still blocks, but neither holds nor clicks.
  gas->setInteractable(false);
  down(2, at);
  driver.step();
  EXPECT_FALSE(gas->isHeld());
  up(2, at);
  driver.step();
  EXPECT_EQ(n, 0);
  EXPECT_EQ(world.downs, 0);
}

TEST_F(PointerTest, ADestroyedButtonIsForgottenAndCancelledPointersNeverClick) {
  int& n = clicks(*gas);
  const Vec2 at = centreOf(gas->gameObject());
  down(1, at);
  driver.step();
  // Cancelling drops the hold at once, with no step needed, and counts as neither a release nor a
  // click.
  input.cancelAllPointers();
  EXPECT_FALSE(gas->isHeld());
  driver.step();
  EXPECT_EQ(n, 0);

  down(2, at);
  driver.step();
  // The pointer is still down on Gas here, so the capture has to go with the button. The point was
  // stored before, so the release below needs nothing from the destroyed object.
  rt.destroy(gas->gameObject());
  driver.step();
  up(2, at);
  driver.step();  // must not touch the destroyed button
  EXPECT_EQ(ui.capturedPointers(), 0u);
  EXPECT_EQ(world.downs, 0);
}

// The wheel covers 300 to 600 across, so its centre is at 450. It follows one pointer: the first
// is heard at 700 and at 1500, far outside the box, while the second causes no event at all and
// does not reach the world either.
TEST_F(PointerTest, ADragAreaFollowsItsPointerUntilItLifts) {
  UiRect& wheelRect = ui::makeGroup(rt, *canvas, "Wheel", Anchor::Left, {300, 0}, {300, 300});
  DragArea& wheel = wheelRect.gameObject().addComponent<DragArea>();
  std::vector<std::string> heard;
  auto note = [&](const char* what) {
    // what is captured by value because the listener outlives the call to note; heard lives as
    // long as the test, so a reference will do.
    return [&heard, what](const PointerEvent& e) {
      heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)));
    };
  };
  wheel.onPress.addListener(note("press"));
  wheel.onDrag.addListener(note("drag"));
  wheel.onRelease.addListener(note("release"));
  const Vec2 at = centreOf(wheel.gameObject());  // x 450
  down(1, at);
  down(2, at);  // a second thumb on the held wheel is swallowed
  move(1, {700, 540});
  move(2, {100, 540});
  driver.step();
  EXPECT_TRUE(wheel.isHeld());
  EXPECT_EQ(wheel.heldPointer(), 1);
  EXPECT_EQ(wheel.pointerPosition(), (Vec2{700, 540}));
  up(1, {1500, 540});
  driver.step();
  // All the moves were queued before a single step and are heard in order. The release carries the
  // position of the lift, not of the last drag.
  EXPECT_EQ(heard, (std::vector<std::string>{"press 450", "drag 700", "release 1500"}));
  EXPECT_FALSE(wheel.isHeld());
  EXPECT_EQ(world.downs, 0);

  // Hidden while held (the pause screen opens): it hears a cancel, and nothing after.
  heard.clear();
  down(3, at);
  driver.step();
  // Hiding the wheel sends the release at the last known position, 450. Shown again, it does not
  // take the pointer back, so the move to 600 and the lift there are not heard.
  wheel.gameObject().setActive(false);
  EXPECT_FALSE(wheel.isHeld());
  wheel.gameObject().setActive(true);
  move(3, {600, 540});
  up(3, {600, 540});
  driver.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"press 450", "release 450"}));
}

}  // namespace
}  // namespace hy::test
