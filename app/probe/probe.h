// Answers a browser test's questions about the running game in one JSON reply: the active scene,
// whether named objects are active, where named buttons are on the page, stored values and what
// the steer-only pilot wants. The game's screen counts pixels from the bottom left; the page
// counts CSS pixels from the top left of the canvas, so rects are converted with the canvas's CSS
// size the query gives.
//
//   {"css": {"width": 1280, "height": 720}, "buttons": ["PlayButton"], "active": ["CompletePanel"],
//    "prefs": ["userConsent"]}
//   -> {"scene": "UIMainMenu", "loading": false, "time": 7.5, "frame": 450,
//       "screen": {"width": 1280, "height": 720},
//       "buttons": {"PlayButton": {"x": 370, "y": 155, "width": 540, "height": 170,
//                                  "centreX": 640, "centreY": 240, "tappable": true}},
//       "active": {"CompletePanel": false}, "prefs": {"userConsent": 1}, "saveProblem": "",
//       "pilot": {"state": "none", ...}}
#pragma once

#include <string>
#include <string_view>

namespace hy {
class PrefStore;
class Runtime;
}  // namespace hy

namespace app {

class SteerOnlyPilot;

/// The reply to `query` (a JSON object; every field optional). A query that is not JSON, or not
/// an object, gets {"error": "..."}. Buttons that are not found, or found but not tappable, say
/// why in their entry's "error". A stored value not in the store reads null. `pilot` may be null.
std::string answerProbe(const hy::Runtime& runtime, const hy::PrefStore& store,
                        const SteerOnlyPilot* pilot, std::string_view query);

/// Starts `pilot` on the level in play: {"ok": true}, or {"error": "why not"}.
std::string startPilot(hy::Runtime& runtime, SteerOnlyPilot& pilot);

}  // namespace app
