// Draws the runtime's frames: clears to the main camera's background, collects the scene's
// sprites and particles, adds each draw source (UI, overlays), then draws it all in key order.
// On a window it presents only frames that show something new: a frame whose list prints the
// same as the last presented one is not drawn (the runtime hears of each one drawn), and where
// the renderer keeps its target between frames (the software one) only the part that changed
// is drawn again. Offscreen (headless runs) it draws only the frames asked for with
// requestCapture().
#pragma once

#include <optional>
#include <vector>

#include "engine/core/runtime_system.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_painter.h"
#include "engine/render/frame_print.h"
#include "engine/render/screen.h"

struct SDL_Renderer;

namespace hy {

class DrawSource;
class Font;
class OffscreenRenderer;
class Window;

class RenderSystem final : public RuntimeSystem {
 public:
  /// Draws into `window` every frame; texts with `font` (null: none). Both must outlive it.
  RenderSystem(Window& window, Font* font);
  /// Which frames an offscreen render system draws.
  enum class OffscreenFrames {
    Captured,  ///< only those a capture is asked for (headless runs)
    Changed,   ///< as a window would: each that shows something new, in part where it can
  };
  /// Draws into `offscreen`, only when a capture is asked for, or as a window would.
  explicit RenderSystem(OffscreenRenderer& offscreen,
                        OffscreenFrames frames = OffscreenFrames::Captured);
  /// Draws nothing: headless runs without a screenshot, where draw sources still register.
  RenderSystem() = default;
  /// Lets go of the texts' textures made for the window's renderer.
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Not owned; remove before it dies. Sources draw in the order added.
  void addDrawSource(DrawSource& source);
  void removeDrawSource(DrawSource& source);

  /// The next drawn frame is read back before it is presented (offscreen: the next frame is
  /// drawn at all; with nothing to draw into, nothing happens).
  void requestCapture() { captureRequested_ = true; }
  /// The last frame read back; empty before one.
  const std::optional<Bitmap>& capture() const { return capture_; }

  void onRender(Runtime& runtime) override;
  /// Every frame is drawn whole (to compare with frames drawn in part).
  void setDrawInPart(bool on) { drawInPart_ = on; }

  /// The draw list of the last drawn frame.
  const DrawList& lastList() const { return list_; }
  int64_t framesDrawn() const { return framesDrawn_; }
  /// Frames of those drawn again only where they changed.
  int64_t framesDrawnInPart() const { return framesDrawnInPart_; }
  size_t trianglesDrawn() const { return painter_.trianglesDrawn(); }

 private:
  /// Draws the frame as a window shows it: only when it changed, in part where it can. True
  /// when it drew.
  bool drawChanges(Runtime& runtime, SDL_Renderer* renderer, Screen screen, bool whole);

  Window* window_ = nullptr;
  OffscreenRenderer* offscreen_ = nullptr;
  Font* font_ = nullptr;
  std::vector<DrawSource*> sources_;
  DrawList list_;
  DrawList region_;
  FramePrint presented_;
  FramePainter painter_;
  std::optional<Bitmap> capture_;
  int64_t framesDrawn_ = 0;
  int64_t framesDrawnInPart_ = 0;
  bool captureRequested_ = false;
  /// The window's renderer draws into a surface that keeps the last frame (software).
  bool keepsFrame_ = false;
  bool drawInPart_ = true;
  /// Offscreen, frames are drawn as a window's are.
  bool likeWindow_ = false;
};

}  // namespace hy
