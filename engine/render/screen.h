// The size of the screen (the window's drawable area) in pixels, and the insets that keep
// buttons off rounded corners, notches and cut-outs. The window provides it as a runtime service;
// without a window (tests, headless runs) it is the default 1280x720 with no insets.
#pragma once

namespace hy {

class Runtime;

/// Pixels along each edge where the screen is there but a finger or an eye cannot use it.
struct ScreenInsets {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct Screen {
  constexpr Screen() = default;
  constexpr Screen(int w, int h, ScreenInsets insets = {}) : width(w), height(h), safe(insets) {}

  int width = 1280;
  int height = 720;
  /// What a phone's rounded corners and cut-out take from each edge.
  ScreenInsets safe;
};

/// The screen of `runtime`, or the default one when no window provides it.
Screen screenOf(const Runtime& runtime);

}  // namespace hy
