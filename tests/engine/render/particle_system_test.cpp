// Particle systems: emission, advancing by a given time with children, unscaled time, drawing.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"

namespace hy {
namespace {

// Exercises particle systems on a bare runtime, with time moved in two ways: the driver steps
// whole frames, which obey the time scale unless a system opts out, while simulate() advances a
// system directly by the seconds given. effect() sets round numbers, so the expected counts are
// rate times seconds as long as no particle has reached the end of its life. The tests then
// override single settings before moving time on.
class ParticleSystemTest : public ::testing::Test {
 protected:
  /// A system emitting 10 a second for a 2 s cycle, particles living 5 s.
  ParticleSystem& effect(GameObject& on, bool loop = true) {
    ParticleSystem& p = on.addComponent<ParticleSystem>();
    p.duration = 2;
    p.looping = loop;
    p.rateOverTime = 10;
    // Equal ends fix the lifetime at 5 s, longer than the runs that count on the rate, so no death
    // disturbs their totals.
    p.startLifetime = {5, 5};
    return p;
  }

  Runtime rt;
  // Declared after rt because it is built from it; members are constructed in the order they are
  // declared.
  HeadlessDriver driver{rt};
};

TEST_F(ParticleSystemTest, PlaysOnAwakeOnScaledTime) {
  ParticleSystem& p = effect(rt.createObject("Dust"));
  EXPECT_TRUE(p.isPlaying());
  driver.step(60);  // 1 s
  EXPECT_EQ(p.particleCount(), 10);
  rt.time().setTimeScale(0);
  driver.step(60);
  EXPECT_EQ(p.particleCount(), 10) << "frozen with the time scale";
  EXPECT_NEAR(p.playbackTime(), 1, 1e-3f);
}

TEST_F(ParticleSystemTest, UnscaledSystemsKeepMovingAtTimeScaleZero) {
  ParticleSystem& p = effect(rt.createObject("Confetti"));
  p.useUnscaledTime = true;
  p.gravity = {0, -10};
  rt.time().setTimeScale(0);
  driver.step(60);
  EXPECT_EQ(p.particleCount(), 10);
  // One second at -10 brings the first particle to about -10; the bound of -5 leaves room for its
  // starting velocity and for the moment it was emitted.
  EXPECT_LT(p.particles().front().velocity.y, -5) << "gravity acted in real time";
}

TEST_F(ParticleSystemTest, SimulateAdvancesChildrenWithoutRestarting) {
  GameObject& root = rt.createObject("Stars");
  GameObject& child = rt.createObject("Sparkles", &root);
  GameObject& grandchild = rt.createObject("Glints", &child);
  ParticleSystem& p = effect(root);
  ParticleSystem& c = effect(child);
  ParticleSystem& g = effect(grandchild);
  rt.time().setTimeScale(0);  // only simulate moves them

  p.simulate(1.0f);
  for (ParticleSystem* s : {&p, &c, &g}) {
    EXPECT_EQ(s->particleCount(), 10);
    EXPECT_NEAR(s->playbackTime(), 1, 1e-3f);
  }
  // Kept to show that the second call ages this same particle by 0.5 s; a restart would have put a
  // younger one in front.
  const float firstAge = p.particles().front().age;
  p.simulate(0.5f);  // goes on from where it was
  EXPECT_EQ(p.particleCount(), 15);
  EXPECT_NEAR(p.particles().front().age, firstAge + 0.5f, 1e-3f);
  EXPECT_NEAR(c.playbackTime(), 1.5f, 1e-3f);

  // The second argument leaves the children out. The root has now run 2.5 s, past its 2 s cycle,
  // and still reaches 25 because it loops.
  p.simulate(1.0f, false);
  EXPECT_EQ(p.particleCount(), 25);
  EXPECT_EQ(c.particleCount(), 15) << "children left alone";

  // The third argument restarts, down to the grandchild: its clock stood at 1.5 s and must read
  // 0.5, not 2.
  p.simulate(0.5f, true, true);
  EXPECT_EQ(p.particleCount(), 5) << "restart clears and plays from the beginning";
  EXPECT_NEAR(g.playbackTime(), 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, BurstsLoopsAndTheEndOfACycle) {
  ParticleSystem& p = effect(rt.createObject("Pop"), false);
  p.rateOverTime = 0;
  // Pairs of time in the cycle and count. With the rate at 0, these are the sole source of
  // particles.
  p.bursts = {{0, 30}, {1.5f, 5}};
  p.startLifetime = {0.5f, 0.5f};
  p.simulate(0.1f);
  EXPECT_EQ(p.particleCount(), 30);
  p.simulate(1.5f);  // the first burst died at 0.5 s; the second came at 1.5 s
  EXPECT_EQ(p.particleCount(), 5);
  // Now at 2.6 s: the five from 1.5 s died at 2.0 s, just as the cycle ended, so the system is
  // neither playing nor holding particles.
  p.simulate(1.0f);
  EXPECT_FALSE(p.isPlaying()) << "a cycle without looping ends";
  EXPECT_FALSE(p.isAlive());
  p.play();
  EXPECT_TRUE(p.isPlaying());
  p.simulate(0.01f);
  EXPECT_EQ(p.particleCount(), 30) << "playing again starts a new cycle";

  p.looping = true;
  p.clear();
  p.simulate(2.0f);  // two bursts a cycle
  // Just past 2.1 s: the five from 1.5 s are over 0.5 s old and gone, and the 30 from the new
  // cycle's start remain.
  p.simulate(0.1f);
  EXPECT_EQ(p.particleCount(), 30) << "the next cycle bursts again";
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndIsAliveSeesChildren) {
  GameObject& root = rt.createObject("Effect");
  ParticleSystem& p = effect(root);
  ParticleSystem& c = effect(rt.createObject("Child", &root));
  p.startLifetime = {0.5f, 0.5f};
  // Outlives both one-second runs below, while the parent's particles last 0.5 s; that leaves a
  // moment when the child alone is alive.
  c.startLifetime = {3, 3};
  p.simulate(1);
  p.stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(c.isPlaying());
  EXPECT_GT(p.particleCount(), 0);
  p.simulate(1);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isAlive(false));
  EXPECT_TRUE(p.isAlive()) << "the child still has particles";
  // Called on the parent but empties the child as well, or isAlive() would still be true.
  p.clear();
  EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticleSystemTest, SeededRunsRepeatAndReenablingReplays) {
  auto positions = [&](uint32_t seed) {
    // A new runtime per call, so nothing but the seed can make two runs differ.
    Runtime local;
    GameObject& o = local.createObject("Dust");
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.seed = seed;
    p.startSpeed = {1, 3};
    p.simulate(1);
    std::vector<float> xs;
    for (const auto& q : p.particles())
      xs.push_back(q.position.x);
    return xs;
  };
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));

