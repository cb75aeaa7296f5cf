// Pictures of the mode and level selection screens at a 16:9 and a wide phone size, for looking
// at while tuning, not checks: the tests are disabled and run by hand.
//
//   level_selection_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/selection-preview).
#include "tests/content/scenes/scene_preview.h"
#include "tests/content/scenes/selection_fixture.h"

namespace content::test {
namespace {

class SelectionPreview : public ScenePreview<SelectionSceneTest> {
 protected:
  SelectionPreview() : ScenePreview("/tmp/selection-preview") {}
};

TEST_F(SelectionPreview, DISABLED_ModeSelection) {
  completed(0, {3, 3, 3, 3, 3});
  completed(1, {3, 2});  // 20 stars: modes 0 to 2 open
  open("ModeSelection");
  shoot("modes");
  shootShapes("shapes/modes");
  tap("ModeLock3");
  shoot("modes-locked");
  shootShapes("shapes/modes-locked");
}

TEST_F(SelectionPreview, DISABLED_LevelSelection) {
  completed(0, {3, 2, 1});
  store.setInt("StarsCount", 6);
  open("LevelSelection");
  shoot("levels");
  shootShapes("shapes/levels");
  tap("Level5");
  tap("WatchVideoButton");
  shoot("levels-locked");
  shootShapes("shapes/levels-locked");
  tap("LockCloseButton");
  tap("Level2");
  driver.advance(1.5);
  shoot("levels-loading");
  shootShapes("shapes/levels-loading");
}

}  // namespace
}  // namespace content::test
