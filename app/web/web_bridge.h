// The game's side of the page it runs in: calls into the page's `window.hitchyardPage`
// (web/page/page.js) and the wiring of a run to it. Only the web build compiles this.
#pragma once

#include <string>
#include <string_view>

namespace hy {
class PrefStore;
class Runtime;
}  // namespace hy

namespace web {

/// What a second tab tells the player about its progress (after "Progress could not be saved: ").
inline constexpr std::string_view kOtherTabReason = "the game is open in another tab";

/// True when another tab of the game held it before this one started (the page decides this
/// before main runs); this tab then plays without saving.
bool otherTabHoldsTheGame();
/// The store was written: the page copies the data folder back to the browser's storage.
void storeSaved();
/// Hands `url` to the page, which opens it in a new tab (and refuses anything but http and https
/// itself). The game reaches it through the URL opener connectPage provides, which has checked
/// the address already. False when the page did not open it.
bool openUrl(const std::string& url);
/// The game has ended (YES on the exit panel): the page shows its thanks page.
void gameOver();

/// Connects a started run to the page: links open in a new tab, every save is copied back to
/// the browser's storage, and a second tab plays without saving and says why. Call it once,
/// right after the run starts and before its first frame.
void connectPage(hy::Runtime& runtime, hy::PrefStore& store);

}  // namespace web
