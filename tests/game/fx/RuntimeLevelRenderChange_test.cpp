// Level pictures per mode: which mode's pictures show, and what happens when the arrays differ.
#include "game/fx/RuntimeLevelRenderChange.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/ui_build.h"

namespace game {
namespace {

using Picture = RuntimeLevelRenderChange::Picture;

/// `count` distinct pictures.
std::vector<Picture> pictures(int count) {
  std::vector<Picture> out;
  for (int i = 0; i < count; ++i)
    out.push_back(std::make_shared<hy::Drawing>());
  return out;
}

// Five images stand in a row, and every picture, whether the scene's own or one of the four
// modes', is a separate object. Comparing pointers is therefore enough to tell which array a shown
// picture came from.
class RuntimeLevelRenderChangeTest : public ::testing::Test {
 protected:
  RuntimeLevelRenderChangeTest() {
    hy::GameObject& canvas = hy::ui::makeCanvas(runtime, "LevelSelection").gameObject();
    for (int i = 0; i < 5; ++i) {
      // The images run from x -600 to 600 in steps of 300, and each starts with its own scene
      // picture, which stands for "not touched" later.
      hy::Image& image =
          hy::ui::makeImage(runtime, canvas, "Level" + std::to_string(i + 1), hy::Anchor::Center,
                            {i * 300.0f - 600, 0}, {260, 160}, scenePictures[i]);
      images.push_back(&image);
    }
    changer = &runtime.createObject("Renders").addComponent<RuntimeLevelRenderChange>();
    changer->mode0LevelRender = modes[0];
    changer->mode1LevelRender = modes[1];
    changer->mode2LevelRender = modes[2];
    changer->mode3LevelRender = modes[3];
    for (hy::Image* image : images)
      changer->renderDisplayObject.emplace_back(image);
  }

  /// Which mode's pictures image i shows (-1: the scene's own).
  int shownMode(size_t i) const {
    // The size check lets a mode have fewer pictures than there are images. With three pictures in
    // mode 2, image 3 is not compared with that array instead of reading past its end.
    for (int m = 0; m < 4; ++m)
      if (i < modes[m].size() && images[i]->picture == modes[m][i]) return m;
    // A picture that belongs to no mode has to be the scene's own. Any other picture fails the
    // test here, though -1 is still returned.
    EXPECT_EQ(images[i]->picture, scenePictures[i]) << "image " << i;
    return -1;
  }

  hy::LogCapture log;
  hy::PrefStore store = hy::PrefStore::inMemory();
  hy::Runtime runtime;
  hy::PrefPersistence persistence{runtime, store};
  hy::HeadlessDriver driver{runtime};
  std::vector<Picture> scenePictures = pictures(5);
  std::vector<Picture> modes[4] = {pictures(5), pictures(5), pictures(5), pictures(5)};
  std::vector<hy::Image*> images;
  RuntimeLevelRenderChange* changer = nullptr;
};

TEST_F(RuntimeLevelRenderChangeTest, ShowsTheStoredModesPicturesWhenItStarts) {
  const struct {
    bool stored;
    int value;
    int shown;
  } cases[] = {{false, 0, 0}, {true, 0, 0}, {true, 1, 1}, {true, 2, 2},
               {true, 3, 3},  {true, 7, 3}, {true, -1, 3}};
  // The row with nothing stored has to come first, because the store is shared by all the rows and
  // is not cleared between them. The values 7 and -1 match no mode and show the pictures of mode
  // 3.
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << k.stored << " value " << k.value);
    if (k.stored) store.setInt("SelectedMode", k.value);
    changer->UpdateRenders();
    // The mode field keeps the number as stored, so it reads 7 or -1 even while the mode 3
    // pictures show.
    EXPECT_EQ(changer->mode, k.value);
    for (size_t i = 0; i < images.size(); ++i)
      EXPECT_EQ(shownMode(i), k.shown) << "image " << i;
  }
  EXPECT_TRUE(log.texts(hy::LogLevel::Warning).empty());
}

TEST_F(RuntimeLevelRenderChangeTest, RunsOnceAtStartAndAShortPictureArrayLeavesTheRestAlone) {
  store.setInt("SelectedMode", 2);
  changer->mode2LevelRender = pictures(3);
  // shownMode() compares with modes, so the replacement array has to be copied there too.
  // Otherwise the three new pictures would match neither a mode nor the scene.
  modes[2] = changer->mode2LevelRender;
  driver.step();
  EXPECT_EQ(changer->mode, 2);
  EXPECT_EQ(
      (std::vector<int>{shownMode(0), shownMode(1), shownMode(2), shownMode(3), shownMode(4)}),
      (std::vector<int>{2, 2, 2, -1, -1}))
      << "images 3 and 4 keep the pictures set in the scene";
  store.setInt("SelectedMode", 1);
  driver.step();
  EXPECT_EQ(changer->mode, 2) << "nothing refreshes it after start";
}

TEST_F(RuntimeLevelRenderChangeTest, AShortImageArrayFillsWhatItHasAndWarnsOnce) {
  changer->renderDisplayObject.resize(3);
  store.setInt("SelectedMode", 1);
  driver.step();
  // The step has already filled the images once at start. This second call meets the same mismatch
  // again, and the single warning expected below shows that it is not repeated.
  changer->UpdateRenders();
  EXPECT_EQ(
      (std::vector<int>{shownMode(0), shownMode(1), shownMode(2), shownMode(3), shownMode(4)}),
      (std::vector<int>{1, 1, 1, -1, -1}));
  const auto warnings = log.texts(hy::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("mode 1 has 5 pictures but only 3 images"), std::string::npos)
      << warnings[0];
}

}  // namespace
}  // namespace game
