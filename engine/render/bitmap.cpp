// PNG output through SDL_image.
#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace hy {

bool savePng(const Bitmap& image, const std::string& path) {
  if (image.empty()) {
    Log::error(cat("Cannot write ", path, ": no frame was captured"));
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::error(cat("Cannot write ", path, ": ", SDL_GetError()));
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) Log::error(cat("Cannot write ", path, ": ", IMG_GetError()));
  return ok;
}

}  // namespace hy
