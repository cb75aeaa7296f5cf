// A game scene loaded headless as the game loads it: screen, input, UI, physics, the sound
// model, an in-memory store, and ad, analytics and URL services that write down every call in
// one list, in the order the game made them. The scene fixtures of the level and the screens
// derive from it.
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
#include "engine/ui/ui_scale.h"
#include "engine/ui/ui_system.h"
#include "game/ads/AdsManager.h"
#include "game/audio/ButtonScript.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameKeys.h"
#include "game/ghost/GhostSwitch.h"
#include "game/level/TrailerAttachPoint.h"
#include "game/level/UINController.h"
#include "services/analytics/analytics_service.h"
#include "tests/game/ads/recording_ad_service.h"
#include "tests/services/url/recording_url_opener.h"
#include "vehicle/DrivingControls.h"

namespace content::test {

/// Every glyph half an em wide: layout without a font file.
class HalfEmMetrics final : public hy::TextMetrics {
 public:
  float width(std::string_view text, float pixelSize, bool) const override {
    return static_cast<float>(text.size()) * pixelSize * 0.5f;
  }
  float lineHeight(float pixelSize) const override { return pixelSize * 1.25f; }
};

/// Analytics calls as lines ("analytics initialize", "start Level_1", "design UI_...",
/// "resource sink vCash 1000 Tractor Tractor_1", "ad show rewarded_video  SkipLevel") in the ad
/// service's list, so one list holds both in order.
class RecordingAnalytics final : public services::AnalyticsService {
 public:
  explicit RecordingAnalytics(std::vector<std::string>& log) : log_(log) {}
  void initialize() override { log_.push_back("analytics initialize"); }
  void progressionEvent(services::ProgressionStatus status, std::string_view name) override {
    log_.push_back(hy::cat(services::toString(status), " ", name));
  }
  void designEvent(std::string_view id) override { log_.push_back(hy::cat("design ", id)); }
  void resourceEvent(services::ResourceFlow flow, std::string_view currency, double amount,
                     std::string_view itemType, std::string_view itemId) override {
    log_.push_back(hy::cat("resource ", services::toString(flow), " ", currency, " ", amount, " ",
                           itemType, " ", itemId));
  }
  void adEvent(services::AdAction action, services::AdType type, std::string_view network,
               std::string_view placement) override {
    log_.push_back(hy::cat("ad ", services::toString(action), " ", services::toString(type), " ",
                           network, " ", placement));
  }

 private:
  std::vector<std::string>& log_;
};

/// The recording ad service, which also notes "(scene load requested)" when an interstitial is
/// asked for after a scene load was requested in the same frame: that tells the order of the two.
class SceneAds final : public game::test::RecordingAdService {
 public:
  const hy::Runtime* runtime = nullptr;
  void showInterstitial(std::string_view placement) override {
    if (runtime && runtime->loadPending()) requests.push_back("(scene load requested)");
    RecordingAdService::showInterstitial(placement);
  }
};

class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() {
    resetStatics();
    rt.provide<hy::Screen>(&screen);
    rt.provide<hy::TextMetrics>(&metrics);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.addSystem(audio);
    rt.provide<hy::AudioSystem>(&audio);
    rt.provide<services::AdService>(&ads);
    rt.provide<services::AnalyticsService>(&analytics);
    rt.provide<services::UrlOpener>(&urls);
    ads.runtime = &rt;
    // Past the menu's first-launch question, unless a suite asks for a launch without it.
    if (!freshStore) store.setInt(game::keys::kDrivingChoiceShown, 1);
  }
  ~GameSceneTest() override { resetStatics(); }

