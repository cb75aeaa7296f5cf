// Small pictures for the level's screens, drawn from shapes in reference pixels (y up, centred
// on the origin, about 100 x 100): pause, gear, close cross, steering wheel, steer arrows, a
// check mark and the video badge of the skip button.
#pragma once

#include <memory>

#include "engine/render/drawing.h"

namespace content::screens {

/// Two rounded bars.
std::shared_ptr<const hy::Drawing> pauseIcon();
/// A cog with eight teeth and a hole.
std::shared_ptr<const hy::Drawing> gearIcon();
/// A thick X.
std::shared_ptr<const hy::Drawing> crossIcon();
/// A steering wheel seen from the driver's seat, rim and three spokes.
std::shared_ptr<const hy::Drawing> steeringWheelIcon();
/// A left and a right arrow button, as the steer buttons look.
std::shared_ptr<const hy::Drawing> arrowButtonsIcon();
/// A check mark, for a toggle that is on.
std::shared_ptr<const hy::Drawing> tickIcon();
/// A rounded screen with a play triangle: "watch a video".
std::shared_ptr<const hy::Drawing> videoIcon();

}  // namespace content::screens
