// The particle manager: one per scene, and effect lifetimes that wait in scaled time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/build_list.h"
#include "engine/render/particle_system.h"
#include "game/fx/ParticleManager.h"
#include "game/fx/UnscaledTimeParticle.h"
#include "tests/game/fx/fx_test_support.h"

namespace game {
namespace {

// Plays effects through the particle manager and checks when they are hidden or destroyed.
// ShowParticle() either moves and shows the given effect or, when its last argument is true,
// places a copy and leaves the original alone. The waiting belongs to the manager and counts
// scaled time, so it stops when time is frozen and ends when the manager is destroyed. The static
// _instance is shared between tests, which is why it is reset around each of them.
class ParticleManagerTest : public test::FxTest {
 protected:
  ParticleManagerTest() {
    // All the effects start hidden, so one that is active later was turned on by the manager.
    for (hy::GameObject* effect : {&dust, &levelCompleted, &unlockItem})
      effect->setActive(false);
    // The original is turned so that a copy's rotation of 0 can be told from one taken over from
    // it.
    dust.transform().setRotation(30);
    manager.LevelCompleted = levelCompleted;
    manager.UnlockItem = unlockItem;
  }
  /// The copies of the dust effect in the scene, the original left out.
  std::vector<hy::GameObject*> copies() const {
    std::vector<hy::GameObject*> out;
    rt.walk(true, [&](hy::GameObject& o) {
      // Copies carry the original's name, so only the address tells them apart. One already marked
      // for destruction may still be in the scene and is not counted.
      if (o.name() == "Dust" && &o != &dust && !o.isDestroying()) out.push_back(&o);
      return true;
    });
    return out;
  }

  hy::GameObject& dust = object("Dust", {-5, -5});
  hy::GameObject& levelCompleted = object("LevelCompleted");
  hy::GameObject& unlockItem = object("UnlockItem");
  hy::GameObject& managerObject = object("ParticleManager");
  ParticleManager& manager = managerObject.addComponent<ParticleManager>();
};

TEST_F(ParticleManagerTest, LifetimeZeroEndsTheEffectOneFrameLater) {
  // Both calls are made inside a frame's update, so the wait begins in the middle of that frame.
  // Even with lifetime 0 the effects must last until the next one.
  inNextFrame([&] {
    manager.ShowParticle(dust, 0, {3, 4}, false);
    manager.ShowParticle(dust, 0, {7, 8}, true);
  });
  EXPECT_TRUE(dust.activeSelf()) << "not in the frame it started";
  EXPECT_EQ(dust.transform().position(), (hy::Vec2{3, 4}));
  ASSERT_EQ(copies().size(), 1u);
  EXPECT_TRUE(copies()[0]->activeInHierarchy());

  driver.step();
  EXPECT_FALSE(dust.activeSelf());
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(rt.findObject("Dust", true), &dust) << "the original is only hidden";
}

TEST_F(ParticleManagerTest, EachCopyIsDestroyedAfterItsOwnLifetime) {
  manager.ShowParticle(dust, 1, {1, 1}, true);
  driver.advance(0.5);
  manager.ShowParticle(dust, 1, {2, 2}, true);
  ASSERT_EQ(copies().size(), 2u);
  for (hy::GameObject* copy : copies()) {
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform().rotation(), 0) << "copies come with no rotation";
  }
  EXPECT_FALSE(dust.activeSelf()) << "the original stays as it was";
  EXPECT_EQ(dust.transform().position(), (hy::Vec2{-5, -5}));