  GameObject& o = rt.createObject("Reused");
  ParticleSystem& p = effect(o);
  p.simulate(1);
  // Switching the object off drops its particles; switching it on starts again from 0 instead of
  // resuming at 1 s.
  o.setActive(false);
  EXPECT_EQ(p.particleCount(), 0);
  o.setActive(true);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FLOAT_EQ(p.playbackTime(), 0);
}

TEST_F(ParticleSystemTest, EmitCapsAtMaxParticlesAndDrawsEach) {
  GameObject& o = rt.createObject("Hay");
  o.transform().setPosition({10, 0});
  ParticleSystem& p = effect(o);
  p.maxParticles = 8;
  p.sortingOrder = 3;
  p.startSpeed = {0, 0};
  p.startSize = {1, 1};
  // Emits at once, with no time passing, and stops at the cap: 20 asked for, 8 made.
  p.emit(20);
  EXPECT_EQ(p.particleCount(), 8);
  DrawList list;
  p.draw(list, Affine{});
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list.sorted().front().key, drawKey(DrawLayer::World, 3));
  const auto& s = list.shapes().front();
  EXPECT_NEAR(s.toScreen.tx, 10, 1e-4f) << "local particles ride with the object";
  EXPECT_NEAR(s.toScreen.a, 0.5f, 1e-4f) << "a unit shape scaled to the radius";
}

}  // namespace
}  // namespace hy
