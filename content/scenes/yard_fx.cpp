// The yard's splash, startle, crunch, dust and skid marks.
#include "content/scenes/yard_fx.h"

#include "content/art/sorting_order.h"
#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/color.h"
#include "engine/render/particle_system.h"
#include "game/fx/WheelTrails.h"
#include "game/level/AnimalStartle.h"
#include "game/level/Dead_InWater.h"
#include "game/level/PropHit.h"

namespace content {

namespace {

using hy::Color;
using hy::ParticleSystem;

/// The biggest pools a tractor's trails keep: a puff lives under a second and a mark a few, so
/// these hold the busiest stretch of driving without dropping any.
constexpr int kDustPool = 40;
constexpr int kSkidPool = 160;

hy::AudioSource& ownSource(hy::Runtime& rt, hy::GameObject& parent, const char* name) {
  auto& s = rt.createObject(name, &parent).addComponent<hy::AudioSource>();
  s.playOnAwake = false;
  return s;
}

/// A system that lays what it is given where it is told and nothing on its own.
ParticleSystem& trailSystem(hy::Runtime& rt, hy::GameObject& parent, const char* name) {
  auto& p = rt.createObject(name, &parent).addComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.rateOverTime = 0;
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  return p;
}

}  // namespace

void addSplash(hy::Runtime& rt, game::Dead_InWater& water) {
  hy::GameObject& pond = water.gameObject();
  auto& p = rt.createObject("Splash", &pond).addComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.duration = 0.5f;
  p.rateOverTime = 24;
  p.bursts = {{0, 30}};
  p.startLifetime = {0.5f, 1.0f};
  p.startSpeed = {1.5f, 4.5f};
  p.drag = 2.2f;
  p.startSize = {0.22f, 0.5f};
  p.endSizeFactor = 1.6f;
  p.startColor = Color::hex(0xE1F5FE, 235);
  p.endColor = Color::hex(0xB3E5FC, 0);
  p.shape = ParticleSystem::EmitShape::Circle;
  p.shapeRadius = 0.6f;
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  p.useUnscaledTime = true;
  p.sortingOrder = sorting::kFx;
  p.maxParticles = 60;
  p.seed = 0x5B1A5;
  p.gameObject().setActive(false);  // until the tractor goes in: no update for a still pond
  water.splash = &p;
  water.splashSound = &ownSource(rt, pond, "SplashSound");
  water.splashClip = sounds::clip("SplashSound");
}

void addStartle(hy::Runtime& rt, hy::GameObject& animal) {
  auto& startle = animal.addComponent<game::AnimalStartle>();
  startle.sound = &ownSource(rt, animal, "StartleSound");
  startle.clip = sounds::clip("StartleSound");
}

void addCrunch(game::PropHit& prop) {
  prop.crunchClip = sounds::clip("CrunchSound");
}

game::WheelTrails& addWheelTrails(hy::Runtime& rt, hy::GameObject& tractor, float rearAxle) {
  ParticleSystem& dust = trailSystem(rt, tractor, "WheelDust");
  dust.startLifetime = {0.6f, 0.9f};
  dust.startSpeed = {0.2f, 0.7f};
  dust.drag = 1.5f;
  dust.startSize = {0.45f, 0.7f};
  dust.endSizeFactor = 2.4f;
  dust.startColor = Color::hex(0xE8D5AE, 150);
  dust.endColor = Color::hex(0xD7C29A, 0);
  dust.shapeRadius = 0.15f;
  dust.sortingOrder = sorting::kShadows + 1;
  dust.maxParticles = kDustPool;
  dust.seed = 0xD057;

  ParticleSystem& skids = trailSystem(rt, tractor, "SkidMarks");
  skids.startLifetime = {3.5f, 3.5f};
  skids.startSpeed = {0, 0};
  skids.startSize = {0.4f, 0.4f};
  skids.startColor = Color::hex(0x4E3B2A, 135);
  skids.endColor = Color::hex(0x4E3B2A, 0);
  skids.sortingOrder = sorting::kTracks + 1;
  skids.maxParticles = kSkidPool;
  skids.seed = 0x5C1D;

  auto& trails = tractor.addComponent<game::WheelTrails>();
  trails.dust = &dust;
  trails.skids = &skids;
  trails.rearAxle = rearAxle;
  return trails;
}

}  // namespace content
