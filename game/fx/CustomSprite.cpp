// Pixel sizes of a sprite from its picture's own box, independent of the object's transform.
#include "game/fx/CustomSprite.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void CustomSprite::start() {
  _sp = gameObject().getComponent<hy::SpriteRenderer>();
}

hy::Vec2 CustomSprite::pixelSize() {
  if (!_sp) _sp = gameObject().getComponent<hy::SpriteRenderer>();
  const hy::SpriteRenderer* renderer = _sp.get();
  // The picture's own box: the renderer's world bounds grow with the very scale set here.
  if (!renderer || !renderer->sprite || renderer->sprite->empty()) return {};
  return renderer->sprite->bounds().size() * pixel_per_unit;
}

void CustomSprite::refreshSizes() {
  const hy::Vec2 size = pixelSize();
  s_width = size.x;
  s_height = size.y;
}

bool CustomSprite::sizesReady() {
  if (s_width == 0 || s_height == 0) refreshSizes();
  return s_width != 0 && s_height != 0;
}

void CustomSprite::scaleTo(float pixelsWide, float pixelsHigh) {
  if (!sizesReady()) return;
  transform().setLocalScale({pixelsWide / s_width, pixelsHigh / s_height});
}

void CustomSprite::PixelPerfect() {
  sizesReady();
  const hy::Vec2 size = pixelSize();
  height = size.y;
  width = size.x;
  customPixelVector = {width, height};
  scaleTo(width, height);
}

void CustomSprite::CustomPixel() {
  scaleTo(customPixelVector.x, customPixelVector.y);
}

}  // namespace game
