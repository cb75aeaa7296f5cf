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

namespace {

/// A change over more of the screen than this is drawn whole: the clip saves little then.
constexpr float kPartShare = 0.6f;

float areaOf(const Rect& r) {
  return r.empty() ? 0 : r.size().x * r.size().y;
}

}  // namespace

// Only the software renderer is relied on to keep its last frame; with any other, each drawn frame
// is drawn whole.
RenderSystem::RenderSystem(Window& window, Font* font)
    : window_(&window), font_(font), keepsFrame_(window.rendererName() == "software") {}

RenderSystem::RenderSystem(OffscreenRenderer& offscreen, OffscreenFrames frames)
    : offscreen_(&offscreen),
      font_(offscreen.font()),
      keepsFrame_(true),
      likeWindow_(frames == OffscreenFrames::Changed) {}

// Needs the window's renderer still alive. An offscreen canvas releases the font's textures in its
// own destructor.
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

// Takes one of three paths: a canvas treated like a window, a canvas drawn only on request, or a
// window. With neither canvas nor window it returns, and a capture request stays pending.
void RenderSystem::onRender(Runtime& runtime) {
  if (offscreen_ && likeWindow_) {
    if (!offscreen_->ok()) return;
    // The canvas is the screen while it draws, as in OffscreenRenderer::render.
    Screen* previous = runtime.service<Screen>();
    Screen canvas = offscreen_->screen();
    runtime.provide<Screen>(&canvas);
    // A capture forces a whole draw, so it is served even when nothing on the screen changed.
    const bool whole = captureRequested_;
    const bool drew = drawChanges(runtime, offscreen_->renderer(), canvas, whole);
    runtime.provide<Screen>(previous);
    if (drew && whole) {
      captureRequested_ = false;
      capture_ = readPixels(offscreen_->renderer(), canvas);
    }
    return;
  }
  if (offscreen_) {
    if (!captureRequested_) return;
    captureRequested_ = false;
    capture_ = offscreen_->render(runtime, sources_);
    ++framesDrawn_;
    return;
  }
  if (!window_) return;
  SDL_Renderer* renderer = window_->renderer();
  // takeRepaint() stands first so that it is called every frame; after the ||, a pending capture
  // would skip it.
  const bool whole = window_->takeRepaint() || captureRequested_;
  // An unchanged frame is not presented either, so the window goes on showing the last one.
  if (!drawChanges(runtime, renderer, window_->screen(), whole)) return;
  if (captureRequested_) {
    captureRequested_ = false;
    // Read before presenting, because SDL does not guarantee the back buffer's contents
    // afterwards.
    capture_ = readPixels(renderer, window_->screen());
  }
  SDL_RenderPresent(renderer);
}

// The list is composed and printed every frame, even when nothing is then drawn, as the comparison
// with presented_ needs both.
bool RenderSystem::drawChanges(Runtime& runtime, SDL_Renderer* renderer, Screen screen,
                               bool whole) {
  const Color background = composeFrame(runtime, sources_, list_);
  FramePrint print(list_, background, screen);
  if (!whole && print.sameAs(presented_)) return false;  // the screen shows it already
  const Rect changed = print.holdingShapes(print.changedSince(presented_));
  const float area = static_cast<float>(screen.width) * static_cast<float>(screen.height);
  // At 1280 x 720 the screen has 921600 pixels, so a change below about 552960 is drawn in part.
  // The first frame differs over the whole screen and so is drawn whole.
  bool inPart = !whole && drawInPart_ && keepsFrame_ && areaOf(changed) < kPartShare * area;
  if (inPart) {
    print.copyMeeting(list_, changed, region_);
    // paint() may still decline the partial draw by returning false, and the full list is then
    // painted below.
    inPart = painter_.paint(renderer, region_, background, font_, screen, &changed);
  }
  if (inPart) {
    ++framesDrawnInPart_;
  } else {
    painter_.paint(renderer, list_, background, font_, screen);
  }
  if (font_) font_->endFrame();
  // Updated only once the frame has been painted, so presented_ keeps describing what the target
  // holds; a skipped frame leaves it as it was.
  presented_ = std::move(print);
  ++framesDrawn_;
  runtime.reportDrawn(inPart);
  return true;
}

}  // namespace hy
