// Draws one frame's draw list on an SDL renderer: shapes tessellated into batched triangles
// (SDL_RenderGeometry), texts through the font, in key order.
#pragma once

#include <vector>

#include <cstdint>

#include "engine/render/bitmap.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/render/tessellator.h"

struct SDL_Renderer;

namespace hy {

class Font;

class FramePainter {
 public:
  /// Clears `renderer` (whose output is `screen` big) to `background` and draws `list`. Texts
  /// are left out when `font` is null.
  void paint(SDL_Renderer* renderer, const DrawList& list, Color background, Font* font,
             Screen screen);
  /// Triangles drawn in the last paint (those wholly off the screen are not drawn).
  size_t trianglesDrawn() const { return triangles_; }

 private:
  /// Draws what the tessellator holds and empties it.
  void flush(SDL_Renderer* renderer);
  /// Draws the triangles in `run` (indices into the tessellator's vertices), blended or not.
  void drawRun(SDL_Renderer* renderer, bool blended);

  Tessellator tessellator_;
  size_t triangles_ = 0;
  Screen screen_;
  std::vector<int> run_;
};

/// Reads back what `renderer` has drawn so far (before it is presented).
Bitmap readPixels(SDL_Renderer* renderer, Screen screen);

}  // namespace hy
