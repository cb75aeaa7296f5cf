// The script runner on a small yard of buttons: clicks by name and by label through the input,
// the errors that help a script writer, keys, waits at time scale 0, and time-outs.
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"

namespace {

using hy::Anchor;
using hy::Color;

/// Activates the object `target` names once `after` seconds of real time have passed.
class RealtimeActivator final : public hy::Component {
 public:
  std::string target;
  double after = 0.5;

 protected:
  // Compares unscaled time, so the object appears even while the time scale is 0, which the
  // waiting tests rely on. A target that does not exist is passed over.
  void update() override {
    if (runtime().time().unscaledTime() < after) return;
    if (hy::GameObject* o = runtime().findObject(target, true)) o->setActive(true);
  }
};

/// Notes that its scene started.
class StartMark final : public hy::Component {
 public:
  // Static because the scene load creates the component and the test holds no pointer to it. It
  // outlives each test, so the fixture resets it.
  static inline bool started = false;

 protected:
  void start() override { started = true; }
};

struct Counts {
  static inline int ok = 0;
};

/// "Yard": buttons of every kind a script meets; "Field": where OkScene leads.
hy::BuildList fixtureScenes() {
  hy::BuildList list;
  list.add("Yard", [](hy::Runtime& rt) {
    hy::GameObject& canvas = hy::ui::makeCanvas(rt, "Canvas").gameObject();
    const Color c = Color::hex(0x43A047);
    auto button = [&](const char* name, const char* label, Anchor a, hy::Vec2 at) -> hy::Button& {
      return hy::ui::makeButton(rt, canvas, name, label, a, at, {240, 120}, c);
    };
    // The line break in the label is deliberate: a script types "ok go" and the error lists print
    // "OK Go", so a break has to count as a space.
    button("OkButton", "OK\nGo", Anchor::Left, {200, 0}).onClick.addListener([] { ++Counts::ok; });
    button("OkScene", "To the field", Anchor::Left, {600, 300}).onClick.addListener([&rt] {
      rt.loadScene("Field");
    });
    button("QuitButton", "Quit", Anchor::Left, {600, -300}).onClick.addListener([&rt] {
      rt.quit();
    });
    // The cover is made after this button and so lies over it. It spans -90 to 210 across the
    // middle, which hides the button's centre at 0 but leaves a strip at its left edge free. The
    // button therefore still counts as visible and the click fails for being covered.
    button("Under", "Hidden", Anchor::Center, {0, 0});
    hy::ui::makePanel(rt, canvas, "Cover", Anchor::Center, {60, 0}, {300, 300}, c);
    // These two labels differ only in case, so a search that ignores case finds both and has to
    // report the ambiguity.
    button("SameA", "Same", Anchor::Right, {-200, 300});
    button("SameB", "SAME", Anchor::Right, {-200, -300});
    button("Locked", "Locked", Anchor::Right, {-200, 0}).setInteractable(false);
    // The offset places the left edge, so this button runs from -400 to -160, wholly left of the
    // screen, though its object is active.
    button("Offscreen", "Away", Anchor::Left, {-400, 0});
    button("Asleep", "Asleep", Anchor::Top, {0, -100}).gameObject().setActive(false);
    hy::GameObject& later = rt.createObject("Later");
    later.setActive(false);
    rt.createObject("Clock").addComponent<RealtimeActivator>().target = "Later";
  });
  list.add("Field", [](hy::Runtime& rt) { rt.createObject("Field").addComponent<StartMark>(); });
  return list;
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    // The counters are static and would otherwise carry over from the test before.
    Counts::ok = 0;
    StartMark::started = false;
    rt.provide<hy::Screen>(&screen);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    // Loads the yard without running a frame, so the frame counts and times in the tests start
    // from zero.
    rt.loadSceneNow(0);
  }

  /// Runs `text`; the error's "LINE: command: why", or "" when it ran through.
  std::string run(const std::string& text, app::ScriptRunner::Setup setup = {}) {
    const app::ScriptParse parsed = app::parseScript(text);
    // The reason is read only when the check fails, which is exactly when there is an error to
    // read it from.
    EXPECT_FALSE(parsed.error) << parsed.error->why;
    setup.out = &out;
    // Each call makes a new runner on the same runtime and driver. Time, held keys, the scene and
    // the collected output therefore carry on from one call to the next within a test.
    app::ScriptRunner runner(rt, driver, std::move(setup));
    const auto error = runner.run(parsed.commands);
    // With an empty file name the text starts with the separator that would follow the name, and
    // this drops it.
    return error ? app::formatScriptError("", *error).substr(1) : "";
  }

  // The order of these members matters: the runtime holds pointers to the screen and the input,
  // and the UI system and the driver refer to the runtime. Destruction runs backwards, so each
  // goes before what it uses.
  hy::Screen screen{1280, 720};
  hy::Input input;
  hy::Runtime rt{fixtureScenes()};
  hy::UiSystem ui{rt, &input};
  hy::HeadlessDriver driver{rt};
  std::ostringstream out;
};

