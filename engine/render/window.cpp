// SDL window, renderer and event pump.
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace hy {
namespace {

// Opens an SDL window with its renderer, and turns SDL's queued events into calls on the runtime
// and the input. Opening either yields a finished window or null with a reason; attaching then
// sets where keys and pointers go and offers the screen size as a runtime service. Each pump
// drains the whole queue: quit, pause and resize are handled even with no input attached, while
// keys, mouse and fingers are dropped. The stored screen size links the two halves, since resizes
// update it and pointer positions are scaled and flipped by it.
std::optional<Key> keyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_H:
      return Key::H;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Each early return destroys the half-built window, whose destructor releases just what was made
// so far. The SDL error text is copied before that cleanup runs, and `error` may be null.
std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<Window> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL could not start its video");
  std::unique_ptr<Window> w(new Window());
  // Set straight after the subsystem starts, so that every later failure still pairs the start
  // with a quit.
  w->videoStarted_ = true;
  // With no display SDL falls back to a driver that shows nothing: only take one if asked.
  const std::string picked = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL_GetHint also sees the environment variable of the same name, so a driver asked for either
  // way is accepted.
  if ((picked == "offscreen" || picked == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    if (error) *error = "SDL found no display and fell back to its '" + picked + "' driver";
    return nullptr;
  }
  // Has to happen before SDL_CreateRenderer, which reads the driver hint as it chooses.
  if (picked == "offscreen") {
    // Offscreen frames through GL are three times slower and differ run to run; the software
    // renderer is quick and exact. The environment still has the last word.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail("SDL could not open a window");
  const Uint32 flags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
  if (!w->renderer_) return fail("SDL could not make a renderer");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
    // Asking for vsync does not guarantee it, so what the renderer reports is kept rather than the
    // setting.
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  w->screen_.safe = settings.safeArea;
  // The drawable size can differ from the size asked for: 1280x720 points on a 2x display give
  // 2560x1440 pixels.
  w->refreshScreen();
  const char* driver = SDL_GetCurrentVideoDriver();
  Log::info(cat("Window ", w->screen_.width, "x", w->screen_.height, " (", driver ? driver : "?",
                ", ", w->rendererName(), w->vsync_ ? ", vsync" : "", ")"));
  return w;
}

// Goes in reverse order of creation, the renderer before its window; the checks let a partly
// opened window be destroyed too.
Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::attach(Runtime& runtime, Input* input) {
  input_ = input;
  runtime.provide<Screen>(&screen_);
}

std::string Window::rendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

void Window::refreshScreen() {
  int w = 0;
  int h = 0;
  // A failed query or an empty size leaves the last good size in place, so the screen never
  // becomes zero pixels wide or high.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    screen_.width = w;
    screen_.height = h;
  }
}

void Window::onInput(Runtime& runtime) {
  // Window points are scaled to drawable pixels (they differ on high-density screens).
  int ww = 1;
  int wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = static_cast<float>(screen_.width) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(screen_.height) / static_cast<float>(std::max(wh, 1));
  // SDL counts y down from the top, the input up from the bottom. With a 1280x720 window drawn at
  // 2560x1440, a click at (100, 50) becomes (200, 1340).
  auto mousePoint = [&](int x, int y) {
    return Vec2{static_cast<float>(x) * sx,
                static_cast<float>(screen_.height) - static_cast<float>(y) * sy};
  };
  // SDL gives fingers as fractions of the window, so they scale by the pixel size directly: (0.25,
  // 0.25) on 1280x720 becomes (320, 540).
  auto fingerPoint = [&](float x, float y) {
    return Vec2{x * static_cast<float>(screen_.width),
                (1 - y) * static_cast<float>(screen_.height)};
  };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        runtime.quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        runtime.setApplicationPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        runtime.setApplicationPaused(false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            refreshScreen();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            runtime.setApplicationPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            // Leaving the maximized state also sends this event, so only a paused application is
            // resumed.
            if (runtime.applicationPaused()) runtime.setApplicationPaused(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A release may go unreported once focus is gone, which would leave a pointer held
            // down.
            if (input_) input_->cancelAllPointers();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (!input_) break;
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Scancode code = e.key.keysym.scancode;
        // Escape counts twice, as back and then as its own key below; the Android back key has no
        // entry in keyOf and ends as back alone. Holding either gives a single back.
        if (code == SDL_SCANCODE_AC_BACK || code == SDL_SCANCODE_ESCAPE) {
          if (down && !e.key.repeat) input_->feedBack();
        }
        if (e.key.repeat) break;
        if (const auto key = keyOf(code)) input_->feedKey(*key, down);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches also arrive as fingers; their mouse copies would press twice.
        if (!input_ || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
          break;
        input_->feedPointer({kMousePointer,
                             e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                             mousePoint(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is held, so hovering feeds nothing.
        if (!input_ || e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
          break;
        input_->feedPointer(
            {kMousePointer, PointerPhase::Move, mousePoint(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // SDL can make finger events out of the mouse; those are skipped because the mouse cases
        // already feed them.
        if (!input_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        // Finger ids are small counters on every platform we ship on; they never collide with
        // the mouse's -1.
        const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
        input_->feedPointer({id, phase, fingerPoint(e.tfinger.x, e.tfinger.y)});
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace hy
