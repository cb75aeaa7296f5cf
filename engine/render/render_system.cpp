// The frame's render pass.
#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/render/draw_source.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/scene_collector.h"
#include "engine/render/window.h"

namespace hy {

RenderSystem::RenderSystem(Window& window, Font* font) : window_(&window), font_(font) {}

RenderSystem::RenderSystem(OffscreenRenderer& offscreen)
    : offscreen_(&offscreen), font_(offscreen.font()) {}

RenderSystem::~RenderSystem() {
  painter_.releaseTiles();
  if (window_ && font_) font_->releaseTextures(window_->renderer());
}

void RenderSystem::addDrawSource(DrawSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.push_back(&source);
}

void RenderSystem::removeDrawSource(DrawSource& source) {
  std::erase(sources_, &source);
}

void RenderSystem::onRender(Runtime& runtime) {
  if (offscreen_) {
    if (!captureRequested_) return;
    captureRequested_ = false;
    capture_ = offscreen_->render(runtime, sources_);
    ++framesDrawn_;
    return;
  }
  if (!window_) return;
  SDL_Renderer* renderer = window_->renderer();
  const Color background = composeFrame(runtime, sources_, list_);
  painter_.paint(renderer, list_, background, font_, window_->screen());
  if (captureRequested_) {
    captureRequested_ = false;
    capture_ = readPixels(renderer, window_->screen());
  }
  SDL_RenderPresent(renderer);
  if (font_) font_->endFrame();
  ++framesDrawn_;
}

}  // namespace hy
