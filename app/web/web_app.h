// The web program's running game, for the page's and the browser test's C exports.
#pragma once

namespace app {
class GameApp;
}

namespace web {

/// The game the browser's frame callback runs; null before main has started it and once the run
/// has ended.
app::GameApp* currentApp();

}  // namespace web
