// Where the driving controls stand on each screen shape and for either hand: in the bottom
// corners of the safe area under the thumbs, clear of a strip kept free at the bottom centre (the
// banner), shrinking to fit beside it where a corner is narrow (a tablet), sliding out or moving
// up only where even that cannot keep them clear, and following the screen and the hand when
// they change; at a big UI size, standing above the strip and below the top row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_scale.h"
#include "engine/ui/ui_system.h"
#include "vehicle/ControlsLayout.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/OnScreenControls.h"

namespace vehicle::test {
namespace {

using hy::Rect;

/// A strip of `width` x 112 reference pixels, centred on the safe area 8 above its bottom edge,
/// in screen pixels: the shape a banner takes.
Rect bottomStrip(const hy::Screen& s, float width) {
  const float k = static_cast<float>(s.height) / 1080;
  const float centre =
      (static_cast<float>(s.safe.left) + static_cast<float>(s.width - s.safe.right)) / 2;
  const float y = static_cast<float>(s.safe.bottom) + 8 * k;
  return {{centre - width * k / 2, y}, {centre + width * k / 2, y + 112 * k}};
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class ControlsLayoutTest : public ::testing::Test {
 protected:
  ControlsLayoutTest() {
    DrivingControls::setMobileControls(MobileControls::SteeringWheel);
    DrivingControls::setLeftHanded(false);
    rt.provide<hy::Screen>(&screen);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    onScreen.layout->keepClear = [this](const hy::Screen& s) -> std::optional<Rect> {
      if (stripWidth <= 0) return std::nullopt;
      return bottomStrip(s, stripWidth);
    };
    onScreen.hookButton->gameObject().setActive(true);
  }
  ~ControlsLayoutTest() override {
    DrivingControls::setMobileControls(MobileControls::SteeringWheel);
    DrivingControls::setLeftHanded(false);
    rt.removeSystem(input);
  }

  hy::GameObject& control(const char* path) const { return *onScreen.canvas->findChild(path); }
  Rect rectOf(const char* path) const { return *ui.screenRectOf(control(path)); }
  /// Reference pixels to screen pixels on the current screen.
  float px(float reference) const { return reference * static_cast<float>(screen.height) / 1080; }

  hy::Screen screen{1920, 1080};
  float stripWidth = 640;
  hy::Runtime rt;
  hy::Input input;
  hy::UiSystem ui{rt, &input};
  hy::HeadlessDriver driver{rt};
  OnScreenControls onScreen = buildOnScreenControls(rt);
};

/// How a corner's cluster stands: as built, shrunk to fit beside the strip, or at the least
/// size a thumb hits and moved up over the strip.
enum class Fit { Full, Shrunk, Lifted };

TEST_F(ControlsLayoutTest, EachShapeKeepsTheThumbsLowShrinkingThemBesideTheStripWhereItMust) {
  struct Case {
    const char* shape;
    hy::Screen screen;
    float strip;
    Fit wheel, buttons, pedals;
  };
  const Case cases[] = {
      // 1440 reference pixels wide: no corner holds a cluster as built beside a tablet banner.
      {"4:3", {1600, 1200}, 728, Fit::Shrunk, Fit::Shrunk, Fit::Shrunk},
      // The wheel and the pedals slide out to fit; the two steer buttons shrink a little.
      {"16:10", {1920, 1200}, 728, Fit::Full, Fit::Shrunk, Fit::Full},
      {"16:9", {1920, 1080}, 640, Fit::Full, Fit::Full, Fit::Full},
      {"19.5:9", {2340, 1080, {100, 40, 0, 24}}, 640, Fit::Full, Fit::Full, Fit::Full},
      {"21:9", {2520, 1080, {110, 110, 0, 24}}, 640, Fit::Full, Fit::Full, Fit::Full},
      {"4:3 without a strip", {1600, 1200}, 0, Fit::Full, Fit::Full, Fit::Full},
      {"a square with a strip almost across it",
       {1080, 1080},
       900,
       Fit::Lifted,
       Fit::Lifted,
       Fit::Lifted},
  };
  using Parts = std::vector<const char*>;
  const Parts wheelParts{"SteeringWheelControls/SteeringWheel"};
  const Parts buttonParts{"ButtonControls/SteerLeft", "ButtonControls/SteerRight"};
  const Parts pedalParts{"BrakePedal", "GasPedal"};
  // The sizes as built: what a 16:9 screen shows.
  driver.step();
  std::map<std::string, hy::Vec2> built;
  for (const char* part : {"SteeringWheelControls/SteeringWheel", "ButtonControls/SteerLeft",
                           "ButtonControls/SteerRight", "BrakePedal", "GasPedal", "HookButton"})
    built[part] = rectOf(part).size();

  for (const Case& c : cases) {
    for (const bool leftHanded : {false, true}) {
      for (const MobileControls form : {MobileControls::SteeringWheel, MobileControls::Buttons}) {
        const bool wheel = form == MobileControls::SteeringWheel;
        SCOPED_TRACE(std::string(c.shape) + (wheel ? ", the wheel" : ", buttons") +
                     (leftHanded ? ", left-handed" : ""));
        screen = c.screen;
        stripWidth = c.strip;
        DrivingControls::setMobileControls(form);
        DrivingControls::setLeftHanded(leftHanded);
        driver.step();
        const Rect safe{
            {static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.bottom)},
            {static_cast<float>(screen.width - screen.safe.right),
             static_cast<float>(screen.height - screen.safe.top)}};
        const float low = safe.min.y + px(ControlsLayout::kBottomGap);
        const bool hasStrip = c.strip > 0;
        const float g = px(ControlsLayout::kClearGap);
        const Rect strip = bottomStrip(screen, c.strip);
        const Rect guarded{strip.min - hy::Vec2{g, g}, strip.max + hy::Vec2{g, g}};
        const float screenScale = static_cast<float>(screen.height) / 1080;

        std::vector<std::pair<std::string, Rect>> shown;
        for (const char* part : wheel ? wheelParts : buttonParts)
          shown.emplace_back(part, rectOf(part));
        for (const char* part : {"BrakePedal", "GasPedal", "HookButton"})
          shown.emplace_back(part, rectOf(part));
        for (size_t i = 0; i < shown.size(); ++i) {
          const auto& [name, r] = shown[i];
          EXPECT_GE(r.min.x, safe.min.x + px(ControlsLayout::kMinSideGap) - 0.5f) << name;
          EXPECT_LE(r.max.x, safe.max.x - px(ControlsLayout::kMinSideGap) + 0.5f) << name;
          EXPECT_GE(r.min.y, low - 0.5f) << name;
          EXPECT_LE(r.max.y, safe.max.y) << name;
          EXPECT_GE(std::min(r.size().x, r.size().y), px(ControlsLayout::kMinControl) - 0.5f)
              << name << " too small for a thumb";
          if (hasStrip) {
            const Rect inner{guarded.min + hy::Vec2{0.5f, 0.5f},
                             guarded.max - hy::Vec2{0.5f, 0.5f}};
            EXPECT_FALSE(overlaps(r, inner)) << name << " reaches into the strip";
          }
          for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(overlaps(r, shown[j].second)) << name << " and " << shown[j].first;
        }

        // Each cluster: on its thumb's side, and as big as its corner allows.
        const auto checkCluster = [&](const Parts& parts, Fit fit, bool onLeft, const char* what) {
          SCOPED_TRACE(what);
          Rect box = rectOf(parts[0]);
          float factor = 0;
          float smallest = INFINITY;
          for (const char* part : parts) {
            const Rect r = rectOf(part);
            box = {{std::min(box.min.x, r.min.x), std::min(box.min.y, r.min.y)},
                   {std::max(box.max.x, r.max.x), std::max(box.max.y, r.max.y)}};
            const hy::Vec2 size = r.size() / screenScale;
            const hy::Vec2 k{size.x / built[part].x, size.y / built[part].y};
            EXPECT_NEAR(k.x, k.y, 1e-3f) << part << " keeps its shape";
            factor = k.x;
            smallest = std::min(smallest, std::min(r.size().x, r.size().y));
          }
          EXPECT_EQ(box.center().x < safe.center().x, onLeft) << "on the thumb's side";
          const float up = hasStrip ? guarded.max.y : low;
          EXPECT_NEAR(box.min.y, fit == Fit::Lifted ? up : low, 0.5f) << "low, or over the strip";
          if (fit == Fit::Full) {
            EXPECT_NEAR(factor, 1, 1e-3f) << "as built";
          }
          if (fit == Fit::Shrunk) {
            EXPECT_LT(factor, 1) << "shrunk";
            // Filling the corner from the least side gap to the strip.
            const float outerGap = onLeft ? box.min.x - safe.min.x : safe.max.x - box.max.x;
            const float innerGap = onLeft ? guarded.min.x - box.max.x : box.min.x - guarded.max.x;
            EXPECT_NEAR(outerGap, px(ControlsLayout::kMinSideGap), 0.5f);
            EXPECT_NEAR(innerGap, 0, 0.5f);
          }
          if (fit == Fit::Lifted) {
            EXPECT_NEAR(smallest, px(ControlsLayout::kMinControl), 0.5f) << "at the least size";
          }
        };
        checkCluster(wheel ? wheelParts : buttonParts, wheel ? c.wheel : c.buttons, !leftHanded,
                     "the steering");
        checkCluster(pedalParts, c.pedals, leftHanded, "the pedals");

        const Rect gas = rectOf("GasPedal");
        const Rect brake = rectOf("BrakePedal");
        EXPECT_NEAR(gas.min.y, brake.min.y, 0.5f);
        if (leftHanded) {
          EXPECT_LT(gas.max.x, brake.min.x) << "the gas on the outside";
        } else {
          EXPECT_GT(gas.min.x, brake.max.x) << "the gas on the outside";
        }
        const Rect hook = rectOf("HookButton");
        EXPECT_GT(hook.min.y, gas.max.y) << "the hook above the pedals";
        EXPECT_LT(hook.min.x, gas.center().x);
        EXPECT_GT(hook.max.x, gas.center().x) << "over the gas, under its thumb";
      }
    }
  }
}

TEST_F(ControlsLayoutTest, TheControlsFollowTheScreenAndTheHandOnTheNextFrameAndATapStillDrives) {
  driver.step();
  const Rect wide = rectOf("GasPedal");
  const auto tapDrives = [&](const Rect& pedal) {
    input.feedPointer({1, hy::PointerPhase::Down, pedal.center()});
    driver.step();
    EXPECT_EQ(onScreen.controls->current().throttle, 1);
    input.feedPointer({1, hy::PointerPhase::Up, pedal.center()});
    driver.step();
    EXPECT_EQ(onScreen.controls->current().throttle, 0);
  };

  screen = {1600, 1200};  // the window turned into a tablet's shape
  stripWidth = 728;
  driver.step();
  const Rect gas = rectOf("GasPedal");
  EXPECT_LT(gas.size().y / px(1), wide.size().y) << "shrunk beside the strip";
  EXPECT_NEAR(gas.min.y, px(ControlsLayout::kBottomGap), 0.5f) << "and still low";
  EXPECT_GT(gas.min.x, 800.0f);
  tapDrives(gas);

  DrivingControls::setLeftHanded(true);
  driver.step();
  const Rect leftGas = rectOf("GasPedal");
  EXPECT_LT(leftGas.max.x, 800.0f) << "under the left thumb";
  EXPECT_GT(rectOf("SteeringWheelControls/SteeringWheel").min.x, 800.0f);
  tapDrives(leftGas);
}

/// At 150 % on a phone under a top row reaching a third of the way down: for either hand and
/// control form, the pedals stand above the strip at their full grown size rather than shrink
/// beside it, nothing reaches the top row or the strip or another control, and the hook, with no
/// room above the pedals, stands beside them.
class ControlsAtABigUiSize : public ControlsLayoutTest {
 protected:
  ControlsAtABigUiSize() {
    onScreen.layout->topRow = [this](const hy::Screen& s) {
      const float h = static_cast<float>(s.height);
      return std::vector<Rect>{{{0, h - topRowHeight}, {static_cast<float>(s.width), h}}};
    };
  }
  ~ControlsAtABigUiSize() override { hy::UiScale::reset(); }