TEST_F(ScriptRunnerTest, ClicksByNameOrByLabelInAnyCaseWithAPressAndAReleaseAFrameApart) {
  EXPECT_EQ(run("click OkButton"), "");
  EXPECT_EQ(Counts::ok, 1);
  // One frame for the press and one for the release.
  EXPECT_EQ(driver.framesRun(), 2);
  EXPECT_EQ(run("click ok go"), "");  // the label "OK\nGo"
  EXPECT_EQ(Counts::ok, 2);
  EXPECT_EQ(input.pointersDown().size(), 0u);
  // The button's left edge is at 200 and half its width is 120, so its centre is at 320 on the
  // 1920-wide reference canvas, or 213 on a screen 1280 wide. Two frames at 60 a second print as
  // 0.03 s, four as 0.07 s.
  EXPECT_EQ(out.str(),
            "0.03s  click OkButton: clicked OkButton at (213, 360)\n"
            "0.07s  click ok go: clicked OkButton at (213, 360)\n");
}

TEST_F(ScriptRunnerTest, ClickErrorsNameWhatTheScriptWriterCanSee) {
  struct Case {
    const char* script;
    const char* error;
  };
  // The list in the first row leaves out the off-screen and the inactive button. Asking for either
  // by its object name earns the hint that it exists, while the label "Away" does not.
  const Case cases[] = {
      {"click Nothing",
       "1: click Nothing: no visible button is named or labelled 'Nothing'; the visible buttons "
       "are: OkButton \"OK Go\", OkScene \"To the field\", QuitButton \"Quit\", Under \"Hidden\", "
       "SameA \"Same\", SameB \"SAME\", Locked \"Locked\""},
      {"wait 0.1\nclick same",
       "2: click same: 2 visible buttons are labelled 'same': "
       "Canvas/SameA, Canvas/SameB"},
      {"click Under", "1: click Under: Under is covered at its centre by 'Cover'"},
      {"click Locked", "1: click Locked: Locked is not interactable"},
      {"click Away", "1: click Away: no visible button is named or labelled 'Away'"},
      {"click Offscreen", "('Offscreen' exists but is not shown)"},
      {"click Asleep", "('Asleep' exists but is not shown)"},
  };
  // All rows run on the same yard, which works because a refused click changes nothing. The count
  // after the loop confirms that.
  for (const Case& c : cases) {
    const std::string error = run(c.script);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.script << "\n  got: " << error;
  }
  EXPECT_EQ(Counts::ok, 0);
}

TEST_F(ScriptRunnerTest, KeysGoThroughTheInputAndEscapeOrBackPressTheBackKey) {
  // Key names ignore case: "up" here and "Up" below are the same key. The state is read straight
  // after the run, so the command must not run further frames that would end the press.
  EXPECT_EQ(run("key up down"), "");
  EXPECT_TRUE(input.keyHeld(hy::Key::Up));
  EXPECT_TRUE(input.keyPressed(hy::Key::Up));
  EXPECT_FALSE(input.backPressed());
  EXPECT_EQ(run("key Up up\nkey Back down"), "");
  EXPECT_FALSE(input.keyHeld(hy::Key::Up));
  EXPECT_TRUE(input.backPressed());
  EXPECT_EQ(run("key Escape down"), "");
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(input.keyHeld(hy::Key::Escape));
  EXPECT_EQ(run("key Escape up"), "");
  // The back press belongs to the key going down and is over once the release has been handled.
  EXPECT_FALSE(input.backPressed());
  EXPECT_FALSE(input.keyHeld(hy::Key::Escape));
}

TEST_F(ScriptRunnerTest, WaitRunsRealTimeWhileTheGameIsFrozen) {
  rt.time().setTimeScale(0);
  EXPECT_EQ(run("wait 1.5\nwait 0"), "");
  // 1.5 s at 60 frames a second is 90 frames, and "wait 0" adds none.
  EXPECT_EQ(driver.framesRun(), 90);
  EXPECT_NEAR(rt.time().unscaledTime(), 1.5, 1e-4);
  EXPECT_EQ(rt.time().time(), 0);
  EXPECT_EQ(out.str(), "1.50s  wait 1.5: waited 1.50 s\n1.50s  wait 0: waited 0.00 s\n");
}

