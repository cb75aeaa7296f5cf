// Something that adds to the frame's draw list besides the scene's sprites and particles: the
// UI canvases, the ad overlays. The renderer asks each source once per drawn frame.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/screen.h"

namespace hy {

class DrawSource {
 public:
  virtual ~DrawSource() = default;
  /// Adds this frame's items; keys say where they land (see drawKey and DrawLayer).
  virtual void draw(DrawList& list, const Screen& screen) = 0;
};

}  // namespace hy
