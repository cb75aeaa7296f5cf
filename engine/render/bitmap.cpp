// PNG output through SDL_image, opened when the first picture is written.
#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace hy {
namespace {

using SavePng = decltype(&IMG_SavePNG);

/// SDL_image's PNG writer, or null (after an error line) when the library cannot be opened.
SavePng pngWriter() {
  static const SavePng writer = [] {
    void* library = SDL_LoadObject(HY_SDL2_IMAGE_LIBRARY);
    void* found = library ? SDL_LoadFunction(library, "IMG_SavePNG") : nullptr;
    if (!found) Log::error(cat("Cannot open SDL_image to write pictures: ", SDL_GetError()));
    return reinterpret_cast<SavePng>(found);
  }();
  return writer;
}

}  // namespace

bool savePng(const Bitmap& image, const std::string& path) {
  if (image.empty()) {
    Log::error(cat("Cannot write ", path, ": no frame was captured"));
    return false;
  }
  const SavePng write = pngWriter();
  if (!write) return false;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::error(cat("Cannot write ", path, ": ", SDL_GetError()));
    return false;
  }
  const bool ok = write(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) Log::error(cat("Cannot write ", path, ": ", SDL_GetError()));
  return ok;
}

}  // namespace hy
