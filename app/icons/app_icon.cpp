// Laying out the icon's little yard and rendering it offscreen.
#include "app/icons/app_icon.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <system_error>

#include "content/art/ground_art.h"
#include "content/art/parking_spot_art.h"
#include "content/art/tractor_art.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/file_ops.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"

namespace app::icons {
namespace {

namespace art = content::art;

constexpr std::array<IconSpec, 5> kPageIcons{{
    {"icon-192.png", 192, false},
    {"icon-512.png", 512, false},
    {"icon-maskable-512.png", 512, true},
    {"apple-touch-icon.png", 180, false},
    {"favicon-32.png", 32, false},
}};

// The bay and the tractor lean a little: a diagonal fills a square better than an upright
// bay, and reads as a tractor at a glance even at 32 px.
constexpr float kLean = -32;
// A bay just bigger than the tractor (the yard's are 3.2 x 5.5 m), so the tractor is as big as
// the square allows and still reads as parked.
constexpr hy::Vec2 kBay{3.0f, 4.5f};
// Half the picture's height in metres: a plain icon shows the whole bay filling the square; a
// maskable one backs off until the bay's glowing corners are inside the safe circle.
constexpr float kPlainView = 3.25f;
constexpr float kMaskableView = 4.15f;

void buildYard(hy::Runtime& rt, bool ground) {
  if (ground) art::buildGround(rt, nullptr, {{-12, -12}, {12, 12}}, 48);
  hy::GameObject& spot = rt.createObject("ParkingSpot");
  spot.transform().setPositionAndRotation({0, 0}, kLean);
  art::buildParkingSpotArt(rt, spot, kBay);
  // Nearly all the way in: the bay's far end still shows past the tractor's nose.
  hy::GameObject& tractor = rt.createObject("Tractor");
  tractor.transform().setPositionAndRotation(spot.transform().transformPoint({0, -0.2f}), kLean);
  art::buildTractorArt(rt, tractor, art::TractorStyle::forModel(art::kStarter));
}

// Small icons are drawn larger and averaged down: the renderer does not smooth edges, and at
// 32 px the bay's hatching would turn to noise.
constexpr int kSmoothFrom = 384;

hy::Bitmap shrink(const hy::Bitmap& big, int factor) {
  if (factor == 1) return big;
  hy::Bitmap out{big.width / factor, big.height / factor, {}};
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  const auto bigWidth = static_cast<size_t>(big.width);
  for (size_t y = 0; y < static_cast<size_t>(out.height); ++y) {
    for (size_t x = 0; x < static_cast<size_t>(out.width); ++x) {
      for (size_t k = 0; k < 4; ++k) {
        unsigned sum = 0;
        for (size_t dy = 0; dy < static_cast<size_t>(factor); ++dy) {
          const size_t row = (y * static_cast<size_t>(factor) + dy) * bigWidth;
          for (size_t dx = 0; dx < static_cast<size_t>(factor); ++dx)
            sum += big.rgba[(row + x * static_cast<size_t>(factor) + dx) * 4 + k];
        }
        const unsigned cells = static_cast<unsigned>(factor * factor);
        out.rgba[(y * static_cast<size_t>(out.width) + x) * 4 + k] =
            static_cast<uint8_t>((sum + cells / 2) / cells);
      }
    }
  }
  return out;
}

}  // namespace

std::span<const IconSpec> pageIcons() {
  return kPageIcons;
}

hy::Bitmap drawIcon(int size, bool maskable, bool ground, hy::Color clear) {
  hy::Runtime rt;
  buildYard(rt, ground);
  hy::GameObject& eye = rt.createObject("Camera");
  eye.setTag("MainCamera");
  hy::Camera& camera = eye.addComponent<hy::Camera>();
  camera.orthographicSize = maskable ? kMaskableView : kPlainView;
  camera.background = clear;
  // One frame wakes the art: the shadows take their places and the glow its first shade.
  rt.frame(1 / 60.0f);
  const int factor = size >= kSmoothFrom ? 1 : (kSmoothFrom + size - 1) / size;
  hy::OffscreenRenderer out(size * factor, size * factor);
  return shrink(out.render(rt), factor);
}

std::string writePageIcons(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot make " + folder.string() + ": " + ec.message();
  for (const IconSpec& icon : kPageIcons) {
    const std::string why = hy::writePng(drawIcon(icon.size, icon.maskable),
                                         (folder / icon.fileName).string(), *hy::FileOps::posix());
    if (!why.empty()) return why;
  }
  return {};
}

}  // namespace app::icons
