// The level scene "1.TractorParking" loaded headless as the game loads it: screen, input, UI,
// physics, the sound model, an in-memory store, and ad, analytics and URL services that write
// down every call in one list, in the order the game made them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/LevelScene.h"
#include "content/scenes/build_list.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/screen.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AndroidStoreManager.h"
#include "game/audio/ButtonScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelsData.h"
#include "game/level/ParkingSpot.h"
#include "game/level/TrailerAttachPoint.h"
#include "game/level/UINController.h"
#include "services/analytics/analytics_service.h"
#include "tests/game/ads/recording_ad_service.h"
#include "tests/services/url/recording_url_opener.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace content::test {

/// Every glyph half an em wide: layout without a font file.
class LevelMetrics final : public hy::TextMetrics {
 public:
  float width(std::string_view text, float pixelSize, bool) const override {
    return static_cast<float>(text.size()) * pixelSize * 0.5f;
  }
  float lineHeight(float pixelSize) const override { return pixelSize * 1.25f; }
};

/// Analytics events as lines ("start Level_1", "ad show rewarded_video  SkipLevel") in the ad
/// service's list, so one list holds both in order.
class RecordingAnalytics final : public services::AnalyticsService {
 public:
  explicit RecordingAnalytics(std::vector<std::string>& log) : log_(log) {}
  void initialize() override {}
  void progressionEvent(services::ProgressionStatus status, std::string_view name) override {
    log_.push_back(hy::cat(services::toString(status), " ", name));
  }
  void designEvent(std::string_view id) override { log_.push_back(hy::cat("design ", id)); }
  void resourceEvent(services::ResourceFlow, std::string_view, double, std::string_view,
                     std::string_view) override {
    log_.push_back("resource");
  }
  void adEvent(services::AdAction action, services::AdType type, std::string_view network,
               std::string_view placement) override {
    log_.push_back(hy::cat("ad ", services::toString(action), " ", services::toString(type), " ",
                           network, " ", placement));
  }

 private:
  std::vector<std::string>& log_;
};

class LevelSceneTest : public ::testing::Test {
 protected:
  static constexpr const char* kScene = "1.TractorParking";

  LevelSceneTest() {
    resetStatics();
    rt.provide<hy::Screen>(&screen);
    rt.provide<hy::TextMetrics>(&metrics);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.addSystem(audio);
    rt.provide<services::AdService>(&ads);
    rt.provide<services::AnalyticsService>(&analytics);
    rt.provide<services::UrlOpener>(&urls);
  }
  ~LevelSceneTest() override { resetStatics(); }

  static void resetStatics() {
    game::GameConstants::ResetToInitialValues();
    game::UINController::ResetStatics();
    game::TrailerAttachPoint::ResetStatics();
    game::SoundManager::instance.reset();
    game::ButtonScript::instance.reset();
    game::AdsManager::ResetStatics();
    vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::SteeringWheel);
  }

  /// Loads the scene as level selection would after choosing `level` with `tractor`, and runs
  /// its first frame (the start sequence).
  void startLevel(int level, int tractor = 0) {
    game::GameConstants::currentLevel = level;
    store.setInt("VehicleId", tractor);
    store.setInt("levelNumber", level);
    if (!store.hasKey("SelectedMode")) store.setInt("SelectedMode", 0);
    const auto index = rt.buildList().indexOf(kScene);
    ASSERT_TRUE(index.has_value());
    ASSERT_TRUE(rt.loadSceneNow(*index));
    driver.step();
    ASSERT_NE(controller(), nullptr);
    ads.take();
  }
  /// Waits out the mission panel and presses PLAY.
  void play() {
    driver.advance(0.6);
    tap("PlayButton");
  }

  game::UINController* controller() const { return game::UINController::instance.get(); }
  game::LevelsData& levelsData() const { return *controller()->levelsData; }
  hy::GameObject& named(std::string_view name) const {
    hy::GameObject* o = rt.findObject(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool shown(std::string_view name) const {
    const hy::GameObject* o = rt.findObject(name, true);
    return o && o->activeInHierarchy();
  }
  std::string textOf(const hy::Ref<hy::Text>& text) const { return text ? text->text : "?"; }

  /// A press and release at the centre of the named button, through the input and UI systems.
  void tap(std::string_view name) {
    hy::GameObject& o = named(name);
    ASSERT_TRUE(o.activeInHierarchy()) << name << " is not shown";
    const auto rect = ui.screenRectOf(o);
    ASSERT_TRUE(rect.has_value()) << name;
    const hy::Vec2 at = rect->center();
    input.feedPointer({hy::kMousePointer, hy::PointerPhase::Down, at});
    input.feedPointer({hy::kMousePointer, hy::PointerPhase::Up, at});
    driver.step();
  }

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

  hy::LogCapture log;
  hy::Screen screen{1280, 720};
  LevelMetrics metrics;
  hy::Input input;
  hy::AudioSystem audio{nullptr};
  game::test::RecordingAdService ads;
  RecordingAnalytics analytics{ads.requests};
  services::test::RecordingUrlOpener urls;
  hy::PrefStore store = hy::PrefStore::inMemory();
  hy::Runtime rt{content::gameBuildList()};
  hy::PhysicsSystem physics{rt};
  hy::UiSystem ui{rt, &input};
  hy::PrefPersistence persistence{rt, store};
  hy::HeadlessDriver driver{rt};
};

}  // namespace content::test
