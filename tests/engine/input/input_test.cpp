// The input service: keys and the back key frame by frame, pointers routed to the handler that
// captured them, and presses used once: consumed keys, back presses and pointers, and the back
// handlers that are offered the back key before anything reads it.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"

namespace hy {
namespace {

/// Accepts pointers when `accepts` says so and notes what it gets as "name:phase:id".
class Recorder final : public PointerHandler {
 public:
  // Recorders share the test's journal by reference, so the order of calls across several handlers
  // can be checked. The journal must outlive them.
  Recorder(std::vector<std::string>& journal, std::string name, int priority)
      : journal_(journal), name_(std::move(name)), priority_(priority) {}
  int pointerPriority() const override { return priority_; }
  bool pointerDown(const PointerEvent& e) override {
    note("down", e);
    // Runs before the answer is given, so a test can remove the handler or cancel pointers in the
    // middle of an offer. `accepts` is read afterwards.
    if (atDown) atDown();
    return accepts;
  }
  void pointerMove(const PointerEvent& e) override { note("move", e); }
  void pointerUp(const PointerEvent& e) override {
    // A cancel arrives through the same call as a release, and the phase alone tells them apart.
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

/// Takes the back key when `takes` says so and notes "name" each time it is offered it.
class BackRecorder final : public BackHandler {
 public:
  BackRecorder(std::vector<std::string>& journal, std::string name, int priority)
      : journal_(journal), name_(std::move(name)), priority_(priority) {}
  int backPriority() const override { return priority_; }
  bool takeBack() override {
    journal_.push_back(name_);
    // Runs after the note and before the answer, so handlers can be removed while the key is still
    // being offered.
    if (atTake) atTake();
    return takes;
  }
  bool takes = false;
  std::function<void()> atTake;

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  int priority_;
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() { rt.addSystem(input); }
  ~InputTest() override { rt.removeSystem(input); }
  void frame() { driver.step(); }
  // Hands over the lines so far and leaves the journal empty, so each check covers only what came
  // since the last take().
  std::vector<std::string> take() { return std::exchange(journal, {}); }

  // The journal and the input are declared before the runtime and the driver, and therefore
  // outlive both.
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
  // Two presses before one frame merge into one, and no release is needed: without another feed
  // the next frame reads no press.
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
  // Added out of priority order on purpose, so the order of offers below cannot come from the
  // order of adding.
  input.addPointerHandler(ads);
  input.addPointerHandler(ui);
  // Declining still costs an offer: ads hears each new pointer first and then lets it pass on to
  // ui.
  ads.accepts = false;

  input.feedPointer({1, PointerPhase::Down, {10, 10}});
  input.feedPointer({kMousePointer, PointerPhase::Down, {20, 20}});
  frame();
  EXPECT_EQ(take(), (Lines{"ads:down:1", "ui:down:1", "ads:down:-1", "ui:down:-1"}))
      << "highest priority first; the first taker ends the offer";
  // Affects new pointers only. Pointer 1 was captured earlier, so its moves still go to ui, while
  // pointer 2 falls through to world.
  ui.accepts = false;
  input.feedPointer({2, PointerPhase::Down, {30, 30}});
  input.feedPointer({1, PointerPhase::Move, {900, 900}});
  input.feedPointer({2, PointerPhase::Move, {31, 31}});
  frame();
  EXPECT_EQ(take(), (Lines{"ads:down:2", "ui:down:2", "world:down:2", "ui:move:1", "world:move:2"}))
      << "moves go to the captor wherever the pointer is";
  ASSERT_EQ(input.pointersDown().size(), 3u);
  // Pointer 1 went down first and stays at the front, with its position brought up to date by the
  // move.
  EXPECT_EQ(input.pointersDown()[0].position, (Vec2{900, 900}));

  input.feedPointer({1, PointerPhase::Down, {5, 5}});  // repeated down of a held pointer
  input.feedPointer({2, PointerPhase::Up, {0, 0}});
  input.feedPointer({2, PointerPhase::Up, {0, 0}});    // and a second release
  input.feedPointer({7, PointerPhase::Move, {0, 0}});  // never went down
  frame();
  // One line from four events: a repeated down is not offered again, and releases or moves of a
  // pointer that is not down are dropped.
  EXPECT_EQ(take(), (Lines{"world:up:2"}));

  // The cancels are sent inside this call, without a frame. Afterwards pointer 1 has no captor, so
  // its later release reaches nobody.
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
  // Works at once, without a step, and also empties the list of pointers that are down.
  input.cancelAllPointers();
  EXPECT_EQ(take(), (Lines{"ui:cancel:1", "ui:cancel:2"}));
  EXPECT_TRUE(input.pointersDown().empty());
  input.feedPointer({1, PointerPhase::Up, {}});
  frame();
  EXPECT_TRUE(take().empty()) << "a late release of a cancelled pointer is ignored";

  input.feedPointer({3, PointerPhase::Down, {}});
  frame();
  take();
  // The pause reaches the input through the runtime it was added to, and the cancel is sent before
  // this call returns.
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
  // The handler removes itself and then still answers that it accepts. The input therefore has to
  // check that it is still registered before making it the captor, or the release fed below would
  // go to a removed handler. World is not offered the pointer either.
  quitter.atDown = [&] { input.removePointerHandler(quitter); };
  input.feedPointer({1, PointerPhase::Down, {}});
  input.feedPointer({1, PointerPhase::Up, {}});
  frame();
  EXPECT_EQ(take(), (Lines{"quitter:down:1"})) << "no release sent to a removed handler";

  Recorder canceller(journal, "canceller", 100);
  input.addPointerHandler(canceller);
  // The pointer is cancelled while it is still being offered, before it has a captor. So no cancel
  // line is sent, the acceptance that follows must not capture it, and the move after it is
  // dropped.
  canceller.atDown = [&] { input.cancelAllPointers(); };
  input.feedPointer({2, PointerPhase::Down, {}});
  input.feedPointer({2, PointerPhase::Move, {}});
  frame();
  EXPECT_EQ(take(), (Lines{"canceller:down:2"}));
  input.removePointerHandler(canceller);
  EXPECT_TRUE(take().empty()) << "it holds nothing to cancel";
  input.removePointerHandler(world);
}

// ---- Used once ---------------------------------------------------------------------------

/// How the back key arrives: a phone's back press alone, or Escape on desktop (a press and the
/// key held down), and for how many frames it stays held after the press.
struct ConsumeCase {
  const char* name;
  bool escapeHeld;
  int heldFrames;
};

class InputConsumeTest : public InputTest, public ::testing::WithParamInterface<ConsumeCase> {};

TEST_P(InputConsumeTest, AConsumedBackPressReadsAsUpUntilTheKeyIsReleasedAndPressedAgain) {
  const ConsumeCase& c = GetParam();
  // The back press and the Escape key are fed separately, so the desktop rows need both.
  input.feedBack();
  if (c.escapeHeld) input.feedKey(Key::Escape, true);
  frame();
  ASSERT_TRUE(input.backPressed());
  EXPECT_EQ(input.keyHeld(Key::Escape), c.escapeHeld);
  // Uses up Escape together with the back press; otherwise code that reads the key directly would
  // act on the same press again.
  input.consumeBack();
  EXPECT_FALSE(input.backPressed()) << "used for the rest of this frame";
  EXPECT_FALSE(input.keyHeld(Key::Escape));
  EXPECT_FALSE(input.keyPressed(Key::Escape));
  // In the phone rows no key is down, and the loop shows that the used press does not come back by
  // itself.
  for (int i = 0; i < c.heldFrames; ++i) {
    frame();
    EXPECT_FALSE(input.backPressed()) << "frame " << i;
    EXPECT_FALSE(input.keyHeld(Key::Escape)) << "held on, it still reads as up, frame " << i;
  }
  if (c.escapeHeld) input.feedKey(Key::Escape, false);
  // This frame carries the release. It goes unheard, but it ends the consumed state, which is what
  // lets the next press count.
  frame();
  EXPECT_FALSE(input.keyReleased(Key::Escape)) << "its release is not heard either";
  EXPECT_FALSE(input.keyConsumed(Key::Escape));

  input.feedBack();
  if (c.escapeHeld) input.feedKey(Key::Escape, true);
  frame();
  EXPECT_TRUE(input.backPressed()) << "the next press counts again";
  EXPECT_EQ(input.keyHeld(Key::Escape), c.escapeHeld);
}

// With 0 held frames the release comes in the frame right after the press was used; with 30 the
// consumed state has to last across many frames. The function at the end names each test after its
// row.
INSTANTIATE_TEST_SUITE_P(Presses, InputConsumeTest,
                         ::testing::Values(ConsumeCase{"PhoneBack", false, 0},
                                           ConsumeCase{"PhoneBackThenFrames", false, 30},
                                           ConsumeCase{"EscapeTapped", true, 0},
                                           ConsumeCase{"EscapeHeld", true, 30}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputTest, AConsumedKeyStaysUpWhileHeldAndOtherKeysAreUntouched) {
  input.feedKey(Key::Up, true);
  input.feedKey(Key::Enter, true);
  frame();
  input.consumeKey(Key::Enter);
  EXPECT_FALSE(input.keyPressed(Key::Enter));
  EXPECT_FALSE(input.keyHeld(Key::Enter));
  EXPECT_TRUE(input.keyHeld(Key::Up));
  input.feedKey(Key::Enter, true);  // a repeat of the held key is no new press
  frame();
  EXPECT_FALSE(input.keyHeld(Key::Enter));
  // Order matters: the release ends the consumed state first, so the press behind it counts as new
  // although both land in one frame.
  input.feedKey(Key::Enter, false);
  input.feedKey(Key::Enter, true);  // released and pressed in one frame: a new press
  frame();
  EXPECT_TRUE(input.keyPressed(Key::Enter));
  EXPECT_TRUE(input.keyHeld(Key::Enter));

  // Must leave no mark on a key that is up, or the real press that follows would be swallowed.
  input.consumeKey(Key::Down);  // not down: nothing to use
  input.feedKey(Key::Down, true);
  frame();
  EXPECT_TRUE(input.keyPressed(Key::Down));
}

TEST_F(InputTest, BackHandlersAreOfferedThePressHighestFirstAndATakerConsumesIt) {
  BackRecorder screen(journal, "screen", 100);
  BackRecorder question(journal, "question", 200);
  BackRecorder panel(journal, "panel", 100);
  input.addBackHandler(screen);
  input.addBackHandler(question);
  // Shares priority 100 with screen, so their order can come only from the order of adding.
  input.addBackHandler(panel);

  frame();
  EXPECT_TRUE(take().empty()) << "offered only when the key is pressed";
  input.feedBack();
  frame();
  EXPECT_EQ(take(), (Lines{"question", "screen", "panel"})) << "equal priority: first added first";
  EXPECT_TRUE(input.backPressed()) << "nobody took it: the screens read it";

  screen.takes = true;
  input.feedBack();
  input.feedKey(Key::Escape, true);
  frame();
  // Panel is missing because screen took the press, and an offer ends at the first taker.
  EXPECT_EQ(take(), (Lines{"question", "screen"}));
  EXPECT_FALSE(input.backPressed());
  EXPECT_FALSE(input.keyHeld(Key::Escape)) << "taken before any component reads the frame";

  // A handler that closes its panel (and another one) while taking the key.
  input.feedKey(Key::Escape, false);
  // Changes the handler list while the input is walking it. Question still declines, so the offer
  // goes on; screen would take it, being set to do so, but it is gone by then, and panel is the
  // next one asked.
  question.atTake = [&] {
    input.removeBackHandler(question);
    input.removeBackHandler(screen);
  };
  input.feedBack();
  frame();
  EXPECT_EQ(take(), (Lines{"question", "panel"})) << "removed ones are not offered it";
  input.removeBackHandler(panel);
}

TEST_F(InputTest, ABackHandlerAndTheInputMayEndInEitherOrder) {
  {
    BackRecorder gone(journal, "gone", 100);
    // Not removed by hand: the end of the scope has to take the handler off the list, or the press
    // below would call a dead object.
    input.addBackHandler(gone);
  }
  input.feedBack();
  frame();
  EXPECT_TRUE(take().empty()) << "a dead handler left by itself";

  // A separate input that no runtime knows, so it can end before its handler does.
  auto early = std::make_unique<Input>();
  BackRecorder outliving(journal, "outliving", 100);
  early->addBackHandler(outliving);
  early.reset();  // the handler's own end must not touch it
}

TEST_F(InputTest, AConsumedPointerIsTakenFromItsCaptorAndReachesNobodyUntilItIsLifted) {
  Recorder ui(journal, "ui", 100);
  Recorder world(journal, "world", 0);
  input.addPointerHandler(ui);
  input.addPointerHandler(world);
  input.feedPointer({1, PointerPhase::Down, {10, 10}});
  input.feedPointer({2, PointerPhase::Down, {20, 20}});
  frame();
  take();
  // The captor is told at once, without a frame, and the pointer leaves the list of those down
  // although the finger is still on the screen.
  input.consumePointer(1);
  EXPECT_EQ(take(), (Lines{"ui:cancel:1"}));
  ASSERT_EQ(input.pointersDown().size(), 1u);
  EXPECT_EQ(input.pointersDown()[0].id, 2);

  input.feedPointer({1, PointerPhase::Move, {50, 50}});
  // A down from a finger that was never lifted is no new touch, so it is swallowed too. Only the
  // release after it ends the consumed state.
  input.feedPointer({1, PointerPhase::Down, {50, 50}});
  input.feedPointer({1, PointerPhase::Up, {50, 50}});
  input.feedPointer({2, PointerPhase::Up, {20, 20}});
  frame();
  EXPECT_EQ(take(), (Lines{"ui:up:2"})) << "neither its moves nor its release are delivered";

  // Comes after the release in the frame before, so it is offered like a first touch.
  input.feedPointer({1, PointerPhase::Down, {10, 10}});
  frame();
  EXPECT_EQ(take(), (Lines{"ui:down:1"})) << "lifted, the finger taps as usual again";
  input.removePointerHandler(ui);
  input.removePointerHandler(world);
}

}  // namespace
}  // namespace hy
