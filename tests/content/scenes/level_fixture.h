// A mode's level scene loaded as level selection loads it ("1.TractorParking" unless a test picks
// another mode), with helpers to play: press PLAY, find the placed tractor, the level's bay and
// trolleys, move things.
#pragma once

#include <string>
#include <vector>

#include "content/scenes/LevelScene.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelsData.h"
#include "game/level/ParkingSpot.h"
#include "game/level/UINController.h"
#include "tests/content/scenes/scene_fixture.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace content::test {

class LevelSceneTest : public GameSceneTest {
 protected:
  static constexpr const char* kScene = LevelScene::kSceneNames[0];

  /// Loads the tractor-parking scene as level selection would after choosing `level` with
  /// `tractor` (the stored "SelectedMode" as it is, 0 if none), and runs its first frame (the
  /// start sequence).
  void startLevel(int level, int tractor = 0) {
    if (!store.hasKey("SelectedMode")) store.setInt("SelectedMode", 0);
    openLevel(kScene, level, tractor);
  }
  /// The same in mode `mode`'s scene, with "SelectedMode" stored as `mode`.
  void startModeLevel(int mode, int level, int tractor = 0) {
    store.setInt("SelectedMode", mode);
    openLevel(LevelScene::kSceneNames[mode], level, tractor);
  }
  /// Waits out the mission panel and presses PLAY.
  void play() {
    driver.advance(0.6);
    tap("PlayButton");
  }

  game::UINController* controller() const { return game::UINController::instance.get(); }
  game::LevelsData& levelsData() const { return *controller()->levelsData; }

  /// The placed tractor.
  hy::GameObject& tractor() const {
    return *controller()->Tractors[static_cast<size_t>(controller()->getTractorId())];
  }
  vehicle::VehicleController& vehicle() const {
    return *tractor().getComponent<vehicle::VehicleController>();
  }
  /// The spot and the trolleys of the level being played.
  hy::GameObject& levelRoot() const {
    return *levelsData().Level[static_cast<size_t>(controller()->getLevelNo() - 1)].LevelProbs;
  }
  game::ParkingSpot& spot() const {
    return *levelRoot().getComponentInChildren<game::ParkingSpot>();
  }
  std::vector<vehicle::Trailer*> trolleys() const {
    std::vector<vehicle::Trailer*> out;
    for (vehicle::Trailer* t : rt.findAll<vehicle::Trailer>()) {
      if (t->gameObject().activeInHierarchy()) out.push_back(t);
    }
    return out;
  }

  /// Moves the tractor (and the physics body with it) to `at`, facing `degrees`.
  void teleport(hy::GameObject& o, hy::Vec2 at, float degrees) {
    o.transform().setPositionAndRotation(at, degrees);
    driver.step();
  }
  /// Puts the tractor in the middle of the bay, lined up with it.
  void parkTractor() {
    const hy::Transform& bay = spot().transform();
    teleport(tractor(), bay.position(), bay.rotation());
  }

 private:
  void openLevel(const char* scene, int level, int tractor) {
    game::GameConstants::currentLevel = level;
    store.setInt("VehicleId", tractor);
    store.setInt("levelNumber", level);
    open(scene);
    ASSERT_NE(controller(), nullptr);
    ads.take();
  }
};

}  // namespace content::test
