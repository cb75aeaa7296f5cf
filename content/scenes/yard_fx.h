// The level yard's effects and their sounds, set up on the objects the level scene builds: the
// splash of each pond, a startle for each animal, the crunch of each prop, and the dust and skid
// marks of a tractor.
#pragma once

namespace hy {
class GameObject;
class ParticleSystem;
class Runtime;
}  // namespace hy

namespace game {
class Dead_InWater;
class PropHit;
class WheelTrails;
}  // namespace game

namespace content {

/// Gives the water its splash (a spray on real time, on a child "Splash") and its own source
/// "SplashSound" with the splash's clip.
void addSplash(hy::Runtime& runtime, game::Dead_InWater& water);
/// Makes the animal startle when run into, its cry on its own source "StartleSound".
void addStartle(hy::Runtime& runtime, hy::GameObject& animal);
/// The prop crunches on each counted hit.
void addCrunch(game::PropHit& prop);
/// Gives the tractor its dust and skid marks: two world-space systems, "WheelDust" over the
/// ground and "SkidMarks" on it, fed by a game::WheelTrails at its rear axle.
game::WheelTrails& addWheelTrails(hy::Runtime& runtime, hy::GameObject& tractor, float rearAxle);

}  // namespace content
