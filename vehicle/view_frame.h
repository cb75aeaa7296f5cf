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

/// The largest rectangle (by area) inside `area` that overlaps none of `blocks`; `area` itself
/// when nothing is in the way, an empty rect at `area`'s centre when nothing is clear.
hy::Rect largestClearRect(const hy::Rect& area, std::span<const hy::Rect> blocks);

/// The screen of `screen` less its insets, less the pieces drawn or tapped under `overlays` (each
/// active piece with an Image or a Button that covers less than a third of the screen: a
/// full-screen group or backdrop holds pieces, it is not one) and less `keepClear`, in screen
/// pixels. Each piece is grown by `gap` reference pixels, so the yard kept in view does not touch
/// a control.
hy::Rect viewFrame(const hy::Runtime& runtime, const hy::Screen& screen,
                   std::span<const hy::GameObject* const> overlays,
                   const std::optional<hy::Rect>& keepClear, float gap = 16);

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

/// The box around `points`, grown by `margin` on every side.
hy::Rect boxAround(std::span<const hy::Vec2> points, float margin);

}  // namespace vehicle
