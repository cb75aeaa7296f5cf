// Draws frames into memory with SDL's software renderer: no window and no display needed, and
// the same pixels run after run. Headless screenshots, previews of art, and tests that check
// pixels use it.
//
//   hy::OffscreenRenderer out(1280, 720);
//   hy::Bitmap frame = out.render(runtime);  // the runtime's scene, as the window shows it
//   hy::renderToPng(runtime, "yard.png");    // the same, straight to a file
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_painter.h"
#include "engine/render/screen.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace hy {

class DrawSource;
class Font;
class Runtime;

class OffscreenRenderer {
 public:
  /// A `width` x `height` canvas. Texts are drawn with `font` (it must outlive this; null: none).
  OffscreenRenderer(int width, int height, Font* font = nullptr);
  /// A canvas of `screen`'s size; render(runtime) lays the UI out with its safe insets, as a
  /// phone with rounded corners and a cut-out would.
  explicit OffscreenRenderer(const Screen& screen, Font* font = nullptr);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// The canvas could be made (false after an error log).
  bool ok() const { return renderer_ != nullptr; }
  Screen screen() const { return screen_; }
  SDL_Renderer* renderer() const { return renderer_; }
  Font* font() const { return font_; }
  void setFont(Font* font);

  /// Clears to `background`, draws `list` and reads the result back.
  Bitmap render(const DrawList& list, Color background);
  /// Draws `runtime`'s frame as the window would: its main camera's scene, then `sources`.
  /// While it draws, the runtime's screen is this canvas's size.
  Bitmap render(Runtime& runtime, std::span<DrawSource* const> sources = {});
  /// The list of the last render(runtime).
  const DrawList& lastList() const { return list_; }
  size_t trianglesDrawn() const { return painter_.trianglesDrawn(); }

 private:
  Screen screen_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Font* font_ = nullptr;
  FramePainter painter_;
  DrawList list_;
};

/// Renders `runtime`'s current scene offscreen at `width` x `height` with the shared font
/// (Font::shared) and writes it as PNG. False, with an error logged, when it cannot.
bool renderToPng(Runtime& runtime, const std::string& path, int width = 1280, int height = 720);

}  // namespace hy
