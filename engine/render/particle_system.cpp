// Particle emission, motion and drawing.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawing.h"

namespace hy {
namespace {

/// Long simulate() calls are cut into steps of this length so gravity and bursts stay accurate.
constexpr float kMaxStep = 1.0f / 30.0f;

// Built once on first use and kept for the program's run. The radius is 1, so draw() scales it by
// half the particle's diameter.
const Shape& unitCircle() {
  static const Shape s = [] {
    Shape c;
    c.points = ellipsePoints({}, {1, 1}, 0, 12);
    return c;
  }();
  return s;
}

const Shape& unitSquare() {
  static const Shape s = [] {
    Shape q;
    q.points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    return q;
  }();
  return s;
}

// Walks depth first, each child's systems before its descendants'. An inactive child is skipped
// with everything below it, and `object` itself is not looked at.
void collect(GameObject& object, std::vector<ParticleSystem*>& out) {
  for (GameObject* child : object.children()) {
    if (!child->activeInHierarchy()) continue;
    for (ParticleSystem* p : child->getComponents<ParticleSystem>())
      out.push_back(p);
    collect(*child, out);
  }
}

}  // namespace

// Starts with this component alone; another ParticleSystem on the same object is not included.
std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
  std::vector<ParticleSystem*> out{this};
  if (withChildren) collect(gameObject(), out);
  return out;
}

// Leaves living particles alone; callers that want an empty start clear them as well.
void ParticleSystem::restartCycle() {
  time_ = 0;
  emitCarry_ = 0;
  rng_ = 0;  // seeded at the first draw, so a seed set right after play still counts
}

void ParticleSystem::play(bool withChildren) {
  for (ParticleSystem* p : family(withChildren)) {
    if (p->playing_) continue;
    p->restartCycle();
    p->playing_ = true;
  }
}

void ParticleSystem::stop(bool withChildren) {
  for (ParticleSystem* p : family(withChildren))
    p->playing_ = false;
}

void ParticleSystem::clear(bool withChildren) {
  for (ParticleSystem* p : family(withChildren))
    p->particles_.clear();
}

// spawn() checks maxParticles each time, so whatever part of `count` exceeds the limit is dropped,
// not queued.
void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i)
    spawn();
}

// With `restart` and 0 seconds the system is left empty and playing at time 0; bursts set at 0
// fire in the next step.
void ParticleSystem::simulate(float seconds, bool withChildren, bool restart) {
  for (ParticleSystem* p : family(withChildren)) {
    if (restart) {
      p->particles_.clear();
      p->restartCycle();
      p->playing_ = true;
    }
    p->advance(seconds);
  }
}

bool ParticleSystem::isAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  std::vector<ParticleSystem*> children;
  collect(gameObject(), children);
  // Each is asked without its children because collect() has already listed the whole subtree.
  return std::any_of(children.begin(), children.end(),
                     [](const ParticleSystem* c) { return c->isAlive(false); });
}

void ParticleSystem::onEnable() {
  if (!playOnAwake) return;
  particles_.clear();
  restartCycle();
  playing_ = true;
}

