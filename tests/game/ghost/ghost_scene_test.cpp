// The ghost in a real level scene: the autopilot's completed run is kept in the data folder and
// replayed on the next attempt, step for step, by a copy that has no body and changes nothing of
// the player's run; it runs on the level's clock (standing in a pause), fades at its end and the
// GHOST switch hides it at once.
#include <gtest/gtest.h>

#include <string>

#include "content/autopilot/Autopilot.h"
#include "content/levels/embedded_levels.h"
#include "content/levels/level_fingerprint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/toggle.h"
#include "game/core/GameKeys.h"
#include "game/ghost/GhostPlayer.h"
#include "game/ghost/GhostRecorder.h"
#include "game/ghost/GhostShelf.h"
#include "game/ghost/GhostSwitch.h"
#include "tests/content/scenes/level_fixture.h"
#include "tests/content/scenes/scene_preview.h"
#include "tests/game/ghost/ghost_folder.h"

namespace content::test {
namespace {

using game::GhostFrame;
using game::GhostRun;

// The first towing level: the ghost has a trolley to hook and tow.
constexpr int kMode = 1;
constexpr int kLevel = 1;
constexpr int kTractor = 0;

/// The data folder comes first and goes last: the level's store lives in it.
struct WithGhostFolder {
  game::test::GhostFolder folder;
};

class GhostSceneTest : public WithGhostFolder, public LevelSceneTest {
 protected:
  GhostSceneTest() {
    store = hy::PrefStore::open(folder.path);
    store.setInt("isRateUsDone", 1);  // else every fifth completion asks for a rating first
    store.setInt(game::keys::kDrivingChoiceShown, 1);  // past the menu's first-launch question
  }

  game::GhostRecorder& recorder() const {
    return *named("Ghost").getComponent<game::GhostRecorder>();
  }
  game::GhostPlayer& player() const { return *named("Ghost").getComponent<game::GhostPlayer>(); }
  static std::uint64_t fingerprint() {
    return levels::levelFingerprints(levels::embeddedModeFile(kMode))[kLevel - 1];
  }
  void startLevel() { startModeLevel(kMode, kLevel, kTractor); }
  /// The autopilot drives the attempt to the complete panel.
  void driveToComplete() {
    ASSERT_EQ(driveLevel(rt, driver), "");
    driver.advance(4.5);
    ASSERT_TRUE(shown("CompletePanel"));
  }
  /// The complete panel's RETRY: the level again, as a player starts the next attempt.
  void retry() {
    tap("CompleteRestartButton");
    driver.step();
    ASSERT_NE(controller(), nullptr);
  }
};

/// Every body and collider under `o`.
int physicalParts(const hy::GameObject& o) {
  int n = static_cast<int>(o.getComponents<hy::Rigidbody>().size() +
                           o.getComponents<hy::Collider>().size());
  for (const hy::GameObject* child : o.children())
    n += physicalParts(*child);
  return n;
}

void expectAt(const hy::GameObject& o, const game::GhostPose& pose) {
  EXPECT_NEAR(o.transform().position().x, pose.position.x, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, pose.position.y, 1e-4f);
  EXPECT_NEAR(std::remainder(o.transform().rotation() - pose.rotation, 360.0f), 0, 1e-3f);
}

TEST_F(GhostSceneTest, TheBestRunIsReplayedStepByStepAndLeavesThePlayersRunAsItWas) {
  startLevel();
  EXPECT_EQ(recorder().best(), std::nullopt) << "no ghost on the first attempt";
  play();
  driveToComplete();
  ASSERT_TRUE(recorder().keptThisAttempt());
  const GhostRun first = recorder().attempt();
  const int bodies = physics.bodyCount();
  EXPECT_FLOAT_EQ(first.seconds, levelsData().TimeCount);
  EXPECT_EQ(first.fingerprint, fingerprint());
  ASSERT_GT(first.frames.size(), 100U);
  EXPECT_FALSE(first.frames.front().hitched);
  EXPECT_TRUE(first.frames.back().hitched) << "the trolley was towed into the bay";

  // Read back from the file, the run is the one recorded, step for step.
  const std::optional<GhostRun> kept =
      game::GhostShelf(folder.path).load(kMode, kLevel, kTractor, fingerprint());
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, first);

