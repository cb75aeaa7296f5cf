// World bounds of a sprite.
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/affine.h"

namespace hy {

// Maps the picture's four local corners into the world and joins them, so a rotated picture gets
// the upright box around its turned corners: 2 by 2 turned 45 degrees gives about 2.83 by 2.83.
Rect SpriteRenderer::bounds() const {
  const Vec2 at = transform().position();
  if (!sprite || sprite->empty()) return {at, at};
  const Rect local = sprite->bounds();
  const Affine toWorld = Affine::trs(at, transform().rotation(), transform().lossyScale());
  Rect r = Rect::none();
  for (Vec2 corner :
       {local.min, Vec2{local.max.x, local.min.y}, local.max, Vec2{local.min.x, local.max.y}}) {
    const Vec2 p = toWorld.apply(corner);
    r = r.united({p, p});
  }
  return r;
}

}  // namespace hy
