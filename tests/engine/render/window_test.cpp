// The window on SDL's offscreen driver: events into input, quit and pause, resizes, and frames
// drawn and captured before they are presented.
#include "engine/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace hy {
namespace {

// Feeds SDL events to a real window on the offscreen driver and checks what reaches the input, the
// runtime and the drawn frame. Events wait in SDL's queue until a frame runs, so a test pushes
// them first, then steps the driver, then looks at the results. The fixture attaches the window to
// the runtime and input and registers both as systems; TearDown undoes this before the members are
// destroyed.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With another driver the tests are skipped, not failed. TearDown still runs after a skip,
    // with `window` null.
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (!video || std::string(video) != "offscreen") {
      GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
    }
    std::string error;
    window = Window::open({}, &error);
    ASSERT_NE(window, nullptr) << error;
    window->attach(rt, &input);
    rt.addSystem(*window);
    rt.addSystem(input);
  }
  void TearDown() override {
    rt.removeSystem(input);
    if (window) rt.removeSystem(*window);
    // The members are destroyed in reverse order, so the window goes before the runtime, which
    // must not be left holding the window's screen.
    rt.provide<Screen>(nullptr);
  }

  // Takes the event by value, and SDL_PushEvent copies it again into the queue, so a test may
  // change and reuse its own. The return value is 1 when queued, 0 when filtered out and negative
  // on error.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event key(Uint32 type, SDL_Scancode code) {
    // Zeroing leaves the repeat count at 0, so the event reads as a first press, and leaves the
    // keycode empty: only the scancode names the key.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
  }
  SDL_Event windowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window->sdlWindow());
    return e;
  }

  Input input;
  Runtime rt;
  HeadlessDriver driver{rt};
  // Declared last so that it is destroyed first, while the runtime and input it is attached to
  // still exist.
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensLandscapeAndProvidesItsScreen) {
  EXPECT_EQ(window->screen().width, 1280);
  EXPECT_EQ(window->screen().height, 720);
  EXPECT_EQ(rt.service<Screen>()->width, 1280);
  SDL_SetWindowSize(window->sdlWindow(), 800, 600);
  // This event carries no size, as data1 and data2 are zero, so 800x600 has to be read from the
  // window itself.
  push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  driver.step(1);
  EXPECT_EQ(screenOf(rt).width, 800);
  EXPECT_EQ(screenOf(rt).height, 600);
}

TEST_F(WindowTest, KeysBackAndPointersReachTheInputBottomLeftBased) {
  push(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  push(key(SDL_KEYDOWN, SDL_SCANCODE_H));
  push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 100;
  mouse.button.y = 20;
  push(mouse);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  push(finger);
  driver.step(1);

  EXPECT_TRUE(input.keyPressed(Key::Left));
  EXPECT_TRUE(input.keyHeld(Key::H));
  EXPECT_TRUE(input.backPressed()) << "Escape is the back key";
  ASSERT_EQ(input.pointersDown().size(), 2u);
  EXPECT_EQ(input.pointersDown()[0].id, kMousePointer);
  EXPECT_FLOAT_EQ(input.pointersDown()[0].position.x, 100);
  // SDL counts y from the top: 720 - 20 = 700.
  EXPECT_FLOAT_EQ(input.pointersDown()[0].position.y, 700);
  EXPECT_EQ(input.pointersDown()[1].id, 3);
  // Finger positions are fractions of the window: 0.5 * 1280 = 640 across, and (1 - 0.25) * 720 =
  // 540 up.
  EXPECT_FLOAT_EQ(input.pointersDown()[1].position.x, 640);
  EXPECT_FLOAT_EQ(input.pointersDown()[1].position.y, 540);

  push(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  push(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
  // Neither the mouse button nor the finger gets an up event, so only the lost focus can release
  // them.
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  driver.step(1);
  EXPECT_TRUE(input.keyReleased(Key::Left));
  EXPECT_TRUE(input.backPressed()) << "the device back key";
  EXPECT_TRUE(input.pointersDown().empty()) << "focus lost releases every pointer";
}

TEST_F(WindowTest, MinimiseAndBackgroundPauseAndQuitQuits) {
  push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  driver.step(1);
  EXPECT_TRUE(rt.applicationPaused());
  push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  driver.step(1);
  EXPECT_FALSE(rt.applicationPaused());
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  push(e);
  driver.step(1);
  EXPECT_TRUE(rt.applicationPaused());
  e.type = SDL_APP_DIDENTERFOREGROUND;
  push(e);
  driver.step(1);
  EXPECT_FALSE(rt.applicationPaused());
  e.type = SDL_QUIT;
  push(e);
  driver.step(1);
  EXPECT_TRUE(rt.hasQuit());
}

TEST_F(WindowTest, DrawsFramesThatShowSomethingNewAndCapturesBeforePresenting) {
  auto bale = std::make_shared<Drawing>();
  bale->circle({}, 2, Color::hex(0xF2C94C));
  rt.createObject("Camera").addComponent<Camera>();
  GameObject& baleObject = rt.createObject("Bale");
  baleObject.addComponent<SpriteRenderer>(bale);
  RenderSystem render(*window, nullptr);
  rt.addSystem(render);
  EXPECT_TRUE(rt.frame(1 / 60.0f).drew);
  EXPECT_FALSE(rt.frame(1 / 60.0f).drew) << "a still frame is not drawn again";
  baleObject.transform().setPosition({0.5f, 0});
  EXPECT_TRUE(rt.frame(1 / 60.0f).drew) << "one that moved is";
  // The first frame and the moved one were drawn; the still frame between them added nothing.
  EXPECT_EQ(render.framesDrawn(), 2);
  EXPECT_FALSE(render.capture());
  // Moving back to the origin puts the bale at the middle of the view for the pixel check below,
  // and makes the next step draw frame 3. The step after it changes nothing, so only the requested
  // capture makes it frame 4.
  baleObject.transform().setPosition({0, 0});
  driver.step(1);
  render.requestCapture();
  driver.step(1);
  EXPECT_EQ(render.framesDrawn(), 4) << "a capture draws a still frame too";
  ASSERT_TRUE(render.capture());
  // The world origin falls on the centre of the 1280x720 window, inside the circle of radius 2;
  // (5, 5) is far out in a corner.
  EXPECT_EQ(render.capture()->pixel(640, 360), Color::hex(0xF2C94C));
  EXPECT_EQ(render.capture()->pixel(5, 5), Camera{}.background);
  // `render` is a local that ends before the runtime does, so it has to be unregistered here.
  rt.removeSystem(render);
}

}  // namespace
}  // namespace hy
