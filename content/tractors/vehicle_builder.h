// Builds a drivable tractor of the catalogue and a trolley: bodies, colliders, probes, hitch and
// controller, under the procedural art of content/art.
//
// Tractor: root tagged "MyTractor" (its body collider) with a Rigidbody and a VehicleController;
// the four corner probes of kProbeCorners (sensors tagged "TractorProbe"), the art's
// parts (front wheels "WheelFrontLeft" / "WheelFrontRight" steered by the controller, "Hitch" at
// the tow hitch; see content/art/tractor_art.h), and "EngineSounds" once awoken
// (the sound bank's idle and high engine loops and its crash thud).
// Trolley: root with a Rigidbody and a Trailer, both set from the kind's entry of the trolley
// catalogue; its body collider; the four corner probes tagged "Trolly" and the art's parts
// ("HitchRing" at the drawbar's ring).
#pragma once

#include <array>

#include "content/art/trolley_art.h"
#include "engine/core/math.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace vehicle {
class VehicleController;
}

namespace content {

struct TractorSpec;

/// Radius of the parking probes, metres. Each probe's centre is a corner of the footprint, and a
/// bay's trigger is inset by this radius, so a probe enters exactly when its corner crosses the
/// painted line: with all four in, the whole footprint is inside.
constexpr float kProbeRadius = 0.12f;

/// A parking probe: its child's name and its corner, as the sign of each half-extent.
struct ProbeCorner {
  const char* name;
  hy::Vec2 side;
};
inline constexpr std::array<ProbeCorner, 4> kProbeCorners{{
    {"FrontLeftProbe", {-1, 1}},
    {"FrontRightProbe", {1, 1}},
    {"RearLeftProbe", {-1, -1}},
    {"RearRightProbe", {1, -1}},
}};

/// Adds the tractor's controller to its root: a game adds its own subclass with its rules.
using AddController = vehicle::VehicleController& (*)(hy::GameObject& root);

/// A tractor of catalogue index `index` (0 for one outside the list) at a pose, driven by the
/// controls object `controls` (may be null: then it is not driven until one is set). Its
/// controller is the package's own unless `addController` is given.
hy::GameObject& buildTractor(hy::Runtime& runtime, int index, hy::Vec2 position, float degrees,
                             hy::GameObject* controls = nullptr, hy::GameObject* parent = nullptr,
                             AddController addController = nullptr);
/// Sets a VehicleController's handling from a catalogue entry.
void applySpec(hy::GameObject& tractor, const TractorSpec& spec);
/// A trolley of `kind` at a pose (its body's centre).
hy::GameObject& buildTrolley(hy::Runtime& runtime, hy::Vec2 position, float degrees,
                             hy::GameObject* parent = nullptr,
                             art::TrolleyKind kind = art::TrolleyKind::Hay);

}  // namespace content
