// The root of a screen-space UI: everything under its object is laid out on the whole screen,
// scaled from a reference resolution so the same layout fits any landscape phone. The canvas's
// own object covers the whole screen (a UiRect on it is not used); a Canvas further down starts
// a canvas of its own, drawn and hit by its own sort order.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"

namespace hy {

class Canvas : public Copyable<Canvas> {
 public:
  /// The screen the layout is authored for, pixels.
  Vec2 referenceResolution{1920, 1080};
  /// Canvases stack by this: higher draws on top and is hit first (-9999..9999).
  int sortOrder = 0;
  /// Draw in DrawLayer::Overlay (ads, covers) instead of DrawLayer::Ui; an overlay canvas is
  /// above and hit before every UI canvas, whatever the sort orders.
  bool overlay = false;
  /// Grow with the player's UI size (hy::UiScale). A screen whose layout already fills the
  /// reference height, with no room to grow into, keeps its size and lets only its cards grow
  /// (content::cardRoom); the ads' overlay does not follow it (the strip is the network's size).
  bool followsUiScale = true;
  /// The least reference pixels (width, height; 0: no limit) the layout needs: the UI size grows
  /// it only as far as the screen keeps that many, never below 100 %.
  Vec2 minReference{0, 0};

  /// Screen pixels per reference pixel: the screen height over the reference height ("match
  /// height"), so a 1080-pixel-tall reference layout fills the screen's height, times uiScale().
  float scaleFactor(const Screen& screen) const;
  /// The part of scaleFactor that is the player's UI size on `screen`: hy::UiScale::current()
  /// as far as minReference allows, or 1 for a canvas that does not follow it.
  float uiScale(const Screen& screen) const;
  DrawLayer layer() const { return overlay ? DrawLayer::Overlay : DrawLayer::Ui; }

 protected:
  /// Tells the UI system, so that it need not search the scene for canvases every frame.
  void onEnable() override;
};

}  // namespace hy
