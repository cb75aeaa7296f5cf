// Scales a sprite to its native pixel size or to a chosen size in pixels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class CustomSprite : public hy::Copyable<CustomSprite> {
 public:
  /// The sprite's native width in pixels, filled by PixelPerfect.
  float width = 0;
  /// The sprite's native height in pixels, filled by PixelPerfect.
  float height = 0;
  /// The size to show the sprite at with CustomPixel, pixels.
  hy::Vec2 customPixelVector;
  float pixel_per_unit = 100;
  /// The sprite renderer on the same object.
  hy::Ref<hy::SpriteRenderer> _sp;
  /// The sprite's size in pixels whatever the object's scale, refreshed every frame.
  float s_width = 0;
  float s_height = 0;

  /// Shows the sprite at its native size (local scale 1) and records that size.
  void PixelPerfect();
  /// Shows the sprite `customPixelVector` pixels wide and high.
  void CustomPixel();

 protected:
  void start() override;
  void update() override { refreshSizes(); }

 private:
  /// The picture's size in pixels now; zero without a picture.
  hy::Vec2 pixelSize();
  void refreshSizes();
  /// Refreshes the sizes when no frame has yet; false when there is no size to scale by.
  bool sizesReady();
  void scaleTo(float pixelsWide, float pixelsHigh);
};

}  // namespace game
