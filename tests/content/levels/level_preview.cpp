// Renders each shipped level's yard offscreen to PNG files: the whole yard as the opening zoom-out
// shows it, and the start as the play camera sees it. Not a test: run it by hand, then look.
//
//   level_preview [folder]      (default /tmp/levels)
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/levels/level_file.h"
#include "content/levels/level_yard.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"

namespace {

using content::levels::LevelDef;

bool shoot(const LevelDef& level, hy::Vec2 at, float size, const std::string& path) {
  hy::Runtime rt;
  content::levels::buildYardSurround(rt, nullptr);
  content::levels::buildLevelYard(rt, level, nullptr, "Level");
  content::buildTractor(rt, 0, {level.tractor.x, level.tractor.y}, level.tractor.angle);
  hy::GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(at);
  cam.addComponent<hy::Camera>().orthographicSize = size;
  rt.frame(1 / 60.0f);
  return hy::renderToPng(rt, path, 1600, 900);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp/levels";
  std::filesystem::create_directories(dir);
  const content::levels::LoadResult r = content::levels::shippedMode(0);
  if (!r.mode) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    return 1;
  }
  bool ok = true;
  for (int n = 1; n <= content::levels::kLevelsPerMode; ++n) {
    const LevelDef& level = r.mode->levels[static_cast<size_t>(n - 1)];
    const std::string stem = (dir / ("level" + std::to_string(n))).string();
    ok = shoot(level, {0, 0}, 24.5f, stem + ".png") && ok;
    ok = shoot(level, {0, 0}, 40, stem + "_surround.png") && ok;
    ok = shoot(level, {level.tractor.x, level.tractor.y}, 9, stem + "_start.png") && ok;
    const hy::Vec2 target = level.trolleys.empty()
                                ? hy::Vec2{level.spot.pose.x, level.spot.pose.y}
                                : hy::Vec2{level.trolleys[0].pose.x, level.trolleys[0].pose.y};
    ok = shoot(level, target, 9, stem + "_target.png") && ok;
  }
  std::printf("wrote %s\n", dir.string().c_str());
  return ok ? 0 : 1;
}
