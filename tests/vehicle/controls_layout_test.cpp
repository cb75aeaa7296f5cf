// Where the driving controls stand on each screen shape: in the bottom corners of the safe area
// under the thumbs, clear of a strip kept free at the bottom centre (the banner), sliding out or
// moving up only where the screen is too narrow, and following the screen when it changes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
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
    rt.removeSystem(input);
  }

  Rect rectOf(const char* path) const {
    return *ui.screenRectOf(*onScreen.canvas->findChild(path));
  }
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

TEST_F(ControlsLayoutTest, EachShapeKeepsTheThumbsLowWhereTheStripLeavesRoomAndLiftsThemWhereNot) {
  struct Case {
    const char* shape;
    hy::Screen screen;
    float strip;
    bool wheelUp, buttonsUp, pedalsUp;
  };
  const Case cases[] = {
      // 1440 reference pixels wide: no corner has room beside a tablet banner.
      {"4:3", {1600, 1200}, 728, true, true, true},
      // The wheel and the pedals slide out to fit; the two steer buttons are too wide.
      {"16:10", {1920, 1200}, 728, false, true, false},
      {"16:9", {1920, 1080}, 640, false, false, false},
      {"19.5:9", {2340, 1080, {100, 40, 0, 24}}, 640, false, false, false},
      {"21:9", {2520, 1080, {110, 110, 0, 24}}, 640, false, false, false},
      {"4:3 without a strip", {1600, 1200}, 0, false, false, false},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    screen = c.screen;
    stripWidth = c.strip;
    for (MobileControls form : {MobileControls::SteeringWheel, MobileControls::Buttons}) {
      DrivingControls::setMobileControls(form);
      driver.step();
      const bool wheel = form == MobileControls::SteeringWheel;
      const std::vector<const char*> left =
          wheel ? std::vector<const char*>{"SteeringWheelControls/SteeringWheel"}
                : std::vector<const char*>{"ButtonControls/SteerLeft", "ButtonControls/SteerRight"};
      const bool leftUp = wheel ? c.wheelUp : c.buttonsUp;
      const Rect safe{
          {static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.bottom)},
          {static_cast<float>(screen.width - screen.safe.right),
           static_cast<float>(screen.height - screen.safe.top)}};
      const float low = safe.min.y + px(ControlsLayout::kBottomGap);
      const bool hasStrip = c.strip > 0;
      const Rect strip = bottomStrip(screen, c.strip);
      std::vector<std::pair<std::string, Rect>> shown;
      for (const char* part : left)
        shown.emplace_back(part, rectOf(part));
      for (const char* part : {"BrakePedal", "GasPedal", "HookButton"})
        shown.emplace_back(part, rectOf(part));
      for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [name, r] = shown[i];
        EXPECT_GE(r.min.x, safe.min.x + px(ControlsLayout::kMinSideGap) - 0.5f) << name;
        EXPECT_LE(r.max.x, safe.max.x - px(ControlsLayout::kMinSideGap) + 0.5f) << name;
        EXPECT_GE(r.min.y, low - 0.5f) << name;
        EXPECT_LE(r.max.y, safe.max.y) << name;
        if (hasStrip) {
          const float g = px(ControlsLayout::kClearGap) - 0.5f;
          EXPECT_FALSE(overlaps(r, {strip.min - hy::Vec2{g, g}, strip.max + hy::Vec2{g, g}}))
              << name << " reaches into the strip";
        }
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(overlaps(r, shown[j].second)) << name << " and " << shown[j].first;
      }
      const float up = hasStrip ? strip.max.y + px(ControlsLayout::kClearGap) : low;
      EXPECT_NEAR(shown.front().second.min.y, leftUp ? up : low, 0.5f) << "left thumb";
      EXPECT_NEAR(rectOf("BrakePedal").min.y, c.pedalsUp ? up : low, 0.5f) << "right thumb";
      EXPECT_NEAR(rectOf("GasPedal").min.y, rectOf("BrakePedal").min.y, 0.5f);
      EXPECT_GT(rectOf("GasPedal").min.x, rectOf("BrakePedal").max.x) << "the gas on the outside";
      const Rect hook = rectOf("HookButton");
      const Rect gas = rectOf("GasPedal");
      EXPECT_GT(hook.min.y, gas.max.y) << "the hook above the pedals";
      EXPECT_LT(hook.min.x, gas.center().x);
      EXPECT_GT(hook.max.x, gas.center().x) << "over the gas, under the right thumb";
    }
  }
}

TEST_F(ControlsLayoutTest, TheControlsFollowTheScreenOnTheNextFrameAndATapThereStillDrives) {
  driver.step();
  const float low = rectOf("GasPedal").min.y;
  screen = {1600, 1200};  // the window turned into a tablet's shape
  driver.step();
  const Rect gas = rectOf("GasPedal");
  EXPECT_GT(gas.min.y, bottomStrip(screen, 640).max.y) << "moved up over the strip";
  EXPECT_LE(gas.max.x, 1600.0f);
  EXPECT_NE(gas.min.y, low);

  input.feedPointer({1, hy::PointerPhase::Down, gas.center()});
  driver.step();
  EXPECT_EQ(onScreen.controls->current().throttle, 1);
  input.feedPointer({1, hy::PointerPhase::Up, gas.center()});
  driver.step();
  EXPECT_EQ(onScreen.controls->current().throttle, 0);
}

}  // namespace
}  // namespace vehicle::test
