// A level failed each way a player fails it, in the real level scene: the failed card says why,
// the effect of that failure starts at that moment and plays on under the frozen card, and its
// own sound is heard out while the rest of the yard falls silent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/color.h"
#include "engine/render/particle_system.h"
#include "game/level/AnimalStartle.h"
#include "game/level/Dead_InWater.h"
#include "game/level/FailureCause.h"
#include "game/level/HealthFlash.h"
#include "game/level/PropHit.h"
#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

using hy::Vec2;

// Declared ahead because the two types need each other: CauseCase stores pointers to this class's
// methods, and the class takes CauseCase as its test parameter.
class FailureFx;

// One row per way to fail. The test body calls `fail` on itself, then compares the controller's
// cause, the card's text and the playing clip with the other fields. `name` becomes part of the
// test's name, so it must be unique and hold only characters gtest allows there.
struct CauseCase {
  const char* name;
  /// Fails level 1 (tractor 2, in play) this way, and says what should go on afterwards.
  void (FailureFx::*fail)();
  game::FailureCause cause;
  const char* line;
  /// The failure's own clip, heard under the card.
  const char* clip;
};

// Every `fail` method must leave `heard` set to the source expected to play; it sets `motion` only
// when something visible should go on moving. The methods are public because the parameter table
// below takes their addresses from outside the class.
class FailureFx : public LevelSceneTest, public ::testing::WithParamInterface<CauseCase> {
 public:
  // Puts the tractor in the water and returns without waiting; the failure comes on the step the
  // test body takes next. The other two methods return with the level already failed.
  void driveIntoThePond() {
    game::Dead_InWater* pond = rt.findAll<game::Dead_InWater>().at(0);
    splash = pond->splash.get();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->particleCount(), 0) << "no splash before the tractor goes in";
    heard = pond->splashSound.get();
    teleport(tractor(), pond->transform().position(), 0);
    // What keeps moving under the card: the spray.
    motion = [this] {
      // Positions are flattened into one list, so a particle that disappears changes the length
      // and counts as movement too. Once all are gone the list is empty, and two such samples
      // compare equal.
      std::vector<float> out;
      for (const hy::ParticleSystem::Particle& p : splash->particles())
        out.insert(out.end(), {p.position.x, p.position.y});
      return out;
    };
  }
  void ramASheep() {
    hy::GameObject* sheep = nullptr;
    for (hy::GameObject* root : levelRoot().children()) {
      if (root->tag() == "Animal") sheep = root;
    }
    ASSERT_NE(sheep, nullptr);
    startle = sheep->getComponent<game::AnimalStartle>();
    ASSERT_NE(startle, nullptr);
    ASSERT_FALSE(startle->startled()) << "standing quietly until it is run into";
    heard = startle->sound.get();
    // Starts 4 units to the right of the sheep, moving left at 6 units a second, so even centre to
    // centre the gap closes in about 0.67 s, inside the 1 s limit below.
    teleport(tractor(), sheep->transform().position() + Vec2{4, 0}, 90);
    tractor().getComponent<hy::Rigidbody>()->setVelocity({-6, 0});
    ASSERT_TRUE(driver.runUntil([] { return game::GameConstants::isLevelFailed; }, 1));
    motion = [sheep] {
      const hy::Transform& t = sheep->transform();
      return std::vector<float>{t.position().x, t.position().y, t.rotation(), t.localScale().x};
    };
  }
  // Five hits are counted directly on the controller, then a real collision supplies the sixth, so
  // the crunch that is heard belongs to the hit that fails the level.
  void bumpASixthTime() {
    for (int hit = 0; hit < 5; ++hit)
      controller()->hitToProb();
    driver.advance(1);
    game::PropHit* tree = nullptr;
    for (game::PropHit* p : rt.findAll<game::PropHit>()) {
      // The tree is picked by its place in level 1, within half a unit of (12, -17). Moving it in
      // the level leaves `tree` null and stops the test at the assertion.
      if ((p->transform().position() - Vec2{12, -17}).length() < 0.5f) tree = p;
    }
    ASSERT_NE(tree, nullptr);
    heard = vehicle().engineSounds()->findChild("Crash")->getComponent<hy::AudioSource>();
    ASSERT_EQ(sounding(sounds::clip("CrunchSound")), 0) << "the five hits above were counted "
                                                           "without a bump, so without a crunch";
    teleport(tractor(), tree->transform().position() + Vec2{-6, 0}, -90);
    tractor().getComponent<hy::Rigidbody>()->setVelocity({6, 0});
    ASSERT_TRUE(driver.runUntil([] { return game::GameConstants::isLevelFailed; }, 2));
    // Exactly 5 + 1: the collision must count once, however long the contact lasts up to the
    // failure.
    ASSERT_EQ(controller()->getHits(), 6);
  }

  // These stay null, and `motion` empty, unless the chosen `fail` method sets them; the end of the
  // test uses that to decide which checks apply.
  hy::ParticleSystem* splash = nullptr;
  game::AnimalStartle* startle = nullptr;
  hy::AudioSource* heard = nullptr;
  std::function<std::vector<float>()> motion;
};

