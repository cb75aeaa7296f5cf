// One banner slot on screen, as the game asks the ad service to fill it.
#pragma once

#include <optional>

namespace services {

/// How the service sizes and places a banner; under Default its own configuration decides.
enum class BannerType { Default, Adaptive, Custom };

/// Identifies one banner slot. Views with the same id are the same slot.
struct BannerView {
  /// Width and height in screen pixels.
  struct Size {
    int width = 0;
    int height = 0;
  };
  /// Top-left corner in screen pixels.
  struct Position {
    int x = 0;
    int y = 0;
  };

  int id = 0;
  std::optional<Size> size;
  std::optional<Position> position;
  BannerType type = BannerType::Default;
};

}  // namespace services
