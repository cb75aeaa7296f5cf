// The game's window: an SDL window with an accelerated (or, offscreen, software) renderer, its
// drawable size as the runtime's Screen, and the platform's events turned into Input, quit and
// pause. Add it as a runtime system before the Input system, so a frame's events are fed before
// Input dispatches them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/runtime_system.h"
#include "engine/render/screen.h"

struct SDL_Renderer;
struct SDL_Window;

namespace hy {

class Input;

struct WindowSettings {
  /// Landscape phone proportions by default; the window can be resized.
  int width = 1280;
  int height = 720;
  std::string title = "Hitchyard";
  /// Wait for the display's refresh on present.
  bool vsync = true;
  /// Insets to report as the screen's safe area, as a phone's corners and cut-out would (a
  /// desktop window has none).
  ScreenInsets safeArea;
};

class Window final : public RuntimeSystem {
 public:
  /// Starts SDL's video and opens the window and its renderer. Null when it cannot, with SDL's
  /// reason in `error`; also when there is no display and SDL_VIDEODRIVER did not ask for the
  /// offscreen driver (a window nobody can see is a fault, not a way to run).
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string* error = nullptr);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Provides the screen to `runtime` and feeds the events to `input` (may be null). The runtime
  /// keeps a pointer to the screen: destroy the runtime first, or provide<Screen>(nullptr).
  void attach(Runtime& runtime, Input* input);

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* sdlWindow() const { return window_; }
  /// The drawable area, pixels.
  Screen screen() const { return screen_; }
  /// The renderer waits for the display on present; otherwise the caller must pace frames.
  bool vsync() const { return vsync_; }
  /// The renderer's name ("software", "opengl", ...).
  std::string rendererName() const;

  /// Reads every pending event: pointers and keys to the input, quit, pause and resize.
  void onInput(Runtime& runtime) override;

 private:
  Window() = default;
  void refreshScreen();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Screen screen_;
  Input* input_ = nullptr;
  bool vsync_ = false;
  bool videoStarted_ = false;
};

}  // namespace hy
