// The parking spot: a bay with a white border in a dark outline, hatched on its inside (each
// level sizes its own; 3.2 x 5.5 m in showcases and icons) with a big arrow toward local +y (the
// way to drive in), and a green glow over it that pulses until the vehicle is parked.
#pragma once

#include <memory>

#include "engine/render/drawing.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace content::art {

/// The bay of showcases and icons, metres.
inline constexpr hy::Vec2 kBaySize{3.2f, 5.5f};

/// The painted bay with its arrow, `size` out to the middle of its lines.
std::shared_ptr<const hy::Drawing> parkingBay(hy::Vec2 size = kBaySize);
/// The glow: soft green bands along the bay's edge and a faint fill.
std::shared_ptr<const hy::Drawing> parkingGlow(hy::Vec2 size = kBaySize);

/// The lit mark of one corner (BayCornerMarks::cornerOf's order) of a bay of `size`.
std::shared_ptr<const hy::Drawing> bayCornerMark(hy::Vec2 size, int corner);

/// Builds "Bay" (the pad and the arrow), "BayBorder", "Glow" (with a ParkingSpotGlow) and
/// "CornerMark0".."CornerMark3" (hidden until lit) under `parent`, and a BayCornerMarks on `parent`
/// that lights them; returns the glow.
hy::GameObject& buildParkingSpotArt(hy::Runtime& runtime, hy::GameObject& parent,
                                    hy::Vec2 size = kBaySize);

}  // namespace content::art