TEST_F(ScriptRunnerTest, UntilActiveAndUntilSceneWaitForTheirThingOrTimeOut) {
  // "Later" is activated after 0.5 s of real time, even at time scale 0.
  rt.time().setTimeScale(0);
  // These calls share one clock: the first two time out after 0.2 and 0.1 s, so the third starts
  // at about 0.3 s and ends when the object appears at 0.5 s, well before its own limit.
  EXPECT_EQ(run("until-active Later 0.2"),
            "1: until-active Later 0.2: not active after 0.20 s (it exists but is not active in "
            "the hierarchy)");
  EXPECT_EQ(
      run("until-active Nobody 0.1"),
      "1: until-active Nobody 0.1: not active after 0.10 s (there is no object of that name)");
  EXPECT_EQ(run("until-active Later 1"), "");
  EXPECT_NEAR(rt.time().unscaledTime(), 0.5, 0.02);
  EXPECT_EQ(run("until-scene Field 0.5"),
            "1: until-scene Field 0.5: not started after 0.50 s (the active scene is 'Yard')");
  // A limit of 0 checks once and fails at once. A name that no scene has gets an extra hint, since
  // waiting longer could not help.
  EXPECT_EQ(run("until-scene Yonder 0"),
            "1: until-scene Yonder 0: not started after 0.00 s (the active scene is 'Yard'; there "
            "is no scene 'Yonder')");
  // The last command passes with no time to wait because the scene has already started.
  EXPECT_EQ(run("click OkScene\nuntil-scene Field 1\nuntil-scene Field 0"), "");
  EXPECT_TRUE(StartMark::started);  // "reached" means loaded and started
}

TEST_F(ScriptRunnerTest, AutopilotRunsTheCallbackAndFailsWithItsReasonOrWithoutOne) {
  EXPECT_EQ(run("autopilot"), "1: autopilot: no autopilot in this build");
  int calls = 0;
  auto pilot = [&](const char* reason) {
    app::ScriptRunner::Setup setup;
    // The reason is copied because this callback runs after the helper has returned and its
    // parameter is gone. The counter can be held by reference, as it belongs to the test. An empty
    // reason means success.
    setup.autopilot = [&, reason](hy::Runtime&, hy::HeadlessDriver& d) {
      ++calls;
      d.advance(2);
      return std::string(reason);
    };
    return setup;
  };
  EXPECT_EQ(run("autopilot", pilot("")), "");
  EXPECT_EQ(run("wait 0\nautopilot", pilot("the tractor is stuck")),
            "2: autopilot: the tractor is stuck");
  EXPECT_EQ(calls, 2);
  EXPECT_NE(out.str().find("autopilot: done after 2.00 s"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndQuitsCleanly) {
  EXPECT_EQ(run("wait 0.1\nquit\nwait 5"), "");
  EXPECT_TRUE(rt.hasQuit());
  // The time stands at 0.1 s, so the "wait 5" after the quit never ran.
  EXPECT_NEAR(rt.time().unscaledTime(), 0.1, 1e-4);
}

TEST_F(ScriptRunnerTest, TheGameQuittingEndsTheScriptWithoutAFailure) {
  EXPECT_EQ(run("click QuitButton\nwait 5\nclick OkButton"), "");
  EXPECT_TRUE(rt.hasQuit());
  EXPECT_EQ(Counts::ok, 0);
  // The click takes two frames, about 0.03 s. Anything near 5 s would mean the wait went on after
  // the game had quit.
  EXPECT_LT(rt.time().unscaledTime(), 0.1);
  EXPECT_NE(out.str().find("the game quit; line 2 on is not run"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, ASignalStopsTheRunAsAFailure) {
  int asked = 0;
  app::ScriptRunner::Setup setup;
  // Asked once before each frame: the first 30 answers are no and the 31st stops the run, so 30 of
  // the 600 frames in "wait 10" have run.
  setup.stopRequested = [&] { return ++asked > 30; };
  EXPECT_EQ(run("wait 10", setup), "1: wait 10: interrupted by a signal");
  EXPECT_EQ(driver.framesRun(), 30);
}

TEST_F(ScriptRunnerTest, ScreenshotWritesTheNextFrameMakingItsFolders) {
  EXPECT_EQ(run("screenshot x.png"), "1: screenshot x.png: this run has nothing to draw with");
  hy::OffscreenRenderer canvas(320, 180);
  ASSERT_TRUE(canvas.ok());
  hy::RenderSystem render(canvas);
  rt.addSystem(render);
  // The runtime needs the renderer twice: added as a system it takes part in the frames, and
  // provided as a service it can be looked up by the screenshot command.
  rt.provide<hy::RenderSystem>(&render);
  driver.step(3);
  EXPECT_EQ(render.framesDrawn(), 0);  // frames nobody captures are not drawn
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "script_runner_shot";
  // Clears what an earlier run left, so the command has to make both folders itself.
  std::filesystem::remove_all(dir);
  const std::string file = (dir / "a" / "b.png").string();
  EXPECT_EQ(run("screenshot " + file), "");
  EXPECT_EQ(render.framesDrawn(), 1);
  std::ifstream png(file, std::ios::binary);
  char head[4] = {};
  png.read(head, 4);
  // A PNG file starts with one non-text byte and then these three letters. If the file is missing,
  // the buffer stays zero and the comparison fails.
  EXPECT_EQ(std::string(head + 1, 3), "PNG");
  // The renderer is local to this test and dies before the fixture's runtime, so the runtime must
  // let go of it first.
  rt.removeSystem(render);
  rt.provide<hy::RenderSystem>(nullptr);
}

}  // namespace
