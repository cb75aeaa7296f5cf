// Pictures of a scene fixture's moments for looking at while tuning, not checks: the preview
// tests are disabled and run by hand, such as
//
//   level_scene_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// and write PNGs to $HITCHYARD_PREVIEW_DIR, else the fixture's own folder under /tmp.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "services/ads/banner_strip.h"
#include "tests/content/screens/layout_check.h"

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
    shootOn(name, hy::Screen{width, height}, false);
  }
  /// The frame now on `shot`, to folder/name.png; with `marks`, the banner's strip is tinted
  /// magenta and the edges outside the safe area dark, so what a layout leaves them shows.
  void shootOn(const std::string& name, const hy::Screen& shot, bool marks) {
    const hy::Screen before = this->screen;
    this->screen = shot;
    // A frame at the new size first: what follows the screen each frame (the shop's camera, the
    // banner's place) follows it before the picture is taken.
    if (marks) this->driver.step();
    hy::OffscreenRenderer out(shot, font);
    hy::DrawSource* sources[] = {&this->ui};
    hy::Bitmap frame = out.render(this->rt, sources);
    if (marks) {
      const hy::Rect strip = services::bannerStripRect(shot);
      const hy::ScreenInsets& safe = shot.safe;
      for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
          const float px = static_cast<float>(x) + 0.5f;
          const float py = static_cast<float>(y) + 0.5f;
          const bool unsafe = x < safe.left || x >= shot.width - safe.right || y < safe.bottom ||
                              y >= shot.height - safe.top;
          const bool banner = strip.contains({px, py});
          if (!unsafe && !banner) continue;
          // Rows run from the top down; y counts from the bottom.
          uint8_t* p = &frame.rgba[(static_cast<size_t>(frame.height - 1 - y) * frame.width +
                                    static_cast<size_t>(x)) *
                                   4];
          const int tint[3] = {unsafe ? 0 : 255, 0, unsafe ? 0 : 255};
          for (int k = 0; k < 3; ++k)
            p[k] = static_cast<uint8_t>((p[k] + tint[k]) / 2);
        }
      }
    }
    const std::filesystem::path path = folder / (name + ".png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(hy::savePng(frame, path.string())) << path;
    this->screen = before;
  }
  /// The frame now at every layout shape (name-4x3.png ... name-21x9.png), marked.
  void shootShapes(const std::string& name) {
    for (const LayoutShape& shape : layoutShapes()) {
      std::string tag = shape.name;
      for (char& c : tag)
        if (c == ':') c = 'x';
      shootOn(name + "-" + tag, shape.screen, true);
    }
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
