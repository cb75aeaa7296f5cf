// PNG output through SDL_image, opened when the first picture is written. The picture is made
// in memory and then written checked, so a full disk never leaves a torn file that looks written.
#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/prefs/checked_write.h"

namespace hy {
namespace {

using SavePngRw = decltype(&IMG_SavePNG_RW);

/// SDL_image's PNG writer, or null (after an error line) when the library cannot be opened.
SavePngRw pngWriter() {
  static const SavePngRw writer = [] {
    void* library = SDL_LoadObject(HY_SDL2_IMAGE_LIBRARY);
    void* found = library ? SDL_LoadFunction(library, "IMG_SavePNG_RW") : nullptr;
    if (!found) Log::error(cat("Cannot open SDL_image to write pictures: ", SDL_GetError()));
    return reinterpret_cast<SavePngRw>(found);
  }();
  return writer;
}

/// A growing in-memory stream for the encoder to write into.
struct PngBuffer {
  std::string bytes;
  size_t at = 0;
};

PngBuffer& bufferOf(SDL_RWops* rw) {
  return *static_cast<PngBuffer*>(rw->hidden.unknown.data1);
}

Sint64 bufferSize(SDL_RWops* rw) {
  return static_cast<Sint64>(bufferOf(rw).bytes.size());
}

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  PngBuffer& b = bufferOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(b.at);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(b.bytes.size());
  const Sint64 to = base + offset;
  if (to < 0) return SDL_SetError("seek before the start");
  b.at = static_cast<size_t>(to);
  return to;
}

size_t bufferRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  PngBuffer& b = bufferOf(rw);
  if (size == 0 || b.at >= b.bytes.size()) return 0;
  const size_t whole = std::min(count, (b.bytes.size() - b.at) / size);
  std::memcpy(out, b.bytes.data() + b.at, whole * size);
  b.at += whole * size;
  return whole;
}

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  PngBuffer& b = bufferOf(rw);
  const size_t n = size * count;
  if (b.bytes.size() < b.at + n) b.bytes.resize(b.at + n);
  std::memcpy(b.bytes.data() + b.at, data, n);
  b.at += n;
  return count;
}

int bufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

/// Encodes `image` as PNG into `out`; the reason when it cannot, or an empty text.
std::string encodePng(const Bitmap& image, std::string& out) {
  const SavePngRw write = pngWriter();
  if (!write) return "SDL_image cannot be opened";
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return SDL_GetError();
  PngBuffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    return SDL_GetError();
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &buffer;
  rw->size = bufferSize;
  rw->seek = bufferSeek;
  rw->read = bufferRead;
  rw->write = bufferWrite;
  rw->close = bufferClose;
  const bool ok = write(surface, rw, 1) == 0;
  SDL_FreeSurface(surface);
  if (!ok) return SDL_GetError();
  out = std::move(buffer.bytes);
  return {};
}

}  // namespace

std::string writePng(const Bitmap& image, const std::string& path, FileOps& ops) {
  if (image.empty()) return "no frame was captured";
  std::string bytes;
  if (std::string why = encodePng(image, bytes); !why.empty()) return "encoding: " + why;
  if (const WriteFailure failure = writeFileChecked(ops, path, bytes)) return failure.describe();
  return {};
}

bool savePng(const Bitmap& image, const std::string& path) {
  const std::string why = writePng(image, path, *FileOps::posix());
  if (!why.empty()) Log::error(cat("Cannot write ", path, ": ", why));
  return why.empty();
}

}  // namespace hy