  float topRowHeight = 336;
};

TEST_F(ControlsAtABigUiSize, ThePedalsStandAboveTheStripBelowTheTopRowAndTheHookBesideThem) {
  driver.step();
  const float gas100 = rectOf("GasPedal").size().y;
  const float wheel100 = rectOf("SteeringWheelControls/SteeringWheel").size().y;
  hy::UiScale::set(1.5f);
  const Rect top{{0, static_cast<float>(screen.height) - topRowHeight},
                 {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
  const Rect strip = bottomStrip(screen, stripWidth);
  for (const bool left : {false, true}) {
    for (const MobileControls form : {MobileControls::SteeringWheel, MobileControls::Buttons}) {
      SCOPED_TRACE(std::string(left ? "left-handed" : "right-handed") +
                   (form == MobileControls::Buttons ? ", buttons" : ", wheel"));
      DrivingControls::setLeftHanded(left);
      DrivingControls::setMobileControls(form);
      driver.step();
      std::map<std::string, Rect> shown;
      const char* steering[] = {"SteeringWheelControls/SteeringWheel"};
      const char* buttons[] = {"ButtonControls/SteerLeft", "ButtonControls/SteerRight"};
      for (const char* p : {"GasPedal", "BrakePedal", "HookButton"})
        shown[p] = rectOf(p);
      if (form == MobileControls::Buttons) {
        for (const char* p : buttons)
          shown[p] = rectOf(p);
      } else {
        for (const char* p : steering)
          shown[p] = rectOf(p);
      }
      EXPECT_NEAR(shown["GasPedal"].size().y, gas100 * 1.5f, 1) << "grown in full";
      EXPECT_GE(shown["GasPedal"].min.y, strip.max.y) << "above the strip";
      if (form == MobileControls::SteeringWheel) {
        EXPECT_GT(shown["SteeringWheelControls/SteeringWheel"].size().y, wheel100 * 1.3f);
      }
      const Rect& hook = shown["HookButton"];
      EXPECT_LT(hook.max.y, shown["GasPedal"].max.y) << "beside the pedals, not above them";
      for (auto a = shown.begin(); a != shown.end(); ++a) {
        EXPECT_FALSE(overlaps(a->second, top)) << a->first << " reaches the top row";
        EXPECT_FALSE(overlaps(a->second, strip)) << a->first << " is on the strip";
        for (auto b = std::next(a); b != shown.end(); ++b)
          EXPECT_FALSE(overlaps(a->second, b->second)) << a->first << " and " << b->first;
      }
    }
  }
}

}  // namespace
}  // namespace vehicle::test
