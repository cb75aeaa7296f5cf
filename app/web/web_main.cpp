// hitchyard in the browser: the page's frame callback runs the app's one frame step.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "app/game_app.h"
#include "app/options.h"
#include "app/web/web_app.h"
#include "app/web/web_bridge.h"

namespace {

/// The app lives for the page's life: main returns at once and the browser calls frame() from
/// then on, so nothing on main's stack may hold it.
app::GameApp* theApp = nullptr;

void frame(void* data) {
  auto* game = static_cast<app::GameApp*>(data);
  if (game->frame(false)) return;
  emscripten_cancel_main_loop();
  game->finish();
  // The run is over (YES on the exit panel): the page says thanks and offers another game.
  theApp = nullptr;
  delete game;
  web::gameOver();
}

}  // namespace

app::GameApp* web::currentApp() {
  return theApp;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void hy_web_page_hidden() {
  if (theApp) theApp->enterBackground();
}

EMSCRIPTEN_KEEPALIVE void hy_web_page_shown() {
  if (theApp) theApp->enterForeground();
}

EMSCRIPTEN_KEEPALIVE void hy_web_back() {
  if (theApp) theApp->pressBack();
}

}  // extern "C"

int main() {
  // The web has no command line: the page mounts the player's folder at /data before main.
  app::Options options;
  options.dataDir = "/data";
  // The window starts at the canvas's size on the page (CSS pixels; SDL scales by the device's
  // pixel ratio) and follows it from there.
  double cssWidth = 0;
  double cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) ==
          EMSCRIPTEN_RESULT_SUCCESS &&
      cssWidth >= 1 && cssHeight >= 1) {
    options.windowWidth = static_cast<int>(cssWidth + 0.5);
    options.windowHeight = static_cast<int>(cssHeight + 0.5);
    options.windowGiven = true;
  }
  int exitCode = 0;
  std::unique_ptr<app::GameApp> started = app::GameApp::start(options, &exitCode);
  if (!started) return exitCode;
  // Saves go back to the browser's storage, links open in a tab, a second tab does not save.
  web::connectPage(started->runtime(), started->store());
  theApp = started.release();
  // 0: at the browser's own frame rate; false: main returns now, the loop keeps the page alive.
  emscripten_set_main_loop_arg(frame, theApp, 0, false);
  return 0;
}
