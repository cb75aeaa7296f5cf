// Pieces more than one scene builds: the off-screen arrow and the confetti of a parked bay.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/drawing.h"

namespace hy {
class GameObject;
class ParticleSystem;
class Runtime;
}  // namespace hy

namespace content {

/// An arrow pointing along +x with its tip just short of the origin, so that placed on the
/// screen's edge it stays whole on the screen.
std::shared_ptr<const hy::Drawing> indicatorArrow();

/// Confetti: a gold system with three coloured children, kept moving on frozen screens by
/// UnscaledTimeParticle. Returns the gold root, named "Confetti".
hy::ParticleSystem& buildConfetti(hy::Runtime& runtime, hy::GameObject* parent, hy::Vec2 position);

}  // namespace content
