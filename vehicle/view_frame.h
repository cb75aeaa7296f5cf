// The part of the screen where the yard can be seen: the screen less its safe insets and less
// everything laid over it (the top row, the driving controls, the banner strip). The follow camera
// frames the rig inside it and the edge arrow stands on its border.
//
// It is one rectangle, the largest clear of every piece laid over the screen, rather than the
// exact free shape around them: a camera frames into a rectangle, and a player reads the yard
// between the top row and the thumbs' controls as one window.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"

namespace hy {
class Camera;
class GameObject;
class Runtime;
}  // namespace hy

namespace vehicle {

/// The largest rectangle inside `area` that overlaps none of `blocks`: the one with the longest
/// shorter side (a rig turns, so a square window holds it best), less a little for lying away
/// from the middle, then the largest; `area` itself when nothing is in the way, an empty rect at
/// `area`'s centre when nothing is clear.
hy::Rect largestClearRect(const hy::Rect& area, std::span<const hy::Rect> blocks);

/// The yard's window on the screen, screen pixels (origin at the bottom left).
struct ViewFrame {
  /// The screen less its safe insets.
  hy::Rect area;
  /// What lies over the yard in it.
  std::vector<hy::Rect> blocks;
  /// The largest rect clear of the blocks: where the camera centres the rig and the arrow
  /// stands.
  hy::Rect clear;
};

/// The frame of a whole screen with nothing over it.
ViewFrame wholeScreen(const hy::Screen& screen);

/// The screen of `screen` less its insets, less the pieces drawn or tapped under `overlays` (each
/// active piece with an Image or a Button that covers less than a third of the screen: a
/// full-screen group or backdrop holds pieces, it is not one) and less `keepClear`. Each piece is
/// grown by `gap` reference pixels, so the yard kept in view does not touch a control.
ViewFrame viewFrame(const hy::Runtime& runtime, const hy::Screen& screen,
                    std::span<const hy::GameObject* const> overlays,
                    const std::optional<hy::Rect>& keepClear, float gap = 16);

/// The camera centre nearest `centre` at which a camera of `halfHeight` on `screen` shows each
/// of the world boxes `boxes` (the bodies of a rig) wholly inside the frame's area and clear of
/// every block; nothing when no place on the screen holds them at that size.
std::optional<hy::Vec2> placeBoxes(const ViewFrame& frame, const hy::Screen& screen,
                                   std::span<const hy::Rect> boxes, hy::Vec2 centre,
                                   float halfHeight);

/// A screen rect (pixels) as the world rect the camera shows in it.
hy::Rect worldRectOf(const hy::Camera& camera, const hy::Rect& pixels);

/// Where a view frame lies on the screen as the camera sees it: offsets from the screen's centre
/// in half-heights of the screen (so the whole 16:9 screen is x -16/9..16/9, y -1..1). A world
/// point w is in the frame of a camera at c with half-height s when c + min*s <= w <= c + max*s.
hy::Rect frameInHalfHeights(const hy::Screen& screen, const hy::Rect& pixels);

/// Where a camera stands and how much it shows.
struct Framing {
  hy::Vec2 centre;
  float halfHeight = 0;
};

/// The camera that shows `box` (world) inside `frame` (in half-heights, as above) at the least
/// half-height from `minHalfHeight` up, standing as near as it can to the one that puts `focus`
/// in the middle of the frame. The half-height may pass `maxHalfHeight` only when the box needs
/// it; check fits() first where that matters.
Framing frameBox(const hy::Rect& frame, const hy::Rect& box, hy::Vec2 focus, float minHalfHeight);

/// The half-height `box` needs to fit inside `frame`.
float halfHeightFor(const hy::Rect& frame, const hy::Rect& box);

/// Adds the corners of the object's box colliders (triggers too when `triggers`), world metres;
/// its position when it has none.
void addBodyCorners(const hy::GameObject& object, bool triggers, std::vector<hy::Vec2>& out);

/// Adds the world boxes of the object's solid box colliders, each cut into `slices` along its
/// length so that a body lying askew is not taken for the whole square around it, each grown by
/// `grow` metres; a box at its position when it has none.
void addBodyBoxes(const hy::GameObject& object, int slices, float grow, std::vector<hy::Rect>& out);

/// The box around `points`, grown by `margin` on every side.
hy::Rect boxAround(std::span<const hy::Vec2> points, float margin);

}  // namespace vehicle