  retry();
  play();
  EXPECT_EQ(recorder().best(), first);
  ASSERT_EQ(player().run(), first);
  const game::GhostLook& look = player().look();
  ASSERT_TRUE(look.tractor && look.trolley);
  EXPECT_EQ(physicalParts(named("Ghost")), 0) << "nothing of the ghost can touch the yard";
  // At every recorded step the ghost stands where the run was.
  for (std::size_t k = 0; k < first.frames.size(); ++k) {
    SCOPED_TRACE(k);
    const GhostFrame& f = first.frames[k];
    player().showAt(static_cast<float>(k) * GhostRun::kStep);
    expectAt(*look.tractor, f.tractor);
    for (const hy::Ref<hy::GameObject>& wheel : look.frontWheels)
      EXPECT_FLOAT_EQ(wheel->transform().localRotation(), f.steer);
    EXPECT_EQ(look.trolley->activeSelf(), f.hitched);
    if (f.hitched) expectAt(*look.trolley, f.trolley);
    if (HasFailure()) break;
  }

  // Driven the same way beside its ghost, the attempt is the same to the last step and body.
  driveToComplete();
  EXPECT_EQ(recorder().attempt().frames, first.frames);
  // The clock counts frames, which fall on the steps a little differently after a reload.
  EXPECT_NEAR(recorder().attempt().seconds, first.seconds, 1.01f / 60);
  EXPECT_EQ(physics.bodyCount(), bodies);
  EXPECT_EQ(recorder().keptThisAttempt(), recorder().attempt().seconds < first.seconds);
}

/// A ghost of `seconds` that drives a straight second off to the east from the tractor's start
/// and hooks a trolley halfway.
GhostRun straightGhost(float seconds, std::uint64_t print) {
  GhostRun run;
  run.mode = kMode;
  run.level = kLevel;
  run.tractor = kTractor;
  run.fingerprint = print;
  run.seconds = seconds;
  for (int i = 0; i <= 50; ++i) {
    GhostFrame f;
    f.tractor = {{-14 + 0.1f * static_cast<float>(i), -3}, -90};
    f.hitched = i >= 25;
    if (f.hitched) f.trolley = {{f.tractor.position.x - 4, -3}, -90};
    run.frames.push_back(f);
  }
  return run;
}

TEST_F(GhostSceneTest, TheGhostRunsOnTheLevelsClockStandsInAPauseFadesAtItsEndAndCanBeHidden) {
  ASSERT_FALSE(game::GhostShelf(folder.path).save(straightGhost(500, fingerprint())));
  startLevel();
  driver.advance(0.6);
  EXPECT_FALSE(shown("GhostTractor")) << "not over the opening overview";
  tap("PlayButton");
  driver.step();
  ASSERT_TRUE(shown("GhostTractor"));
  EXPECT_FALSE(shown("GhostTrolley")) << "not yet hooked";

  driver.advance(0.6);
  EXPECT_NEAR(player().clock(), levelsData().TimeCount, 1e-4f);
  EXPECT_TRUE(shown("GhostTrolley"));
  expectAt(named("GhostTractor"), player().run()->sample(player().clock()).tractor);

  // A pause freezes it where it is.
  tap("PauseButton");
  driver.advance(0.1);
  const float paused = player().clock();
  driver.advance(1);
  EXPECT_EQ(player().clock(), paused);
  EXPECT_NEAR(paused, levelsData().TimeCount, 1e-4f);
  tap("ResumeButton");

  // The switch hides and shows it at once, with the game frozen under the panel.
  tap("SettingsButton");
  const float frozen = player().clock();
  tap("GhostToggle");
  EXPECT_FALSE(game::GhostSwitch::shown);
  EXPECT_FALSE(shown("GhostTractor"));
  EXPECT_EQ(player().clock(), frozen);
  tap("GhostToggle");
  EXPECT_TRUE(shown("GhostTractor"));
  tap("Cross");

  // Past its last step it fades, then goes.
  const auto* body = named("GhostTractor").findChild("Body")->getComponent<hy::SpriteRenderer>();
  ASSERT_TRUE(driver.runUntil([&] { return player().opacity() < 0.6f; }, 5));
  EXPECT_TRUE(shown("GhostTractor"));
  EXPECT_LT(body->tint.a, game::GhostPlayer::kTint.a);
  EXPECT_GT(body->tint.a, 0);
  driver.advance(game::GhostPlayer::kFadeSeconds);
  EXPECT_FALSE(shown("GhostTractor"));
  EXPECT_FALSE(shown("GhostTrolley"));
}

TEST_F(GhostSceneTest, AFasterCompletedRunReplacesTheGhostAndAGhostOfAnotherLevelDataIsDropped) {
  const game::GhostShelf shelf(folder.path);
  struct Case {
    const char* name;
    GhostRun planted;
    bool replaced;
  };
  const Case cases[] = {
      {"slower ghost", straightGhost(500, fingerprint()), true},
      {"faster ghost", straightGhost(1, fingerprint()), false},
      {"ghost of the level before it changed", straightGhost(1, fingerprint() + 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(shelf.save(c.planted));
    resetStatics();
    store.setInt("isRateUsDone", 1);
    log.clear();
    startLevel();
    play();
    EXPECT_EQ(recorder().best().has_value(), c.planted.fingerprint == fingerprint());
    EXPECT_EQ(log.contains("level has changed"), c.planted.fingerprint != fingerprint());
    driveToComplete();
    EXPECT_EQ(recorder().keptThisAttempt(), c.replaced);
    const std::optional<GhostRun> now = shelf.load(kMode, kLevel, kTractor, fingerprint());
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(*now == recorder().attempt(), c.replaced);
  }
}

TEST_F(GhostSceneTest, TheMainMenusGhostSwitchHoldsForTheLevelsOfTheRun) {
  ASSERT_FALSE(game::GhostShelf(folder.path).save(straightGhost(500, fingerprint())));
  auto ghostToggle = [this] { return named("GhostToggle").getComponent<hy::Toggle>(); };
  open("UIMainMenu");
  tap("MenuSettingsButton");
  EXPECT_TRUE(ghostToggle()->isOn());
  tap("GhostToggle");
  EXPECT_FALSE(game::GhostSwitch::shown);
  tap("Cross");

  startLevel();
  play();
  driver.step();
  ASSERT_TRUE(player().run().has_value()) << "the ghost plays, hidden";
  EXPECT_FALSE(shown("GhostTractor"));
  tap("SettingsButton");
  EXPECT_FALSE(ghostToggle()->isOn()) << "the level's panel shows the run's choice";
  tap("GhostToggle");
  EXPECT_TRUE(shown("GhostTractor"));
}

class GhostPreview : public ScenePreview<GhostSceneTest> {
 protected:
  GhostPreview() : ScenePreview("/tmp/ghost-preview") {}
};

// Looked at by hand: the ghost a second and a half ahead, translucent, trolley in tow.
TEST_F(GhostPreview, DISABLED_GhostBesideThePlayer) {
  startLevel();
  play();
  driveToComplete();
  retry();
  play();
  driver.advance(1.5);
  std::string error;
  ASSERT_NE(Autopilot::engage(rt, &error), nullptr) << error;
  for (const float at : {4.0f, 6.0f, 5.0f}) {
    driver.advance(at);
    shootAt("ghost-" + std::to_string(static_cast<int>(player().clock())) + "s", 1280, 720);
  }
}

}  // namespace
}  // namespace content::test
