// The tractor shop "VehicleSelectionScene" loaded headless as the game loads it: screen, input,
// UI, the sound model, an in-memory store, and ad and analytics services that write every call
// into one list, in the order the game made them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/VehicleSelectionScene.h"
#include "content/scenes/build_list.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/screen.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ads/AdsManager.h"
#include "game/audio/ButtonScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameConstants.h"
#include "game/frontend/ItemSelectionScript.h"
#include "services/analytics/analytics_service.h"
#include "tests/game/ads/recording_ad_service.h"

namespace content::test {

/// Every glyph half an em wide: layout without a font file.
class ShopMetrics final : public hy::TextMetrics {
 public:
  float width(std::string_view text, float pixelSize, bool) const override {
    return static_cast<float>(text.size()) * pixelSize * 0.5f;
  }
  float lineHeight(float pixelSize) const override { return pixelSize * 1.25f; }
};

/// Analytics events as lines ("design UI_Navigation:...", "resource sink vCash 1000 Tractor
/// Tractor_1") in the ad service's list, so one list holds both in order.
class ShopAnalytics final : public services::AnalyticsService {
 public:
  explicit ShopAnalytics(std::vector<std::string>& log) : log_(log) {}
  void initialize() override {}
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

class VehicleSelectionTest : public ::testing::Test {
 protected:
  static constexpr const char* kScreenEvent = "design UI_Navigation:Screen_Open:TractorSelection";

  VehicleSelectionTest() {
    resetStatics();
    rt.provide<hy::Screen>(&screen);
    rt.provide<hy::TextMetrics>(&metrics);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.addSystem(audio);
    rt.provide<services::AdService>(&ads);
    rt.provide<services::AnalyticsService>(&analytics);
  }
  ~VehicleSelectionTest() override { resetStatics(); }

  static void resetStatics() {
    game::GameConstants::ResetToInitialValues();
    game::SoundManager::instance.reset();
    game::ButtonScript::instance.reset();
    game::AdsManager::ResetStatics();
  }

  /// Loads the shop as the main menu's PLAY would and runs its first frame.
  void open() {
    const auto index = rt.buildList().indexOf(VehicleSelectionScene::kSceneName);
    ASSERT_TRUE(index.has_value());
    ASSERT_TRUE(rt.loadSceneNow(*index));
    driver.step();
    ASSERT_NE(shop(), nullptr);
  }

  game::ItemSelectionScript* shop() const { return rt.findFirst<game::ItemSelectionScript>(); }
  hy::GameObject& named(std::string_view name) const {
    hy::GameObject* o = rt.findObject(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool shown(std::string_view name) const {
    const hy::GameObject* o = rt.findObject(name, true);
    return o && o->activeInHierarchy();
  }
  std::string textOf(std::string_view name) const {
    const hy::Text* t = named(name).getComponent<hy::Text>();
    return t ? t->text : "?";
  }
  /// The names of the tractor models that are shown.
  std::vector<std::string> modelsShown() const {
    std::vector<std::string> out;
    for (const hy::GameObject* m : named("StandPlate").children()) {
      if (m->activeInHierarchy()) out.push_back(m->name());
    }
    return out;
  }
  /// Voices of `clip` sounding now.
  int sounding(const hy::ClipPtr& clip) const {
    int n = 0;
    for (const hy::AudioVoice& v : hy::AudioSystem::collectVoices(rt))
      n += v.clip == clip;
    return n;
  }
  const game::SFX_Sounds& clips() const { return *game::SoundManager::instance->SFX_spounds; }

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
  /// Taps `name` `times` times, letting each click sound out.
  void tapTimes(std::string_view name, int times) {
    for (int i = 0; i < times; ++i) {
      tap(name);
      driver.advance(0.2);
    }
  }

  hy::LogCapture log;
  hy::Screen screen{1280, 720};
  ShopMetrics metrics;
  hy::Input input;
  hy::AudioSystem audio{nullptr};
  game::test::RecordingAdService ads;
  ShopAnalytics analytics{ads.requests};
  hy::PrefStore store = hy::PrefStore::inMemory();
  hy::Runtime rt{content::gameBuildList()};
  hy::UiSystem ui{rt, &input};
  hy::PrefPersistence persistence{rt, store};
  hy::HeadlessDriver driver{rt};
};

}  // namespace content::test
