// The front-end scenes loaded headless as the game loads them: screen, input, UI, the sound
// model, an in-memory store, and ad, analytics and URL services that write down every call in
// one list, in the order the game made them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"
#include "game/ads/AdsManager.h"
#include "game/audio/ButtonScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameConstants.h"
#include "services/analytics/analytics_service.h"
#include "tests/game/ads/recording_ad_service.h"
#include "tests/services/url/recording_url_opener.h"

namespace content::test {

/// Every glyph half an em wide: layout without a font file.
class FrontMetrics final : public hy::TextMetrics {
 public:
  float width(std::string_view text, float pixelSize, bool) const override {
    return static_cast<float>(text.size()) * pixelSize * 0.5f;
  }
  float lineHeight(float pixelSize) const override { return pixelSize * 1.25f; }
};

/// Analytics calls as lines ("analytics initialize", "design UI_Navigation:...") in the ad
/// service's list, so one list holds both in order.
class FrontAnalytics final : public services::AnalyticsService {
 public:
  explicit FrontAnalytics(std::vector<std::string>& log) : log_(log) {}
  void initialize() override { log_.push_back("analytics initialize"); }
  void progressionEvent(services::ProgressionStatus status, std::string_view name) override {
    log_.push_back(hy::cat(services::toString(status), " ", name));
  }
  void designEvent(std::string_view id) override { log_.push_back(hy::cat("design ", id)); }
  void resourceEvent(services::ResourceFlow, std::string_view, double, std::string_view,
                     std::string_view) override {
    log_.push_back("resource");
  }
  void adEvent(services::AdAction, services::AdType, std::string_view, std::string_view) override {
    log_.push_back("ad");
  }

 private:
  std::vector<std::string>& log_;
};

/// The recording ad service, which also notes when an interstitial is asked for after a scene
/// load was requested: that tells the order of the two.
class FrontAds final : public game::test::RecordingAdService {
 public:
  const hy::Runtime* runtime = nullptr;
  const hy::LogCapture* log = nullptr;
  void showInterstitial(std::string_view placement) override {
    // A scene not made yet is refused at the request, with its error line.
    if ((runtime && runtime->loadPending()) || (log && log->contains("has no builder yet")))
      requests.push_back("(scene load requested)");
    RecordingAdService::showInterstitial(placement);
  }
};

class FrontSceneTest : public ::testing::Test {
 protected:
  FrontSceneTest() {
    resetStatics();
    rt.provide<hy::Screen>(&screen);
    rt.provide<hy::TextMetrics>(&metrics);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.addSystem(audio);
    rt.provide<services::AdService>(&ads);
    rt.provide<services::AnalyticsService>(&analytics);
    rt.provide<services::UrlOpener>(&urls);
    ads.runtime = &rt;
    ads.log = &log;
  }
  ~FrontSceneTest() override { resetStatics(); }

  static void resetStatics() {
    game::GameConstants::ResetToInitialValues();
    game::SoundManager::instance.reset();
    game::ButtonScript::instance.reset();
    game::AdsManager::ResetStatics();
  }

  /// Loads the scene named `name` as the game's first scene and runs its first frame.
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

  /// A press and release at `at` (screen pixels), through the input and UI systems.
  void tapAt(hy::Vec2 at) {
    input.feedPointer({hy::kMousePointer, hy::PointerPhase::Down, at});
    input.feedPointer({hy::kMousePointer, hy::PointerPhase::Up, at});
    driver.step();
  }
  /// A tap at the centre of the named button.
  void tap(std::string_view name) {
    hy::GameObject& o = named(name);
    ASSERT_TRUE(o.activeInHierarchy()) << name << " is not shown";
    const auto rect = ui.screenRectOf(o);
    ASSERT_TRUE(rect.has_value()) << name;
    tapAt(rect->center());
  }
  /// A tap in the middle of the first line of link `index` of the rich text named `name`.
  void tapLink(std::string_view name, size_t index) {
    hy::GameObject& o = named(name);
    const auto* text = o.getComponent<hy::RichText>();
    const auto rect = ui.screenRectOf(o);
    ASSERT_TRUE(text && rect) << name;
    const float scale = o.getComponentInParent<hy::Canvas>()->scaleFactor(screen);
    const auto boxes = text->linkBoxes(index, *rect, scale, metrics);
    ASSERT_FALSE(boxes.empty()) << name << " has no link " << index;
    tapAt(boxes.front().center());
  }
  /// Holds the escape key down (or lets it go) from the next frame on.
  void holdBack(bool down) { input.feedKey(hy::Key::Escape, down); }

  hy::LogCapture log;
  hy::Screen screen{1280, 720};
  FrontMetrics metrics;
  hy::Input input;
  hy::AudioSystem audio{nullptr};
  FrontAds ads;
  FrontAnalytics analytics{ads.requests};
  services::test::RecordingUrlOpener urls;
  hy::PrefStore store = hy::PrefStore::inMemory();
  hy::Runtime rt{content::gameBuildList()};
  hy::UiSystem ui{rt, &input};
  hy::PrefPersistence persistence{rt, store};
  hy::HeadlessDriver driver{rt};
};

}  // namespace content::test
