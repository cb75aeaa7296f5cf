// Fits the in-play screen's top row to the screen's width: the instruction strip stands top left
// beside the timer card, as wide as there is room for, down to a narrow strip that reaches down
// as far as the card does (4:3, 16:10: its longest line wraps into more, smaller lines there), so
// the yard under the top row stays open for the camera. Only where even that does not fit does it
// move down to a second row under the timer, full width. Laid out again every frame, like the
// driving controls.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/render/screen.h"

namespace content {

class HudLayout : public hy::Copyable<HudLayout> {
 public:
  /// Reference pixels from the safe area's left and top edges to the strip in the top row.
  static constexpr float kLeft = 48;
  static constexpr float kTop = 36;
  /// The strip's width and height where room allows, and the least width at that height.
  static constexpr float kWidth = 700;
  static constexpr float kHeight = 156;
  static constexpr float kMinWidth = 560;
  /// The least width it takes in the top row at all, reaching down to the card's bottom.
  static constexpr float kNarrowWidth = 340;
  /// Reference pixels kept between the strip and the timer card.
  static constexpr float kGap = 24;

  /// The timer card, centred at the top; the strip, anchored top left; both under the object
  /// this is on, which covers the safe area.
  hy::Ref<hy::GameObject> timerCard;
  hy::Ref<hy::GameObject> strip;

  void layout(const hy::Screen& screen);

 protected:
  void onEnable() override;
  void update() override;
};

}  // namespace content
