// The software renderer on a memory surface.
#include "engine/render/offscreen_renderer.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/font.h"
#include "engine/render/scene_collector.h"

namespace hy {

OffscreenRenderer::OffscreenRenderer(int width, int height, Font* font)
    : OffscreenRenderer(Screen{width, height}, font) {}

// When the surface or the renderer cannot be made, renderer_ stays null: ok() is then false and
// render returns an empty Bitmap.
OffscreenRenderer::OffscreenRenderer(const Screen& screen, Font* font)
    : screen_(screen), font_(font) {
  const int width = screen.width;
  const int height = screen.height;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_)
    Log::error(cat("Cannot draw offscreen at ", width, "x", height, ": ", SDL_GetError()));
}

// The order matters: tiles and font textures belong to the renderer and go before it, and the
// surface is the renderer's target and goes last.
OffscreenRenderer::~OffscreenRenderer() {
  painter_.releaseTiles();
  if (font_ && renderer_) font_->releaseTextures(renderer_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// The old font's textures for this renderer go now, because the destructor will only know the new
// font.
void OffscreenRenderer::setFont(Font* font) {
  if (font_ && renderer_) font_->releaseTextures(renderer_);
  font_ = font;
}

Bitmap OffscreenRenderer::render(const DrawList& list, Color background) {
  if (!renderer_) return {};
  painter_.paint(renderer_, list, background, font_, screen_);
  Bitmap image = readPixels(renderer_, screen_);
  if (font_) font_->endFrame();
  return image;
}

// The canvas stands in as the runtime's Screen only while the frame is composed. The previous
// pointer can go back before painting, since painting takes screen_ directly.
Bitmap OffscreenRenderer::render(Runtime& runtime, std::span<DrawSource* const> sources) {
  Screen* previous = runtime.service<Screen>();
  runtime.provide<Screen>(&screen_);
  const Color background = composeFrame(runtime, sources, list_);
  runtime.provide<Screen>(previous);
  return render(list_, background);
}

// No draw sources are passed, so the picture holds only what composeFrame takes from the runtime.
bool renderToPng(Runtime& runtime, const std::string& path, int width, int height) {
  OffscreenRenderer out(width, height, Font::shared());
  if (!out.ok()) return false;
  return savePng(out.render(runtime), path);
}

}  // namespace hy
