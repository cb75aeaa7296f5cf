// Pictures of a scene fixture's moments for looking at while tuning, not checks: the preview
// tests are disabled and run by hand, such as
//
//   level_scene_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// and write PNGs to $HITCHYARD_PREVIEW_DIR, else the fixture's own folder under /tmp.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"

namespace content::test {

template <class Fixture>
class ScenePreview : public Fixture {
 protected:
  explicit ScenePreview(const char* defaultFolder) {
    const char* dir = std::getenv("HITCHYARD_PREVIEW_DIR");
    folder = dir ? dir : defaultFolder;
    std::filesystem::create_directories(folder);
    if (font) this->rt.template provide<hy::TextMetrics>(font);
  }
  /// The frame now, at `width` x `height`, to folder/name.png.
  void shootAt(const std::string& name, int width, int height) {
    this->screen = {width, height};
    hy::OffscreenRenderer out(width, height, font);
    hy::DrawSource* sources[] = {&this->ui};
    const hy::Bitmap frame = out.render(this->rt, sources);
    const std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(hy::savePng(frame, path)) << path;
    this->screen = {1280, 720};
  }
  /// The frame now at 1280x720 (name.png) and on a wide 2400x1080 phone (name-wide.png).
  void shoot(const std::string& name) {
    shootAt(name, 1280, 720);
    shootAt(name + "-wide", 2400, 1080);
  }

  hy::Font* font = hy::Font::shared();
  std::filesystem::path folder;
};

}  // namespace content::test
