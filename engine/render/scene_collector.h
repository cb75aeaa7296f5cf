// Gathers the scene's world drawing for one frame: sprites and particles, in draw order.
#pragma once

#include <span>

#include "engine/render/color.h"

namespace hy {

class Camera;
class DrawList;
class DrawSource;
class Runtime;

/// What the frame is cleared to when the scene has no camera.
inline constexpr Color kNoCameraBackground = Color::hex(0x263238);

/// Adds every enabled SpriteRenderer and ParticleSystem on an active object to `list`, in the
/// world layer keyed by sorting order (hierarchy order among equals), mapped through `camera`
/// at a whole-pixel offset. Static sprites (or with a static drawing) go to the list's still
/// layer, beneath the rest; shapes of the others that fall off the screen are left out.
void collectScene(const Runtime& runtime, const Camera& camera, DrawList& list);

/// Fills `list` afresh with a whole frame: the main camera's scene, then each draw source.
/// Returns the colour to clear to (the main camera's background).
Color composeFrame(const Runtime& runtime, std::span<DrawSource* const> sources, DrawList& list);

}  // namespace hy
