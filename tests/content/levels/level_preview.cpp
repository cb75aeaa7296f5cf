// Renders each shipped level's yard offscreen to PNG files: the whole yard as the opening zoom-out
// shows it, and the start as the play camera sees it. Not a test: run it by hand, then look.
//
//   level_preview [folder]      (default /tmp/levels; files mode<m>-level<n>*.png)
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/levels/embedded_levels.h"
#include "content/levels/level_file.h"
#include "content/levels/level_yard.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"

namespace {

using content::levels::LevelDef;

using content::levels::YardLook;

bool shoot(const LevelDef& level, YardLook look, hy::Vec2 at, float size, const std::string& path) {
  hy::Runtime rt;
  content::levels::buildYardSurround(rt, nullptr, look);
  content::levels::buildLevelYard(rt, level, nullptr, "Level");
  content::buildTractor(rt, 0, {level.tractor.x, level.tractor.y}, level.tractor.angle);
  hy::GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(at);
  cam.addComponent<hy::Camera>().orthographicSize = size;
  rt.frame(1 / 60.0f);
  return hy::renderToPng(rt, path, 1600, 900);
}

/// The yard whole, with its surround, at the start and at the first target.
bool shootLevel(const LevelDef& level, YardLook look, const std::string& stem) {
  bool ok = shoot(level, look, {0, 0}, 24.5f, stem + ".png");
  ok = shoot(level, look, {0, 0}, 40, stem + "_surround.png") && ok;
  ok = shoot(level, look, {level.tractor.x, level.tractor.y}, 9, stem + "_start.png") && ok;
  const hy::Vec2 target = level.trolleys.empty()
                              ? hy::Vec2{level.spot.pose.x, level.spot.pose.y}
                              : hy::Vec2{level.trolleys[0].pose.x, level.trolleys[0].pose.y};
  return shoot(level, look, target, 9, stem + "_target.png") && ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp/levels";
  std::filesystem::create_directories(dir);
  bool ok = true;
  for (int m = 0; m < content::levels::kModeCount; ++m) {
    if (content::levels::embeddedModeFile(m).empty()) continue;  // a mode not made yet
    const content::levels::LoadResult r = content::levels::shippedMode(m);
    if (!r.mode) {
      std::fprintf(stderr, "%s\n", r.error.c_str());
      ok = false;
      continue;
    }
    for (const LevelDef& level : r.mode->levels) {
      const std::string name = "mode" + std::to_string(m) + "-level" + std::to_string(level.level);
      ok = shootLevel(level, r.mode->look, (dir / name).string()) && ok;
    }
  }
  std::printf("wrote %s\n", dir.string().c_str());
  return ok ? 0 : 1;
}
