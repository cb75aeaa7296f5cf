// A headless runtime with a screen, the input service and the UI system, and helpers to tap.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"

namespace hy::test {

/// Every glyph half an em wide, lines 1.25 em apart: easy to reckon with.
class HalfEmMetrics final : public TextMetrics {
 public:
  float width(std::string_view text, float pixelSize, bool) const override {
    return static_cast<float>(text.size()) * pixelSize * 0.5f;
  }
  float lineHeight(float pixelSize) const override { return pixelSize * 1.25f; }
};

/// Records the pointers that reach the world under the UI.
class WorldDrag final : public PointerHandler {
 public:
  int pointerPriority() const override { return 0; }
  bool pointerDown(const PointerEvent&) override {
    ++downs;
    return true;
  }
  void pointerMove(const PointerEvent&) override {}
  void pointerUp(const PointerEvent&) override {}
  int downs = 0;
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    rt.provide<Screen>(&screen);
    rt.provide<TextMetrics>(&metrics);
    rt.addSystem(input);
    rt.provide<Input>(&input);
    input.addPointerHandler(world);
  }
  ~UiTest() override { input.removePointerHandler(world); }

  void setScreen(int w, int h) { screen = {w, h}; }
  void down(int id, Vec2 at) { input.feedPointer({id, PointerPhase::Down, at}); }
  void move(int id, Vec2 at) { input.feedPointer({id, PointerPhase::Move, at}); }
  void up(int id, Vec2 at) { input.feedPointer({id, PointerPhase::Up, at}); }
  /// Down and up in one frame.
  void tap(Vec2 at, int id = kMousePointer) {
    down(id, at);
    up(id, at);
    driver.step();
  }
  Vec2 centreOf(const GameObject& o) const { return ui.screenRectOf(o)->center(); }
  /// Counts the clicks of `b`.
  int& clicks(Button& b) {
    int& n = clickCounts_[&b];
    b.onClick.addListener([&n] { ++n; });
    return n;
  }

  LogCapture log;
  Screen screen{1920, 1080};
  HalfEmMetrics metrics;
  Input input;
  WorldDrag world;
  Runtime rt;
  HeadlessDriver driver{rt};
  UiSystem ui{rt, &input};

 private:
  std::map<const Button*, int> clickCounts_;
};

}  // namespace hy::test
