// The tractor shop "VehicleSelectionScene" loaded as the main menu's PLAY loads it, with helpers
// to read the stand and the labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/VehicleSelectionScene.h"
#include "game/frontend/ItemSelectionScript.h"
#include "tests/content/scenes/scene_fixture.h"

namespace content::test {

class VehicleSelectionTest : public GameSceneTest {
 protected:
  static constexpr const char* kScreenEvent = "design UI_Navigation:Screen_Open:TractorSelection";

  /// Loads the shop as the main menu's PLAY would and runs its first frame.
  void open() {
    GameSceneTest::open(VehicleSelectionScene::kSceneName);
    ASSERT_NE(shop(), nullptr);
  }

  game::ItemSelectionScript* shop() const { return rt.findFirst<game::ItemSelectionScript>(); }
  std::string textOf(std::string_view name) const { return text(name); }
  /// The names of the tractor models that are shown.
  std::vector<std::string> modelsShown() const {
    std::vector<std::string> out;
    for (const hy::GameObject* m : named("StandPlate").children()) {
      if (m->activeInHierarchy()) out.push_back(m->name());
    }
    return out;
  }

  /// Taps `name` `times` times, letting each click sound out.
  void tapTimes(std::string_view name, int times) {
    for (int i = 0; i < times; ++i) {
      tap(name);
      driver.advance(0.2);
    }
  }
};

}  // namespace content::test
