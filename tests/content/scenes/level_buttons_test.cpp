// The level screens' buttons: each bound once to its handler, and a missing one named with its
// object and field when the build ends (a Debug build stops, a Release build logs and plays on).
#include "content/scenes/level_buttons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/screens/level_screens.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/level/UINController.h"
#include "tests/engine/ui/ui_fixture.h"

namespace content::test {
namespace {

class LevelButtons : public hy::test::UiTest {
 protected:
  LevelButtons() {
    screens = buildLevelScreens(rt);
    // Never awoken: only its handlers' addresses are bound here.
    hy::GameObject& o = rt.createObject("LevelController");
    o.setActive(false);
    controller = &o.addComponent<game::UINController>();
  }

  LevelScreens screens;
  game::UINController* controller = nullptr;
};

TEST_F(LevelButtons, EveryButtonOfTheScreensIsBoundOnce) {
  bindLevelButtons(rt, screens, *controller);
  std::set<const hy::Button*> distinct;
  for (const LevelButton& b : levelButtons()) {
    const hy::Button* button = screens.*b.button;
    ASSERT_NE(button, nullptr) << b.field;
    EXPECT_EQ(button->onClick.listenerCount(), 1u) << b.field;
    distinct.insert(button);
  }
  EXPECT_EQ(distinct.size(), levelButtons().size()) << "each row binds a button of its own";
  EXPECT_TRUE(log.texts(hy::LogLevel::Error).empty());
}

TEST_F(LevelButtons, AMissingButtonIsNamedWithItsObjectAndField) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const LevelButton& b : levelButtons()) {
    SCOPED_TRACE(b.field);
    LevelScreens missing = screens;
    missing.*b.button = nullptr;
    const std::string named = std::string("finished building with 'LevelCanvas'.") + b.field;
    auto bind = [&] {
      hy::Runtime::Build build(rt);
      bindLevelButtons(rt, missing, *controller);
    };
#ifdef NDEBUG
    bind();
    EXPECT_TRUE(log.contains(named + " unwired")) << "logged in Release";
#else
    EXPECT_DEATH(bind(), named + " unwired: set it in the scene's builder");
#endif
  }
}

}  // namespace
}  // namespace content::test
