// A particle effect on a scene object: dust puffs, confetti, stars. It emits small round or
// square particles over time and in bursts, moves them with a start speed and gravity, and fades
// them from a start to an end colour. Deterministic: each system draws from its own seeded
// generator, never from a global one.
//
// Child systems are the particle systems on the object's descendants: play, stop, clear and
// simulate reach them too unless told otherwise. Each system advances itself every frame on
// scaled time (or on real time with useUnscaledTime); simulate() advances it by any time at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/affine.h"
#include "engine/render/color.h"

namespace hy {

class DrawList;

class ParticleSystem : public Copyable<ParticleSystem> {
 public:
  /// A value picked evenly between min and max for each particle.
  struct Range {
    float min = 0;
    float max = 0;
  };
  /// `count` particles at once when the playback time passes `time` (seconds into the cycle).
  struct Burst {
    float time = 0;
    int count = 10;
  };
  enum class EmitShape {
    Circle,  ///< from a disc of `shapeRadius`, flying outwards in any direction
    Cone,    ///< from a disc of `shapeRadius`, flying along `coneDirection` within +-`coneSpread`
  };
  enum class SimulationSpace {
    Local,  ///< particles ride along with the object
    World,  ///< particles stay where they were emitted
  };
  struct Particle {
    Vec2 position;  ///< metres, in the simulation space
    Vec2 velocity;  ///< metres per second
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;  ///< diameter at the start, metres
  };

  // ---- Main settings -------------------------------------------------------------------------
  /// Length of one emission cycle, seconds.
  float duration = 1;
  /// Start the cycle again when it ends; otherwise emission stops after `duration`.
  bool looping = true;
  Range startLifetime{1, 1};
  Range startSpeed{2, 2};
  /// Diameter, metres.
  Range startSize{0.2f, 0.2f};
  /// Size at the end of life as a fraction of the start size.
  float endSizeFactor = 1;
  Color startColor;
  /// Colour at the end of life; the default fades white out.
  Color endColor = Color{255, 255, 255, 0};
  /// Metres per second squared, in the simulation space.
  Vec2 gravity;
  /// Fraction of speed lost per second (0: none).
  float drag = 0;
  /// Particles per second while playing.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  EmitShape shape = EmitShape::Circle;
  float shapeRadius = 0;
  /// Degrees counter-clockwise from the object's x axis (cone only).
  float coneDirection = 90;
  /// Half the cone's opening, degrees.
  float coneSpread = 25;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  /// Play from the start each time the component is enabled.
  bool playOnAwake = true;
  /// Emission pauses while this many particles live.
  int maxParticles = 200;
  /// Advance on real frame time, so the effect moves on frozen screens (time scale 0).
  bool useUnscaledTime = false;
  /// Seeds the system's generator when it starts playing from the beginning.
  uint32_t seed = 1;
  /// Draw order in the world layer, like SpriteRenderer::sortingOrder.
  int sortingOrder = 0;
  /// Draw squares instead of circles (confetti).
  bool squareParticles = false;

  // ---- Control --------------------------------------------------------------------------------
  /// Starts playing; a stopped or finished system starts its cycle from the beginning, a playing
  /// one goes on as it was.
  void play(bool withChildren = true);
  /// Stops emitting; living particles play out their lives.
  void stop(bool withChildren = true);
  /// Removes every living particle.
  void clear(bool withChildren = true);
  /// Emits `count` particles at once, playing or not.
  void emit(int count);
  /// Advances by `seconds` at once, as if that much time had passed, without starting over;
  /// with `restart` it clears and plays from the beginning first. A stopped system only moves
  /// its living particles.
  void simulate(float seconds, bool withChildren = true, bool restart = false);

  /// Emitting (in its cycle).
  bool isPlaying() const { return playing_; }
  /// Emitting or with particles left, this system or (withChildren) one of its children.
  bool isAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds into the current cycle.
  float playbackTime() const { return time_; }

  /// Adds the living particles to `list`, in the world layer at sortingOrder; `worldToScreen`
  /// is the camera's map.
  void draw(DrawList& list, const Affine& worldToScreen) const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  /// The systems that `withChildren` reaches: this one, then those on active descendants.
  std::vector<ParticleSystem*> family(bool withChildren);
  void restartCycle();
  /// One simulation step of at most a frame's length.
  void step(float dt);
  void advance(float seconds);
  void spawn();
  float random01();
  float pick(Range r) { return r.min + (r.max - r.min) * random01(); }
  Affine toWorld() const;

  std::vector<Particle> particles_;
  float time_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0;  // 0: not seeded yet
  bool playing_ = false;
};

}  // namespace hy
