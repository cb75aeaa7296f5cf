// The bay, the trolley's hitch and the ponds stand out from the ground around them by lightness,
// not by colour alone: on a level's frame rendered here, and on the same frame as a player with
// protanopia or deuteranopia sees it (Machado, Oliveira and Fernandes 2009, severity 1, applied
// to linear RGB), the WCAG contrast between each marking's outline and the ground around it is
// at least 3:1.
//
// Where it is measured: the marking is sampled along the middle of its closing outline (the
// points art::*OutlinePoints gives, every 25 cm or so); the ground around it at the same points
// pushed 0.6 m further out from the marking's centre, past the bay's glow and a pond's damp
// grass edge, so what lies there is what a player sees the marking against (grass, the track, a
// drawbar). Each side is the median of its samples' relative luminance, so a fence post or a
// drawbar under a few ground samples does not decide it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/marking_art.h"
#include "content/levels/level_file.h"
#include "content/levels/level_yard.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

/// How each eye sees: none (full colour), protanopia, deuteranopia.
struct Vision {
  const char* name;
  Matrix m;
};

const Vision kVisions[] = {
    {"full colour", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
};

float linear(uint8_t c) {
  const float v = static_cast<float>(c) / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

uint8_t encoded(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  const float s = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(s * 255));
}

std::array<float, 3> seen(const Vision& vision, hy::Color c) {
  const float rgb[3] = {linear(c.r), linear(c.g), linear(c.b)};
  std::array<float, 3> out{};
  for (size_t i = 0; i < 3; ++i)
    out[i] = std::clamp(vision.m[i][0] * rgb[0] + vision.m[i][1] * rgb[1] + vision.m[i][2] * rgb[2],
                        0.0f, 1.0f);
  return out;
}

/// WCAG 2 relative luminance.
float luminance(const Vision& vision, hy::Color c) {
  const std::array<float, 3> l = seen(vision, c);
  return 0.2126f * l[0] + 0.7152f * l[1] + 0.0722f * l[2];
}

float median(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

enum class Marking { Bay, Hitch, Pond };

struct Case {
  const char* name;
  int mode;
  int level;
  Marking marking;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

/// Each marking on the grass and on the track, on the looks of the modes that have it.
const Case kCases[] = {
    {"bay_tractor_parking_1", 0, 1, Marking::Bay},
    {"pond_tractor_parking_1", 0, 1, Marking::Pond},
    {"hitch_tractor_parking_4", 0, 4, Marking::Hitch},
    {"bay_animal_transport_1", 1, 1, Marking::Bay},
    {"hitch_animal_transport_1", 1, 1, Marking::Hitch},
    {"bay_hay_transport_1", 2, 1, Marking::Bay},
    {"hitch_hay_transport_1", 2, 1, Marking::Hitch},
    {"bay_milk_transport_1", 3, 1, Marking::Bay},
    {"hitch_milk_transport_1", 3, 1, Marking::Hitch},
};

class MarkingContrast : public LevelSceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  /// The marking's outline samples, world metres, and its centre.
  struct Samples {
    std::vector<hy::Vec2> outline;
    hy::Vec2 centre;
  };

  Samples samples() {
    const Case& c = GetParam();
    const levels::LoadResult file = levels::shippedMode(c.mode);
    const levels::LevelDef& def = file.mode->levels[static_cast<size_t>(c.level - 1)];
    Samples out;
    const hy::Transform* at = nullptr;
    std::vector<hy::Vec2> local;
    switch (c.marking) {
      case Marking::Bay:
        at = &spot().transform();
        local = art::bayOutlinePoints(levels::baySize(def));
        break;
      case Marking::Hitch:
        at = &trolleys()[0]->gameObject().findChild("HitchRing")->transform();
        local = art::hitchOutlinePoints();
        break;
      case Marking::Pond: {
        const hy::GameObject* pond = levelRoot().findChild("Pond");
        at = &pond->transform();
        local = art::pondOutlinePoints({def.water[0].w, def.water[0].h}, levels::pondSeed(0));
        break;
      }
    }
    for (const hy::Vec2 p : local)
      out.outline.push_back(at->transformPoint(p));
    out.centre = at->position();
    return out;
  }

  /// The yard alone (no screens over it), the camera on the marking.
  hy::Bitmap renderAround(const Samples& s) {
    hy::Camera* camera = hy::Camera::main(rt);
    float reach = 0;
    for (const hy::Vec2 p : s.outline)
      reach = std::max(reach, (p - s.centre).length());
    camera->transform().setPosition(s.centre);
    camera->orthographicSize = reach + 1.5f;
    hy::OffscreenRenderer out(screen, hy::Font::shared());
    return out.render(rt);
  }
};

TEST_P(MarkingContrast, TheOutlineStandsOutFromTheGroundInEveryVision) {
  const Case& c = GetParam();
  startModeLevel(c.mode, c.level);
  const Samples s = samples();
  ASSERT_FALSE(s.outline.empty());
  const hy::Bitmap frame = renderAround(s);
  ASSERT_FALSE(frame.empty());
  const hy::Camera& camera = *hy::Camera::main(rt);
  auto pixelAt = [&](hy::Vec2 world) {
    const hy::Vec2 p = camera.worldToScreen(world);
    const int x = std::clamp(static_cast<int>(p.x), 0, frame.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, frame.height - 1);
    return frame.pixel(x, y);
  };
  for (const Vision& vision : kVisions) {
    std::vector<float> mark, ground;
    for (const hy::Vec2 p : s.outline) {
      mark.push_back(luminance(vision, pixelAt(p)));
      const hy::Vec2 out = p - s.centre;
      ground.push_back(luminance(vision, pixelAt(p + out * (0.6f / out.length()))));
    }
    const float a = median(mark);
    const float b = median(ground);
    const float contrast = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
    EXPECT_GE(contrast, 3.0f) << c.name << " in " << vision.name << ": outline luminance " << a
                              << ", ground " << b;
  }
}

std::string markingCaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, MarkingContrast, ::testing::ValuesIn(kCases), markingCaseName);

/// The frames of the cases above, plain and as each vision sees them, to
/// $HITCHYARD_PREVIEW_DIR (else /tmp/marking-preview) for a look.
TEST_P(MarkingContrast, DISABLED_Preview) {
  const Case& c = GetParam();
  startModeLevel(c.mode, c.level);
  const hy::Bitmap frame = renderAround(samples());
  const char* dir = std::getenv("HITCHYARD_PREVIEW_DIR");
  const std::string folder = dir ? dir : "/tmp/marking-preview";
  std::filesystem::create_directories(folder);
  for (const Vision& vision : kVisions) {
    hy::Bitmap shown = frame;
    for (size_t i = 0; i + 3 < shown.rgba.size(); i += 4) {
      const hy::Color px{shown.rgba[i], shown.rgba[i + 1], shown.rgba[i + 2], 255};
      const std::array<float, 3> l = seen(vision, px);
      for (size_t k = 0; k < 3; ++k)
        shown.rgba[i + k] = encoded(l[k]);
    }
    std::string name = std::string(c.name) + "_" + vision.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    ASSERT_TRUE(hy::savePng(shown, folder + "/" + name + ".png"));
  }
}

}  // namespace
}  // namespace content::test
