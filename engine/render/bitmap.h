// A captured frame: 8-bit RGBA pixels, and writing it as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/file_ops.h"
#include "engine/render/color.h"

namespace hy {

/// Not "Image": that is the UI's image component, and two classes of one name in one program
/// share their implicit constructors' link names, so the linker builds one with the other's.
struct Bitmap {
  int width = 0;
  int height = 0;
  /// Rows from the top of the picture down, 4 bytes a pixel (r, g, b, a).
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel at `x`, `y` in screen pixels with the origin at the bottom left, as the draw
  /// list places things.
  Color pixel(int x, int y) const {
    const size_t at = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
  }
};

/// Writes `image` as a PNG file through `ops`, checked (a temporary, synced, renamed into place):
/// the file is whole or not changed. Returns why it could not be written, or an empty text.
std::string writePng(const Bitmap& image, const std::string& path, FileOps& ops);

/// writePng on the real file system; false, with an error logged, when it cannot.
bool savePng(const Bitmap& image, const std::string& path);

}  // namespace hy
