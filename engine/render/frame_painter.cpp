// The shape and text passes of a frame.
#include "engine/render/frame_painter.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace hy {

static_assert(sizeof(Color) == sizeof(SDL_Color), "colours are handed to SDL as they are");

void FramePainter::flush(SDL_Renderer* renderer) {
  const auto& v = tessellator_.vertices();
  const auto& idx = tessellator_.indices();
  if (!idx.empty()) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometryRaw(renderer, nullptr, &v[0].position.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v[0].color), sizeof(Vertex), nullptr,
                          0, static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                          sizeof(int));
    triangles_ += idx.size() / 3;
  }
  tessellator_.clear();
}

void FramePainter::paint(SDL_Renderer* renderer, const DrawList& list, Color background, Font* font,
                         Screen screen) {
  triangles_ = 0;
  tessellator_.clear();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer);

  // The list is bottom-left based; SDL's output is top-left based.
  const Affine flip{1, 0, 0, -1, 0, static_cast<float>(screen.height)};
  for (const DrawList::Item& item : list.sorted()) {
    if (item.isText) {
      flush(renderer);
      if (font) font->draw(renderer, list.texts()[item.index], screen.height);
      continue;
    }
    const DrawList::ShapeItem& s = list.shapes()[item.index];
    tessellator_.addShape(*s.shape, flip * s.toScreen, s.tint);
  }
  flush(renderer);
}

Bitmap readPixels(SDL_Renderer* renderer, Screen screen) {
  Bitmap image;
  image.width = screen.width;
  image.height = screen.height;
  image.rgba.resize(static_cast<size_t>(screen.width) * screen.height * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           screen.width * 4) != 0) {
    Log::error(cat("Cannot read the frame back: ", SDL_GetError()));
    return {};
  }
  // A frame on the screen is opaque, whatever blending left in the alpha channel.
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    image.rgba[i] = 255;
  return image;
}

}  // namespace hy
