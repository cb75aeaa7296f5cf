// An orthographic camera looking down on the yard. Its object's position is the centre of the
// view and its rotation is ignored (north is always up).
#pragma once

#include "engine/core/component.h"
#include "engine/render/affine.h"
#include "engine/render/color.h"
#include "engine/render/screen.h"

namespace hy {

class Camera : public Copyable<Camera> {
 public:
  /// Half the visible height, metres.
  float orthographicSize = 9;
  /// What the frame is cleared to where nothing is drawn.
  Color background = Color::hex(0x7CB342);

  /// The camera that draws the scene: the first enabled camera on an object tagged "MainCamera",
  /// else the first enabled camera; null when there is none.
  static Camera* main(const Runtime& runtime);

  /// World metres to screen pixels (origin at the bottom left).
  Vec2 worldToScreen(Vec2 world) const;
  /// Screen pixels (origin at the bottom left) to world metres.
  Vec2 screenToWorld(Vec2 screen) const;
  /// The map from world metres to screen pixels, for drawing whole pictures at once.
  Affine worldToScreenMap() const;
  /// Pixels per metre at the current size and screen.
  float pixelsPerMetre() const;
  Screen screen() const;
};

}  // namespace hy