  /// The statics of the run (flags, managers, the level's controller, the controls choice) as
  /// at start-up.
  static void resetStatics() {
    game::GameConstants::ResetToInitialValues();
    game::UINController::ResetStatics();
    game::TrailerAttachPoint::ResetStatics();
    game::SoundManager::instance.reset();
    game::ButtonScript::instance.reset();
    game::AdsManager::ResetStatics();
    vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::SteeringWheel);
    vehicle::DrivingControls::setLeftHanded(false);
    game::GhostSwitch::ResetStatics();
    hy::UiScale::reset();
  }

  /// Loads the scene named `name` as the game's first scene and runs its first frame (its start).
  void open(std::string_view name) {
    const auto index = rt.buildList().indexOf(name);
    ASSERT_TRUE(index.has_value()) << name;
    ASSERT_TRUE(rt.loadSceneNow(*index));
    driver.step();
  }

  hy::GameObject& named(std::string_view name) const {
    hy::GameObject* o = rt.findObject(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool shown(std::string_view name) const {
    const hy::GameObject* o = rt.findObject(name, true);
    return o && o->activeInHierarchy();
  }
  /// The text of the named object's Text.
  std::string text(std::string_view name) const {
    const hy::Text* t = named(name).getComponent<hy::Text>();
    return t ? t->text : "?";
  }
  std::string textOf(const hy::Ref<hy::Text>& t) const { return t ? t->text : "?"; }

  /// A press and release at `at` (screen pixels), through the input and UI systems.
  void tapAt(hy::Vec2 at) {
    input.feedPointer({hy::kMousePointer, hy::PointerPhase::Down, at});
    input.feedPointer({hy::kMousePointer, hy::PointerPhase::Up, at});
    driver.step();
  }
  /// A tap at the centre of the named button, which must be shown.
  void tap(std::string_view name) {
    hy::GameObject& o = named(name);
    ASSERT_TRUE(o.activeInHierarchy()) << name << " is not shown";
    const auto rect = ui.screenRectOf(o);
    ASSERT_TRUE(rect.has_value()) << name;
    tapAt(rect->center());
  }
  /// One press of the back key, and the frame that reads it.
  void backKey() {
    input.feedBack();
    driver.step();
  }
  /// Holds the escape key down (or lets it go) from the next frame on.
  void holdBack(bool down) { input.feedKey(hy::Key::Escape, down); }

  /// Voices of `clip` sounding now.
  int sounding(const hy::ClipPtr& clip) const {
    int n = 0;
    for (const hy::AudioVoice& v : hy::AudioSystem::collectVoices(rt))
      n += v.clip == clip;
    return n;
  }
  const game::SFX_Sounds& clips() const { return *game::SoundManager::instance->SFX_spounds; }

  /// The game's build list less `mode`'s level scene, kept in its place without a builder: a
  /// build that does not ship that mode's level file.
  static hy::BuildList buildWithoutMode(int mode) {
    const hy::BuildList game = content::gameBuildList();
    hy::BuildList list;
    for (const hy::BuildList::Entry& e : game.entries()) {
      if (e.name == content::LevelScene::kSceneNames[mode]) {
        list.add(e.name, nullptr);
      } else {
        list.add(e.name, e.build, e.check);
      }
    }
    return list;
  }
  /// What the runtime is made with: the game's build list. A suite that plays another build
  /// points it elsewhere before its tests and back after them.
  static inline hy::BuildList (*makeBuildList)() = content::gameBuildList;
  /// A store as on the very first launch: the main menu asks how the player drives.
  static inline bool freshStore = false;

  hy::LogCapture log;
  hy::Screen screen{1280, 720};
  HalfEmMetrics metrics;
  hy::Input input;
  hy::AudioSystem audio{nullptr};
  SceneAds ads;
  RecordingAnalytics analytics{ads.requests};
  services::test::RecordingUrlOpener urls;
  hy::PrefStore store = hy::PrefStore::inMemory();
  hy::Runtime rt{makeBuildList()};
  hy::PhysicsSystem physics{rt};
  hy::UiSystem ui{rt, &input};
  hy::PrefPersistence persistence{rt, store};
  hy::HeadlessDriver driver{rt};
};

}  // namespace content::test
