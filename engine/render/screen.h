// The size of the screen (the window's drawable area) in pixels. The window provides it as a
// runtime service; without a window (tests, headless runs) it is the default 1280x720.
#pragma once

namespace hy {

class Runtime;

struct Screen {
  int width = 1280;
  int height = 720;
};

/// The screen of `runtime`, or the default one when no window provides it.
Screen screenOf(const Runtime& runtime);

}  // namespace hy
