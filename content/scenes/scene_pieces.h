// Pieces more than one scene builds: the ad manager, the off-screen arrow and the confetti of a
// parked bay.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/drawing.h"

namespace hy {
class GameObject;
class ParticleSystem;
class Runtime;
}  // namespace hy

namespace game {
class AdsManager;
}

namespace content {

/// A root object "AdsManager" with the game's ad manager. Every scene builder adds one (after the
/// sound manager), so any scene can be started directly: in a later scene the newcomer gives way
/// to the manager that survived.
game::AdsManager& addAdsManager(hy::Runtime& runtime);

/// An arrow pointing along +x with its tip just short of the origin, so that placed on the
/// screen's edge it stays whole on the screen.
std::shared_ptr<const hy::Drawing> indicatorArrow();

/// Confetti: a gold system with three coloured children, kept moving on frozen screens by
/// UnscaledTimeParticle, at `position` in `parent`'s space (the world's when null). Returns the
/// gold root, named "Confetti".
hy::ParticleSystem& buildConfetti(hy::Runtime& runtime, hy::GameObject* parent, hy::Vec2 position);

}  // namespace content