TEST_P(FailureFx, TheFailedCardSaysWhyAndTheFailurePlaysOutUnderIt) {
  const CauseCase& c = GetParam();
  startLevel(1, 2);
  play();
  ASSERT_FALSE(shown("FailedCause"));
  // A fatal assertion inside a `fail` method returns only from that method. This wrapper ends the
  // test as well, so nothing below runs on a half-prepared failure.
  ASSERT_NO_FATAL_FAILURE((this->*c.fail)());
  driver.step();
  ASSERT_TRUE(shown("FailedPanel"));
  ASSERT_EQ(rt.time().timeScale(), 0.0f) << "the freeze at failure stays";
  EXPECT_EQ(controller()->getFailureCause(), c.cause);
  EXPECT_TRUE(shown("FailedCause"));
  EXPECT_EQ(text("FailedCause"), c.line);

  // The yard is silenced, but not the sound of what went wrong.
  ASSERT_NE(heard, nullptr);
  EXPECT_TRUE(heard->isPlaying());
  EXPECT_FALSE(heard->mute);
  EXPECT_EQ(sounding(sounds::clip(c.clip)), 1) << c.clip << ", once";
  EXPECT_TRUE(vehicle().idleSource()->mute) << "the engine falls silent with the freeze";

  // The sixth hit sets no motion, so its case ends here.
  if (!motion) return;
  const std::vector<float> first = motion();
  driver.advance(0.2);
  EXPECT_NE(motion(), first) << "the effect plays on real time under the frozen card";
  driver.advance(1.5);
  // Taken 1.7 s after the first sample and compared with one at 2.2 s. An effect tuned to last
  // longer than 1.7 s would fail here, and one that has not visibly changed by 0.2 s fails above.
  const std::vector<float> settled = motion();
  driver.advance(0.5);
  EXPECT_EQ(motion(), settled) << "and then it is over: nothing keeps moving";
  if (splash) {
    EXPECT_EQ(splash->particleCount(), 0) << "the spray has fallen back";
  }
  if (startle) {
    EXPECT_TRUE(startle->startled());
    EXPECT_FALSE(startle->moving());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailureFx,
    ::testing::Values(CauseCase{"Pond", &FailureFx::driveIntoThePond, game::FailureCause::Water,
                                "You drove into the pond", "SplashSound"},
                      CauseCase{"Animal", &FailureFx::ramASheep, game::FailureCause::Animal,
                                "Careful with the animals", "StartleSound"},
                      CauseCase{"SixthHit", &FailureFx::bumpASixthTime, game::FailureCause::Hits,
                                "Too many bumps", "CrunchSound"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelSceneTest, ABumpThatCountsCrunchesAndBlinksTheHealthBar) {
  startLevel(1, 2);
  play();
  game::PropHit* tree = nullptr;
  for (game::PropHit* p : rt.findAll<game::PropHit>()) {
    if ((p->transform().position() - Vec2{12, -17}).length() < 0.5f) tree = p;
  }
  ASSERT_NE(tree, nullptr);
  auto* flash = controller()->HealthBar->gameObject().getComponent<game::HealthFlash>();
  ASSERT_NE(flash, nullptr);
  // Read before the collision, so the later comparisons do not depend on a particular colour.
  const hy::Color resting = controller()->HealthBar->color;
  ASSERT_FALSE(flash->flashing());
  teleport(tractor(), tree->transform().position() + Vec2{-6, 0}, -90);
  tractor().getComponent<hy::Rigidbody>()->setVelocity({6, 0});
  ASSERT_TRUE(driver.runUntil([&] { return controller()->getHits() == 1; }, 2));
  EXPECT_EQ(sounding(sounds::clip("CrunchSound")), 1);
  EXPECT_TRUE(flash->flashing());
  // The colour is sampled eight steps after the hit, which must fall inside the blink; a change to
  // the flash's timing can affect this number.
  driver.step(8);
  EXPECT_NE(controller()->HealthBar->color, resting) << "mid-blink";
  driver.advance(1);
  EXPECT_FALSE(flash->flashing());
  EXPECT_EQ(controller()->HealthBar->color, resting);
  EXPECT_FALSE(shown("FailedPanel"));
}

// Fails the level by two different causes either side of a restart. A cause kept from the first
// attempt would show as something other than None, or as the pond's line on the second card.
TEST_F(LevelSceneTest, ARestartedLevelForgetsWhyTheLastAttemptFailed) {
  startLevel(1);
  play();
  game::UINController::failLevel(game::FailureCause::Water);
  driver.step();
  ASSERT_EQ(text("FailedCause"), "You drove into the pond");
  tap("FailedRestartButton");
  driver.step();
  ASSERT_NE(controller(), nullptr);
  EXPECT_EQ(controller()->getFailureCause(), game::FailureCause::None);
  play();
  // Six hits reach the limit from a fresh count, with no collision needed.
  for (int hit = 0; hit < 6; ++hit)
    controller()->hitToProb();
  driver.step();
  EXPECT_EQ(text("FailedCause"), "Too many bumps");
}

}  // namespace
}  // namespace content::test
