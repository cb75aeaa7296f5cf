// What the browser test calls from the page (through Module.ccall): the probe's JSON reply about
// the running game, and the start of the autopilot that only steers, so the test's own touches
// hold the pedals. Each returns JSON text that stays valid until that function is called again.
#include <emscripten/emscripten.h>

#include <string>
#include <utility>

#include "app/game_app.h"
#include "app/probe/probe.h"
#include "app/probe/steer_only_pilot.h"
#include "app/web/web_app.h"

namespace {

/// One pilot for the page's run: a new start replaces the last (which goes with its level).
app::SteerOnlyPilot& pagePilot() {
  static app::SteerOnlyPilot pilot;
  return pilot;
}

const char* keep(std::string& slot, std::string text) {
  slot = std::move(text);
  return slot.c_str();
}

constexpr const char* kNoGame = R"({"error":"the game is not running"})";

}  // namespace

extern "C" {

/// The probe's reply to `query` (a JSON object, see app/probe/probe.h).
EMSCRIPTEN_KEEPALIVE const char* hy_test_probe(const char* query) {
  static std::string reply;
  app::GameApp* game = web::currentApp();
  if (!game) return kNoGame;
  return keep(reply,
              app::answerProbe(game->runtime(), game->store(), &pagePilot(), query ? query : ""));
}

/// Starts the steer-only autopilot on the level in play: {"ok":true}, or {"error":"why"}.
EMSCRIPTEN_KEEPALIVE const char* hy_test_steer_only_autopilot() {
  static std::string reply;
  app::GameApp* game = web::currentApp();
  if (!game) return kNoGame;
  pagePilot() = app::SteerOnlyPilot();
  return keep(reply, app::startPilot(game->runtime(), pagePilot()));
}

}  // extern "C"
