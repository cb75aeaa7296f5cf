// Fits the in-play screen's top row to the screen's width at the player's UI size: the timer card
// centred at the top, the instruction strip top left beside it, as wide as there is room for,
// down to a narrow strip that reaches down as far as the card does (4:3, 16:10: its longest line
// wraps into more, smaller lines there), so the yard under the top row stays open for the camera.
// Where the centred card leaves the strip too little room, the card slides towards the gear and
// pause buttons (and away from them where it would run under them), and shrinks, though never
// below its size at 100 %; only where even that does not fit does the strip move down to a second
// row, under the timer card and no wider, between the thumbs' controls. Laid out again every
// frame, like the driving controls.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"
#include "engine/render/drawing.h"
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
  /// Reference pixels kept between the strip, the timer card and the top-right buttons.
  static constexpr float kGap = 24;

  /// The timer card, centred at the top; the strip, anchored top left; the leftmost of the
  /// buttons in the top right corner (the card keeps clear of it), and the others there; all
  /// under the object this is on, which covers the safe area.
  hy::Ref<hy::GameObject> timerCard;
  hy::Ref<hy::GameObject> strip;
  hy::Ref<hy::GameObject> cornerButton;
  std::vector<hy::Ref<hy::GameObject>> otherButtons;

  void layout(const hy::Screen& screen);

  /// Lays the row out for `screen` and gives the screen rects (pixels) of its pieces: the card,
  /// the strip (shown or not: the row does not change when a line comes and goes) and the
  /// buttons. What the driving controls keep clear of.
  std::vector<hy::Rect> pieces(const hy::Screen& screen);

 protected:
  void onEnable() override;
  void update() override;
};

}  // namespace content
