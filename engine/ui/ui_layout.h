// Where one UI object lies within its parent, the rule the UI system draws and hits by and that
// every lookup of an object's rect shares: the canvas covers the screen, a SafeArea its parent
// less the screen's insets, a child of a RowLayout its place in the row, anything else its
// UiRect (no UiRect: its parent's rect).
#pragma once

#include "engine/core/math.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"

namespace hy {

class GameObject;

/// `object`'s rect in pixels, before any Transform scale, given its parent's rect (before the
/// scales above it too) and `scale` screen pixels per reference pixel.
Rect layoutInParent(const GameObject& object, const Rect& parentRect, float scale,
                    const Screen& screen);

/// The point `object` scales about (its UiRect's pivot; the centre without one), 0..1.
Vec2 pivotOf(const GameObject& object);

}  // namespace hy
