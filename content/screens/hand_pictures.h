// The first-launch panel's moving pictures of each way to drive: a thumb turning the wheel, a
// thumb tapping the steer buttons, and a phone held in both hands with the steering under one
// thumb and the pedals under the other (mirrored for the left hand). Drawn for a moment of their
// loop, about 240 x 200 units around the origin.
#pragma once

#include <memory>

#include "engine/render/drawing.h"

namespace content::screens {

/// What a picture shows.
enum class HandPicture { Wheel, Buttons, RightHanded, LeftHanded };

/// The picture `seconds` into its loop (any value: it repeats every two seconds or so).
std::shared_ptr<const hy::Drawing> handPicture(HandPicture what, double seconds);

}  // namespace content::screens
