// The tractor's dust and skid marks: laid when they should be, from pools that never grow, and
// standing still on a frozen screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/fx/WheelTrails.h"

namespace game::test {
namespace {

using hy::ParticleSystem;
using hy::Vec2;

/// A bare body with trails (no controller: no brakes, only speed and slide), on flat ground with
/// no friction, so a velocity set holds.
class WheelTrailsTest : public ::testing::Test {
 protected:
  WheelTrailsTest() {
    hy::GameObject& t = rt.createObject("Tractor");
    body = &t.addComponent<hy::Rigidbody>();
    t.addComponent<hy::BoxCollider>(Vec2{2.4f, 4});
    dust = &pool(t, "WheelDust", 12, 0.8f);
    skids = &pool(t, "SkidMarks", 30, 3.5f);
    trails = &t.addComponent<WheelTrails>();
    trails->dust = dust;
    trails->skids = skids;
    driver.step();
  }

  ParticleSystem& pool(hy::GameObject& parent, const char* name, int capacity, float life) {
    auto& p = rt.createObject(name, &parent).addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.rateOverTime = 0;
    p.startLifetime = {life, life};
    p.startSpeed = {0.5f, 0.5f};
    p.simulationSpace = ParticleSystem::SimulationSpace::World;
    p.maxParticles = capacity;
    return p;
  }
  /// Keeps the body at `velocity` (world, m/s; the tractor faces +y) for `seconds`.
  void drive(Vec2 velocity, double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      body->setVelocity(velocity);
      driver.step();
    }
  }

  hy::Runtime rt;
  hy::PhysicsSystem physics{rt};
  hy::HeadlessDriver driver{rt};
  hy::Rigidbody* body = nullptr;
  ParticleSystem* dust = nullptr;
  ParticleSystem* skids = nullptr;
  WheelTrails* trails = nullptr;
};

struct TrailCase {
  const char* name;
  Vec2 velocity;
  bool dust;
  bool skids;
};

class Trails : public WheelTrailsTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(Trails, DustAtSpeedAndMarksWhenSliding) {
  const TrailCase& c = GetParam();
  drive(c.velocity, 0.5);
  EXPECT_EQ(trails->dusting(), c.dust);
  EXPECT_EQ(trails->skidding(), c.skids);
  EXPECT_EQ(dust->particleCount() > 0, c.dust);
  EXPECT_EQ(skids->particleCount() > 0, c.skids);
  // Driven straight, both wheels get their share, one on each side of the tractor.
  if (c.velocity.x != 0) return;
  for (const ParticleSystem* p : {dust, skids}) {
    int left = 0;
    for (const ParticleSystem::Particle& q : p->particles())
      left += q.position.x < body->transform().position().x ? 1 : 0;
    if (p->particleCount() > 0) {
      EXPECT_NEAR(left * 2, p->particleCount(), 2) << p->gameObject().name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Driving, Trails,
                         ::testing::Values(TrailCase{"Standing", {0, 0}, false, false},
                                           TrailCase{"Crawling", {0, 1.5f}, false, false},
                                           TrailCase{"Cruising", {0, 6}, true, false},
                                           TrailCase{"ReversingFast", {0, -4}, true, false},
                                           TrailCase{"SlidingSideways", {2.5f, 0}, false, true},
                                           TrailCase{"DriftingAtSpeed", {2.5f, 6}, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WheelTrailsTest, APoolNeverGrowsPastItsCapacityAndIsReused) {
  drive({2.5f, 6}, 1);
  ASSERT_EQ(skids->particleCount(), skids->maxParticles) << "a second of drifting fills the pool";
  const size_t capacity = skids->particles().capacity();
  const ParticleSystem::Particle* storage = skids->particles().data();
  drive({2.5f, 6}, 12);  // marks fade and new ones take their places, many times over
  EXPECT_LE(skids->particleCount(), skids->maxParticles);
  EXPECT_LE(dust->particleCount(), dust->maxParticles);
  EXPECT_EQ(skids->particles().capacity(), capacity);
  EXPECT_EQ(skids->particles().data(), storage) << "the same storage, never moved";
}

TEST_F(WheelTrailsTest, OnAFrozenScreenNothingMovesFadesOrIsLaid) {
  drive({2.5f, 6}, 0.3);
  ASSERT_GT(dust->particleCount(), 0);
  ASSERT_GT(skids->particleCount(), 0);
  const std::vector<ParticleSystem::Particle> puffs = dust->particles();
  const std::vector<ParticleSystem::Particle> marks = skids->particles();
  rt.time().setTimeScale(0);
  for (int i = 0; i < 120; ++i) {
    body->setVelocity({2.5f, 6});
    driver.step();
  }
  auto same = [](const std::vector<ParticleSystem::Particle>& a,
                 const std::vector<ParticleSystem::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
          a[i].age != b[i].age)
        return false;
    }
    return true;
  };
  EXPECT_TRUE(same(dust->particles(), puffs)) << "puffs held where they were, as old as they were";
  EXPECT_TRUE(same(skids->particles(), marks));
  // Time runs again: the puffs drift and age from where they stood.
  rt.time().setTimeScale(1);
  driver.step();
  EXPECT_FALSE(same(dust->particles(), puffs));
}

}  // namespace
}  // namespace game::test
