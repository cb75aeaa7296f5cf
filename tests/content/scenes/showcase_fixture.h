// The showcase loaded headless as the game loads it: a screen, the input, the UI system, a URL
// opener that records, and the game's build list.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "content/scenes/Showcase.h"
#include "content/scenes/build_list.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/ui_system.h"
#include "game/audio/SoundManager.h"
#include "tests/services/url/recording_url_opener.h"

namespace content::test {

/// Every glyph half an em wide: link boxes without a font file.
class HalfEmMetrics final : public hy::TextMetrics {
 public:
  // Counts bytes, not characters: ten ASCII letters at 20 px come to 100 px, and a UTF-8 character
  // of several bytes counts once per byte. The last argument changes nothing.
  float width(std::string_view text, float pixelSize, bool) const override {
    return static_cast<float>(text.size()) * pixelSize * 0.5f;
  }
  float lineHeight(float pixelSize) const override { return pixelSize * 1.25f; }
};

class ShowcaseTest : public ::testing::Test {
 protected:
  ShowcaseTest() {
    // The manager instance is static, so one from an earlier test would otherwise still be there
    // when this scene loads.
    game::SoundManager::instance.reset();
    rt.provide<hy::Screen>(&screen);
    rt.provide<hy::TextMetrics>(&metrics);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.provide<services::UrlOpener>(&urls);
    const auto index = rt.buildList().indexOf(Showcase::kSceneName);
    // GoogleTest's ASSERT macros can't be used in a constructor, so a missing scene is recorded
    // here and scene 0 loads instead; tests that use `showcase` check it for null first.
    EXPECT_TRUE(index.has_value());
    rt.loadSceneNow(index.value_or(0));
    driver.step(2);  // awake, start
    showcase = rt.findFirst<Showcase>();
  }

  hy::GameObject& named(std::string_view name) {
    hy::GameObject* o = rt.findObject(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void tap(std::string_view name) {
    const hy::Vec2 at = ui.screenRectOf(named(name))->center();
    // Down and Up are queued before the one step, so press and release reach the UI in the same
    // frame.
    input.feedPointer({1, hy::PointerPhase::Down, at});
    input.feedPointer({1, hy::PointerPhase::Up, at});
    driver.step();
  }
  // Runs before the members are destroyed, so the static manager is dropped while `rt` is still
  // alive.
  ~ShowcaseTest() override { game::SoundManager::instance.reset(); }

  hy::Vec2 cameraAt() { return named("Main Camera").transform().position(); }

  hy::LogCapture log;
  // Declaration order matters: what the constructor hands to `rt` by address is declared before it
  // and so outlives it, while the driver and the UI, which refer to `rt`, come after it.
  hy::Screen screen{1280, 720};
  HalfEmMetrics metrics;
  hy::Input input;
  services::test::RecordingUrlOpener urls;
  hy::Runtime rt{gameBuildList()};
  hy::HeadlessDriver driver{rt};
  hy::UiSystem ui{rt, &input};
  Showcase* showcase = nullptr;
};

}  // namespace content::test
