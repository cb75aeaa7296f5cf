// The DriveTest yard loads headless, drives, and hooks its trolley from the keyboard.
#include <gtest/gtest.h>

#include "content/tractors/drive_test.h"
#include "engine/core/build_list.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"
#include "tests/vehicle/vehicle_fixture.h"
#include "vehicle/Trailer.h"

namespace vehicle::test {
namespace {

// Boots a runtime with one scene in its build list, loads it as index 0 and feeds key events by
// hand. The same tractor and trolley carry through the whole test, so the stages depend on their
// order: a tidy load, tags and engine loops, a short drive, then hooking. The trolley is moved to
// the hitch by code, which leaves only the hook button and its key to be exercised there.
TEST(DriveTestScene, LoadsDrivesAndHooksTheTrolley) {
  hy::LogCapture log;
  hy::BuildList list;
  list.add("DriveTest", content::buildDriveTest);
  hy::Runtime rt(std::move(list));
  hy::Input input;
  rt.addSystem(input);
  rt.provide<hy::Input>(&input);
  hy::Screen screen;
  rt.provide<hy::Screen>(&screen);
  hy::PhysicsSystem physics(rt);
  hy::UiSystem ui(rt, &input);
  hy::HeadlessDriver driver(rt);
  ASSERT_TRUE(rt.loadSceneNow(0));
  driver.step(1);
  EXPECT_TRUE(log.texts(hy::LogLevel::Warning).empty());
  EXPECT_EQ(hy::ui::duplicateNames(rt), std::vector<std::string>{});
  EXPECT_EQ(hy::ui::smallButtons(rt), std::vector<std::string>{});

  auto* v = rt.findFirst<VehicleController>();
  auto* trailer = rt.findFirst<Trailer>();
  ASSERT_TRUE(v && trailer);
  EXPECT_EQ(v->gameObject().tag(), "MyTractor");
  EXPECT_EQ(v->gameObject().findChild("FrontLeftProbe")->tag(), "TractorProbe");
  EXPECT_EQ(trailer->gameObject().findChild("RearRightProbe")->tag(), "Trolly");
  EXPECT_EQ(rt.findObject("Cow")->tag(), "Animal");
  ASSERT_TRUE(v->idleSource()->clip && v->loadSource()->clip);  // the bank's engine loops
  EXPECT_TRUE(v->idleSource()->isPlaying());

  input.feedKey(hy::Key::Up, true);
  driver.advance(1);
  input.feedKey(hy::Key::Up, false);
  EXPECT_GT(v->speed(), 2);
  driver.advance(3);

  // Back the trolley's ring up to the hitch and hook it.
  hy::GameObject& t = trailer->gameObject();
  t.transform().setPositionAndRotation({}, v->transform().rotation());
  // Moves the trolley by the gap between hitch and ring, so the ring ends 0.3 m off on each axis,
  // about 0.42 m away. The rotation must be set first, because the ring's world position depends
  // on it.
  t.transform().setPosition(t.transform().position() + v->hitchWorld() -
                            t.transform().transformPoint(trailer->hitchPoint) +
                            hy::Vec2{0.3f, 0.3f});
  driver.step(2);
  EXPECT_TRUE(rt.findObject("HookButton")->activeSelf());
  input.feedKey(hy::Key::H, true);
  driver.step(2);
  EXPECT_TRUE(trailer->isAttached());
  EXPECT_FALSE(rt.findObject("HookButton", true)->activeSelf());
  // The input is declared after the runtime and so dies before it; it has to be unregistered
  // first.
  rt.removeSystem(input);
}

}  // namespace
}  // namespace vehicle::test
