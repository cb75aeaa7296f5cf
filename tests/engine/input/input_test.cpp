// The input service: keys and the back key frame by frame, and pointers routed to the handler
// that captured them.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"

namespace hy {
namespace {

/// Accepts pointers when `accepts` says so and notes what it gets as "name:phase:id".
class Recorder final : public PointerHandler {
 public:
  Recorder(std::vector<std::string>& journal, std::string name, int priority)
      : journal_(journal), name_(std::move(name)), priority_(priority) {}
  int pointerPriority() const override { return priority_; }
  bool pointerDown(const PointerEvent& e) override {
    note("down", e);
    if (atDown) atDown();
    return accepts;
  }
  void pointerMove(const PointerEvent& e) override { note("move", e); }
  void pointerUp(const PointerEvent& e) override {
    note(e.phase == PointerPhase::Cancel ? "cancel" : "up", e);
  }
  bool accepts = true;
  std::function<void()> atDown;

 private:
  void note(const char* what, const PointerEvent& e) {
    journal_.push_back(name_ + ":" + what + ":" + std::to_string(e.id));
  }
  std::vector<std::string>& journal_;
  std::string name_;
  int priority_;
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() { rt.addSystem(input); }
  ~InputTest() override { rt.removeSystem(input); }
  void frame() { driver.step(); }
  std::vector<std::string> take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;
  Input input;
  Runtime rt;
  HeadlessDriver driver{rt};
};

using Lines = std::vector<std::string>;

TEST_F(InputTest, KeysArePressedAndReleasedForOneFrameAndHeldBetween) {
  input.feedKey(Key::Up, true);
  frame();
  EXPECT_TRUE(input.keyPressed(Key::Up));
  EXPECT_TRUE(input.keyHeld(Key::Up));
  EXPECT_FALSE(input.keyHeld(Key::Down));
  frame();
  EXPECT_FALSE(input.keyPressed(Key::Up)) << "pressed lasts one frame";
  EXPECT_TRUE(input.keyHeld(Key::Up));
  input.feedKey(Key::Up, true);  // a key repeat
  frame();
  EXPECT_FALSE(input.keyPressed(Key::Up)) << "a repeat is not a new press";
  input.feedKey(Key::Up, false);
  frame();
  EXPECT_TRUE(input.keyReleased(Key::Up));
  EXPECT_FALSE(input.keyHeld(Key::Up));
  frame();
  EXPECT_FALSE(input.keyReleased(Key::Up));

  // A tap inside one frame is still seen.
  input.feedKey(Key::H, true);
  input.feedKey(Key::H, false);
  frame();
  EXPECT_TRUE(input.keyPressed(Key::H));
  EXPECT_TRUE(input.keyReleased(Key::H));
  EXPECT_FALSE(input.keyHeld(Key::H));
}

TEST_F(InputTest, TheBackKeyCountsOnceForTheFrameAfterIt) {
  EXPECT_FALSE(input.backPressed());
  input.feedBack();
  input.feedBack();
  frame();
  EXPECT_TRUE(input.backPressed());
  frame();
  EXPECT_FALSE(input.backPressed());
}

TEST_F(InputTest, APointerGoesToTheFirstHandlerThatTakesItAndStaysThere) {
  Recorder world(journal, "world", 0);
  Recorder ui(journal, "ui", 100);
  Recorder ads(journal, "ads", 200);
  input.addPointerHandler(world);
  input.addPointerHandler(ads);
  input.addPointerHandler(ui);
  ads.accepts = false;

  input.feedPointer({1, PointerPhase::Down, {10, 10}});
  input.feedPointer({kMousePointer, PointerPhase::Down, {20, 20}});
  frame();
  EXPECT_EQ(take(), (Lines{"ads:down:1", "ui:down:1", "ads:down:-1", "ui:down:-1"}))
      << "highest priority first; the first taker ends the offer";
  ui.accepts = false;
  input.feedPointer({2, PointerPhase::Down, {30, 30}});
  input.feedPointer({1, PointerPhase::Move, {900, 900}});
  input.feedPointer({2, PointerPhase::Move, {31, 31}});
  frame();
  EXPECT_EQ(take(), (Lines{"ads:down:2", "ui:down:2", "world:down:2", "ui:move:1", "world:move:2"}))
      << "moves go to the captor wherever the pointer is";
  ASSERT_EQ(input.pointersDown().size(), 3u);
  EXPECT_EQ(input.pointersDown()[0].position, (Vec2{900, 900}));

  input.feedPointer({1, PointerPhase::Down, {5, 5}});  // repeated down of a held pointer
  input.feedPointer({2, PointerPhase::Up, {0, 0}});
  input.feedPointer({2, PointerPhase::Up, {0, 0}});    // and a second release
  input.feedPointer({7, PointerPhase::Move, {0, 0}});  // never went down
  frame();
  EXPECT_EQ(take(), (Lines{"world:up:2"}));

  input.removePointerHandler(ui);
  EXPECT_EQ(take(), (Lines{"ui:cancel:1", "ui:cancel:-1"})) << "removal cancels what it holds";
  input.feedPointer({1, PointerPhase::Up, {0, 0}});
  frame();
  EXPECT_TRUE(take().empty());
  input.removePointerHandler(world);
  input.removePointerHandler(ads);
}

TEST_F(InputTest, CancellingLetsGoOfEveryPointerAndSoDoesGoingToTheBackground) {
  Recorder ui(journal, "ui", 100);
  input.addPointerHandler(ui);
  input.feedPointer({1, PointerPhase::Down, {}});
  input.feedPointer({2, PointerPhase::Down, {}});
  frame();
  take();
  input.cancelAllPointers();
  EXPECT_EQ(take(), (Lines{"ui:cancel:1", "ui:cancel:2"}));
  EXPECT_TRUE(input.pointersDown().empty());
  input.feedPointer({1, PointerPhase::Up, {}});
  frame();
  EXPECT_TRUE(take().empty()) << "a late release of a cancelled pointer is ignored";

  input.feedPointer({3, PointerPhase::Down, {}});
  frame();
  take();
  rt.setApplicationPaused(true);
  EXPECT_EQ(take(), (Lines{"ui:cancel:3"}));
  rt.setApplicationPaused(false);
  input.removePointerHandler(ui);
}

TEST_F(InputTest, AHandlerThatGoesAwayWhileTakingAPointerDoesNotKeepIt) {
  Recorder quitter(journal, "quitter", 100);
  Recorder world(journal, "world", 0);
  input.addPointerHandler(quitter);
  input.addPointerHandler(world);
  quitter.atDown = [&] { input.removePointerHandler(quitter); };
  input.feedPointer({1, PointerPhase::Down, {}});
  input.feedPointer({1, PointerPhase::Up, {}});
  frame();
  EXPECT_EQ(take(), (Lines{"quitter:down:1"})) << "no release sent to a removed handler";

  Recorder canceller(journal, "canceller", 100);
  input.addPointerHandler(canceller);
  canceller.atDown = [&] { input.cancelAllPointers(); };
  input.feedPointer({2, PointerPhase::Down, {}});
  input.feedPointer({2, PointerPhase::Move, {}});
  frame();
  EXPECT_EQ(take(), (Lines{"canceller:down:2"}));
  input.removePointerHandler(canceller);
  EXPECT_TRUE(take().empty()) << "it holds nothing to cancel";
  input.removePointerHandler(world);
}

}  // namespace
}  // namespace hy