void ParticleSystem::onDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::update() {
  const Time& t = runtime().time();
  advance(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

// Cuts the time into kMaxStep pieces and a shorter last one: 0.05 s becomes about 0.033 and 0.017.
// Zero or negative time does nothing.
void ParticleSystem::advance(float seconds) {
  while (seconds > 0) {
    const float dt = std::min(seconds, kMaxStep);
    step(dt);
    seconds -= dt;
  }
}

// Ages and moves the living particles first and emits afterwards, so a new particle stays at its
// starting point with age 0 until the next step.
void ParticleSystem::step(float dt) {
  // Held at 0 or above so strong drag stops a particle instead of turning it back: drag 40 over
  // 1/30 s would give about -0.33.
  const float keep = std::max(0.0f, 1 - drag * dt);
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime) return true;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    return false;
  });

  // The floor keeps a cycle from having no length, where span would be 0 and the loop below would
  // never use up `remaining`.
  const float cycle = std::max(duration, 0.01f);
  float remaining = dt;
  while (playing_ && remaining > 0) {
    // Stops at the cycle's end, so a step that crosses it is split and the rest is emitted in the
    // next cycle. Bursts are matched from time_ up to but not including end, so one that falls
    // between two steps of a cycle fires once, in the later step.
    const float span = std::min(remaining, cycle - time_);
    const float end = time_ + span;
    for (const Burst& b : bursts) {
      if (b.time >= time_ && b.time < end) emit(b.count);
    }
    // Carries fractions of a particle between steps: 10 per second over 1/30 s adds a third, so
    // one spawns about every third step. The carry is used up even when spawn() refuses at the
    // limit, so no backlog bursts out later.
    emitCarry_ += std::max(rateOverTime, 0.0f) * span;
    while (emitCarry_ >= 1 - 1e-4f) {  // tenths of a second add up to a hair under one
      spawn();
      emitCarry_ -= 1;
    }
    time_ = end;
    remaining -= span;
    if (time_ >= cycle) {
      if (looping) {
        time_ = 0;
      } else {
        time_ = cycle;
        playing_ = false;
      }
    }
  }
}

// Xorshift never turns a nonzero state into 0, which leaves 0 free to mean unseeded. The top 24
// bits fit a float exactly, so the result runs from 0 up to but not including 1.
float ParticleSystem::random01() {
  // xorshift32: small, fast and the same on every platform.
  if (rng_ == 0) rng_ = seed ? seed : 0x9E3779B9u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// The order of the random draws is part of the result: adding or moving one changes every effect
// for a given seed. At the limit it returns before drawing any number.
void ParticleSystem::spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const float heading = shape == EmitShape::Cone ? coneDirection + (random01() * 2 - 1) * coneSpread
                                                 : random01() * 360;
  const Vec2 dir = rotated({1, 0}, heading);
  // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half the
  // radius, and a quarter of the area lies within that.
  const float radius = shapeRadius * std::sqrt(random01());
  const Vec2 offset =
      shape == EmitShape::Cone ? rotated({radius, 0}, random01() * 360) : dir * radius;

  Particle p;
  // The floor keeps draw() from dividing age by zero.
  p.lifetime = std::max(pick(startLifetime), 1e-3f);
  p.size = pick(startSize);
  p.position = offset;
  p.velocity = dir * pick(startSpeed);
  if (simulationSpace == SimulationSpace::World) {
    // The position takes the object's full transform but the velocity only its rotation, so
    // scaling the object does not change the speed in world space.
    p.position = toWorld().apply(offset);
    p.velocity = rotated(p.velocity, transform().rotation());
  }
  particles_.push_back(p);
}

Affine ParticleSystem::toWorld() const {
  const Transform& t = transform();
  return Affine::trs(t.position(), t.rotation(), t.lossyScale());
}

void ParticleSystem::draw(DrawList& list, const Affine& worldToScreen) const {
  if (particles_.empty()) return;
  const Affine local = toWorld();
  const bool inLocal = simulationSpace == SimulationSpace::Local;
  const float scale = inLocal ? local.meanScale() : 1;
  const Shape& unit = squareParticles ? unitSquare() : unitCircle();
  const int64_t key = drawKey(DrawLayer::World, sortingOrder);
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Half the current diameter, which is the unit shape's scale. Size 0.2 with endSizeFactor 0
    // gives 0.05 halfway through life at scale 1. Local particles also grow with the object's mean
    // scale; world ones do not.
    const float half = 0.5f * p.size * (1 + (endSizeFactor - 1) * t) * scale;
    if (half <= 0) continue;
    const Vec2 at = inLocal ? local.apply(p.position) : p.position;
    list.addShape(unit, worldToScreen * Affine{half, 0, 0, half, at.x, at.y}, key,
                  startColor.mixed(endColor, t));
  }
}

}  // namespace hy
