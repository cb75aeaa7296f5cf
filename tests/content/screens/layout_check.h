// The layout check every screen's test runs at every screen shape: each element a player taps is
// fully on screen, inside the safe area, clear of every other element and of the banner strip,
// and at least 9 mm tall; no text runs out of its box or off the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/render/screen.h"

namespace hy {
class Runtime;
}

namespace content::test {

/// One screen shape the layouts are made for.
struct LayoutShape {
  const char* name;
  hy::Screen screen;
};

/// The shapes from a 4:3 tablet to a 21:9 phone with its rounded corners and cut-out.
const std::vector<LayoutShape>& layoutShapes();

/// The shape named `name` ("4:3", "16:9", ...); fails the test when there is none.
const LayoutShape& layoutShape(const std::string& name);

/// Every problem on what the runtime shows now, one line each:
/// "<screen> at <shape>: <element object name>: <what is wrong>".
///
/// Interactive elements (the active, interactable buttons and toggles, the drag areas and the
/// links of rich texts on the active canvases) must be fully on the screen, inside its safe area,
/// at least 110 reference pixels tall, and clear of every other element that catches pointers
/// and of the banner strip, which counts on every screen (a banner can be up on each) but not for
/// the banner's own parts. Texts must fit their box, the screen and the panel they are written
/// on (the nearest coloured Image at or above them), keep off the banner strip and not lie under
/// a panel drawn over them. Whatever lies under an open panel's backdrop (an element that fills
/// the screen and catches every tap) is not on the screen for the player and is not checked.
///
/// Texts are measured with the runtime's TextMetrics: provide the real font for a check that
/// matches the screen. It judges what is laid out now: let opening animations finish first.
std::vector<std::string> checkLayout(hy::Runtime& runtime, const std::string& screenName,
                                     const std::string& shapeName);

/// The pieces laid over the yard in play, each a panel of its own whatever catches taps: the top
/// row (instruction strip, timer card, health bar, gear, pause) and the thumbs' controls.
const std::vector<const char*>& playPieces();

/// Every pair of the active pieces named `pieces` (and the banner strip) that lie one over the
/// other on what the runtime shows now, one line each:
/// "<screen> at <shape>: <piece> overlaps <piece> at <rect>". A piece inside another (the health
/// bar on the timer card) is part of it. Panels that let taps through are not seen by
/// checkLayout's cover test, so this looks at the rects themselves.
std::vector<std::string> checkApart(hy::Runtime& runtime, const std::string& screenName,
                                    const std::string& shapeName,
                                    const std::vector<const char*>& pieces = playPieces());

}  // namespace content::test
