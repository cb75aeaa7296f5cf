// A game scene played with a game controller fed straight to the input: presses of its buttons
// frame by frame, and where the UI's focus is.
#pragma once

#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "tests/content/scenes/scene_fixture.h"

namespace content::test {

class PadSceneTest : public GameSceneTest {
 protected:
  PadSceneTest() {
    pad.connected = 1;
    pad.canRumble = true;
    input.feedPad(pad);
  }

  /// A press and a release of `button`, a frame each.
  void press(hy::PadButton button) {
    pad.set(button, true);
    input.feedPad(pad);
    driver.step();
    pad.set(button, false);
    input.feedPad(pad);
    driver.step();
  }
  /// The focused button's object name ("" when none).
  std::string focused() const {
    const hy::Button* b = ui.focusedButton();
    return b ? b->gameObject().name() : "";
  }
  /// The names the focus visits pressing `button` `times` times, after where it is now.
  std::vector<std::string> walk(hy::PadButton button, int times) {
    std::vector<std::string> seen;
    for (int i = 0; i < times; ++i) {
      press(button);
      seen.push_back(focused());
    }
    return seen;
  }
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const hy::Button* b : ui.focusTargets())
      out.push_back(b->gameObject().name());
    return out;
  }

  hy::GamepadState pad;
};

}  // namespace content::test
