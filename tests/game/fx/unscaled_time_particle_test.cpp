// Particle effects that keep moving on frozen screens, and only there.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/particle_system.h"
#include "game/fx/UnscaledTimeParticle.h"
#include "tests/game/fx/fx_test_support.h"

namespace game {
namespace {

// Gives each test an effect whose system plays from a fresh start, and measures how far playback
// moves over a second of real frames at a chosen time scale. The effect is declared before the
// system because members initialise in that order and the system is added to it.
class UnscaledTimeParticleTest : public test::FxTest {
 protected:
  static hy::ParticleSystem& longCycle(hy::GameObject& on) {
    auto& system = on.addComponent<hy::ParticleSystem>();
    system.duration = 100;  // no wrap-around within a test
    return system;
  }
  /// Seconds of playback that 60 frames (1 s of real time) add at `scale`.
  float playbackAfterOneSecondAt(float scale) {
    rt.time().setTimeScale(scale);
    // Taken as a difference because the system plays on between calls, so a later case starts
    // where the last one stopped.
    const float before = system.playbackTime();
    driver.step(60);
    return system.playbackTime() - before;
  }

  hy::GameObject& effect = object("Effect");
  hy::ParticleSystem& system = longCycle(effect);
};

TEST_F(UnscaledTimeParticleTest, AdvancesOnRealTimeOnlyBelowAHundredthOfTheTimeScale) {
  effect.addComponent<UnscaledTimeParticle>();
  struct Case {
    float scale;
    float expected;
  };
  // Below the limit both clocks add up: 0.005 s of scaled time plus 1 s of real time gives 1.005.
  // At exactly 0.01 the real second is no longer added.
  for (const Case c : std::vector<Case>{{0, 1}, {0.005f, 1.005f}, {0.01f, 0.01f}, {1, 1}}) {
    SCOPED_TRACE(c.scale);
    EXPECT_NEAR(playbackAfterOneSecondAt(c.scale), c.expected, 1e-3f);
  }
  EXPECT_GT(system.particleCount(), 0);
}

TEST_F(UnscaledTimeParticleTest, ReachesChildSystemsAndStandsStillWithoutIt) {
  hy::GameObject& sparks = rt.createObject("Sparks", &effect);
  hy::ParticleSystem& child = longCycle(sparks);
  auto& unscaled = effect.addComponent<UnscaledTimeParticle>();
  playbackAfterOneSecondAt(0);
  EXPECT_NEAR(child.playbackTime(), 1, 1e-3f);

  unscaled.setEnabled(false);
  EXPECT_NEAR(playbackAfterOneSecondAt(0), 0, 1e-6f);
}

TEST_F(UnscaledTimeParticleTest, LooksUpItsSystemEachTimeItIsEnabled) {
  hy::GameObject& late = object("Late");
  auto& unscaled = late.addComponent<UnscaledTimeParticle>();
  // Added after the component was enabled, so that first lookup found no system.
  hy::ParticleSystem& added = longCycle(late);
  rt.time().setTimeScale(0);
  driver.step(30);
  EXPECT_EQ(added.playbackTime(), 0) << "not there when it was enabled";

  unscaled.setEnabled(false);
  unscaled.setEnabled(true);
  driver.step(30);
  // Only the 30 frames after re-enabling count: 30 / 60 = 0.5 s.
  EXPECT_NEAR(added.playbackTime(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace game
