// The shape and text passes of a frame.
#include "engine/render/frame_painter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace hy {

static_assert(sizeof(Color) == sizeof(SDL_Color), "colours are handed to SDL as they are");

void FramePainter::drawRun(SDL_Renderer* renderer, bool blended) {
  if (run_.empty()) return;
  const auto& v = tessellator_.vertices();
  SDL_SetRenderDrawBlendMode(renderer, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderGeometryRaw(renderer, nullptr, &v[0].position.x, sizeof(Vertex),
                        reinterpret_cast<const SDL_Color*>(&v[0].color), sizeof(Vertex), nullptr, 0,
                        static_cast<int>(v.size()), run_.data(), static_cast<int>(run_.size()),
                        sizeof(int));
  triangles_ += run_.size() / 3;
  run_.clear();
}

void FramePainter::flush(SDL_Renderer* renderer) {
  // The software renderer blends a triangle through a scratch surface the size of its bounding
  // box, and does that work for triangles off the screen too. So triangles wholly off the screen
  // are left out, and runs of opaque ones are drawn without blending; runs keep the draw order.
  const auto& v = tessellator_.vertices();
  const auto& idx = tessellator_.indices();
  const float w = static_cast<float>(screen_.width);
  const float h = static_cast<float>(screen_.height);
  bool blended = false;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vertex& a = v[idx[t]];
    const Vertex& b = v[idx[t + 1]];
    const Vertex& c = v[idx[t + 2]];
    if (std::max({a.position.x, b.position.x, c.position.x}) < 0 ||
        std::min({a.position.x, b.position.x, c.position.x}) > w ||
        std::max({a.position.y, b.position.y, c.position.y}) < 0 ||
        std::min({a.position.y, b.position.y, c.position.y}) > h)
      continue;
    const bool see = a.color.a < 255 || b.color.a < 255 || c.color.a < 255;
    if (see != blended) {
      drawRun(renderer, blended);
      blended = see;
    }
    run_.insert(run_.end(), {idx[t], idx[t + 1], idx[t + 2]});
  }
  drawRun(renderer, blended);
  tessellator_.clear();
}

void FramePainter::paint(SDL_Renderer* renderer, const DrawList& list, Color background, Font* font,
                         Screen screen) {
  triangles_ = 0;
  screen_ = screen;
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
