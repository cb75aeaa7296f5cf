// Draws animals walking their loops in the towing level's yard, a frame every half second, to
// /tmp/animal-loops: one cow walks a there-and-back past a parked tractor it waits for, one walks
// a square, and close-ups of its steps. Disabled: run it by hand with
// --gtest_also_run_disabled_tests, then look.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/levels/level_file.h"
#include "content/levels/level_yard.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"

namespace content::levels {
namespace {

TEST(AnimalLoopPreview, DISABLED_CowsWalkTheTowingYard) {
  const LoadResult r = shippedMode(0);
  ASSERT_TRUE(r.mode) << r.error;
  LevelDef level = r.mode->levels[4];
  // The cow by the pond walks down past a parked tractor and back; the cow in the south-west
  // corner walks a square.
  level.animals[0].pose = {6, 0, 180};
  level.animals[0].loop = AnimalLoop{{{6, -6}}, 1.4f, 0.5f};
  level.animals[1].loop = AnimalLoop{{{-8, -17.5f}, {-8, -16}, {-12, -16}}, 1.1f, 1};

  hy::Runtime rt;
  hy::PhysicsSystem physics{rt};
  hy::HeadlessDriver driver{rt};
  buildYardSurround(rt, nullptr);
  const YardObjects yard = buildLevelYard(rt, level, nullptr, "Level");
  buildTractor(rt, 0, {6.3f, -5.2f}, 90);
  hy::GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({-2, -10});
  cam.addComponent<hy::Camera>().orthographicSize = 10;

  const std::filesystem::path dir = "/tmp/animal-loops";
  std::filesystem::create_directories(dir);
  for (int shot = 0; shot < 12; ++shot) {
    driver.advance(0.5);
    char name[32];
    std::snprintf(name, sizeof name, "frame%02d.png", shot);
    EXPECT_TRUE(hy::renderToPng(rt, (dir / name).string(), 1280, 720));
  }
  // Close by, a frame every tenth of a second: the sway of its steps.
  cam.getComponent<hy::Camera>()->orthographicSize = 2.2f;
  for (int shot = 0; shot < 8; ++shot) {
    driver.advance(0.1);
    cam.transform().setPosition(yard.animals[1]->transform().position());
    char name[32];
    std::snprintf(name, sizeof name, "step%02d.png", shot);
    EXPECT_TRUE(hy::renderToPng(rt, (dir / name).string(), 480, 360));
  }
}

}  // namespace
}  // namespace content::levels
