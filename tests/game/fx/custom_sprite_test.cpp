// Pixel sizes and scales of a sprite, also before its first frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/drawing.h"
#include "engine/render/sprite_renderer.h"
#include "game/fx/CustomSprite.h"
#include "tests/game/fx/fx_test_support.h"

namespace game {
namespace {

// Builds a one-rectangle picture of a known size, from which the tests work out pixel sizes and
// scales. The rectangle lies off the sprite's origin, so a size measured from the origin would
// come out wrong. CustomSprite turns the picture's size into pixels, and CustomPixel() or
// PixelPerfect() then sets the local scale from it.
std::shared_ptr<const hy::Drawing> box(hy::Vec2 size) {
  auto drawing = std::make_shared<hy::Drawing>();
  drawing->rect({0.3f, -0.2f}, size, hy::Color::hex(0xFFCC00));
  return drawing;
}

class CustomSpriteTest : public test::FxTest {
 protected:
  CustomSprite& spriteOf(std::shared_ptr<const hy::Drawing> picture) {
    sprite.addComponent<hy::SpriteRenderer>(std::move(picture));
    return sprite.addComponent<CustomSprite>();
  }
  hy::Vec2 scale() const { return sprite.transform().localScale(); }

  hy::GameObject& sprite = object("Sprite", {2, 1});
};

TEST_F(CustomSpriteTest, CustomPixelScalesToTheChosenSizeWhateverTheCurrentScale) {
  CustomSprite& custom = spriteOf(box({1.28f, 0.64f}));
  // The turn must not count: the size stays 128 by 64, where the bounds of the rotated sprite
  // would be larger.
  sprite.transform().setLocalRotation(30);
  driver.step();
  EXPECT_NEAR(custom.s_width, 128, 1e-3f);
  EXPECT_NEAR(custom.s_height, 64, 1e-3f);

  custom.customPixelVector = {2 * custom.s_width, custom.s_height};
  custom.CustomPixel();
  EXPECT_FLOAT_EQ(scale().x, 2);
  EXPECT_FLOAT_EQ(scale().y, 1);

  driver.step();
  EXPECT_NEAR(custom.s_width, 128, 1e-3f) << "the native size, not the scaled one";
  // The sprite is already at scale 2 here. Had the measured width included that, it would be 256
  // and this call would bring the scale back to 1.
  custom.CustomPixel();
  EXPECT_FLOAT_EQ(scale().x, 2) << "asking again changes nothing";

  custom.PixelPerfect();
  EXPECT_NEAR(custom.width, 128, 1e-3f);
  EXPECT_NEAR(custom.height, 64, 1e-3f);
  EXPECT_EQ(custom.customPixelVector, (hy::Vec2{custom.width, custom.height}));
  EXPECT_FLOAT_EQ(scale().x, 1);
  EXPECT_FLOAT_EQ(scale().y, 1);
}

TEST_F(CustomSpriteTest, CallsBeforeTheFirstFrameUseFreshSizes) {
  CustomSprite& custom = spriteOf(box({0.5f, 2}));
  custom.pixel_per_unit = 64;
  custom.customPixelVector = {64, 64};
  // No frame has run, so the call has to measure for itself. At 64 pixels a unit the picture is 32
  // by 128, and a wish for 64 by 64 gives scales of 2 and 0.5.
  custom.CustomPixel();
  EXPECT_FLOAT_EQ(scale().x, 2);
  EXPECT_FLOAT_EQ(scale().y, 0.5f);

  CustomSprite& other = object("Other").addComponent<CustomSprite>();
  // The renderer is added after CustomSprite, so it has to be found even when it was not there at
  // creation.
  other.gameObject().addComponent<hy::SpriteRenderer>(box({1, 1}));
  other.PixelPerfect();
  EXPECT_FLOAT_EQ(other.width, 100);
  EXPECT_EQ(other.transform().localScale(), (hy::Vec2{1, 1}));
}

TEST_F(CustomSpriteTest, NoPictureLeavesTheScaleAlone) {
  sprite.transform().setLocalScale({3, 3});
  CustomSprite& custom = spriteOf(nullptr);
  custom.customPixelVector = {64, 64};
  // With no picture the native size is 0, which cannot be divided by. The scale has to stay at 3
  // both before and after the first frame.
  custom.CustomPixel();
  driver.step();
  custom.CustomPixel();
  custom.PixelPerfect();
  EXPECT_EQ(scale(), (hy::Vec2{3, 3}));
  EXPECT_EQ(custom.s_width, 0);
}

}  // namespace
}  // namespace game