  // This is 1.05 s after the first copy and 0.55 s after the second, so only the first has run
  // out. The next half second ends the other.
  driver.advance(0.55);
  ASSERT_EQ(copies().size(), 1u);
  EXPECT_EQ(copies()[0]->transform().position(), (hy::Vec2{2, 2}));
  driver.advance(0.5);
  EXPECT_TRUE(copies().empty());
}

TEST_F(ParticleManagerTest, AReusedEffectIsHiddenByTheFirstLifetimeToEnd) {
  manager.ShowParticle(dust, 1, {1, 1}, false);
  driver.advance(0.5);
  manager.ShowParticle(dust, 1, {2, 2}, false);
  EXPECT_EQ(dust.transform().position(), (hy::Vec2{2, 2}));
  // The second call does not extend the first. The wait begun at 0 s hides the effect at 1 s,
  // although the later one would have lasted until 1.5 s.
  driver.advance(0.55);
  EXPECT_FALSE(dust.activeSelf());
}

TEST_F(ParticleManagerTest, CompleteEffectStaysOnAndAnimatesWhileTimeIsFrozen) {
  auto& confetti = levelCompleted.addComponent<hy::ParticleSystem>();
  // Long enough that the effect does not reach its own end during the test.
  confetti.duration = 100;
  levelCompleted.addComponent<UnscaledTimeParticle>();
  rt.time().setTimeScale(0);
  manager.PlayCompleteParticles();
  manager.PlayUnlockItemParticles();
  // Ten seconds pass with time frozen. The playback follows them through UnscaledTimeParticle, but
  // the lifetime of 6 s does not move.
  driver.advance(10);
  EXPECT_TRUE(levelCompleted.activeSelf());
  EXPECT_NEAR(confetti.playbackTime(), 10, 0.05f);

  rt.time().setTimeScale(1);
  // The checks at 5.9 s and 6.1 s lie on either side of the lifetime.
  driver.advance(5.9);
  EXPECT_TRUE(levelCompleted.activeSelf());
  driver.advance(0.2);
  EXPECT_FALSE(levelCompleted.activeSelf()) << "6 s of scaled time";
  EXPECT_TRUE(unlockItem.activeSelf()) << "nothing turns the unlock effect off";
}

TEST_F(ParticleManagerTest, LifetimesEndWithTheManager) {
  manager.ShowParticle(dust, 1, {1, 1}, false);
  rt.destroy(managerObject);
  driver.advance(2);
  EXPECT_TRUE(dust.activeSelf()) << "the routine went with its manager";
  EXPECT_FALSE(ParticleManager::_instance);
}

TEST_F(ParticleManagerTest, ASecondManagerDestroysItsOwnObject) {
  EXPECT_EQ(ParticleManager::_instance.get(), &manager);
  hy::GameObject& second = object("Second");
  second.addComponent<ParticleManager>();
  driver.step();
  EXPECT_EQ(rt.findObject("Second", true), nullptr);
  EXPECT_EQ(ParticleManager::_instance.get(), &manager);

  rt.destroy(managerObject);
  // The old manager has to be gone before the third one is created, or the third would count as a
  // duplicate and destroy its own object.
  driver.step();
  ParticleManager& third = object("Third").addComponent<ParticleManager>();
  driver.step();
  EXPECT_EQ(ParticleManager::_instance.get(), &third) << "takes over once the old one is gone";
}

TEST(ParticleManagerSceneTest, TheNextScenesManagerTakesOver) {
  // This test does not use the fixture, so it clears the static state itself, here and again at
  // the end.
  ParticleManager::ResetStatics();
  hy::BuildList scenes;
  for (const char* name : {"1.TractorParking", "2.AnimalTranport"}) {
    scenes.add(name, [](hy::Runtime& rt) {
      rt.createObject("ParticleManager").addComponent<ParticleManager>();
    });
  }
  hy::Runtime runtime(scenes);
  hy::HeadlessDriver driver(runtime);
  runtime.loadSceneNow(0);
  // The reference is kept to show below that it reads as empty once the first scene's manager is
  // destroyed.
  const hy::Ref<ParticleManager> first = ParticleManager::_instance;
  ASSERT_TRUE(first);

  runtime.loadScene(1);
  driver.step();
  EXPECT_FALSE(first);
  ASSERT_TRUE(ParticleManager::_instance);
  // The old scene's manager was still the instance when the load was asked for. The new one must
  // not take itself for a duplicate and go.
  EXPECT_EQ(runtime.findFirst<ParticleManager>(), ParticleManager::_instance.get())
      << "the new scene keeps its manager";
  ParticleManager::ResetStatics();
}

}  // namespace
}  // namespace game
