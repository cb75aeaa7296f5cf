// Fits the in-play screen's top row to the screen's width: the instruction strip stands top left
// beside the timer card where there is room for it, and on narrow screens (4:3, 16:10) moves
// down to a second row under the timer, full width, so its longest line still wraps into three
// lines. Laid out again every frame, like the driving controls.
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
  /// The strip's width where room allows, and the least it takes in the top row.
  static constexpr float kWidth = 700;
  static constexpr float kMinWidth = 560;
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
