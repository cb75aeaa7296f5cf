// The level selection scene: locks, stars and the marker of the five level buttons, the lock
// panel and its rewarded unlock, choosing a level (loading screen, the selection interstitial,
// the level scene 3 s later), back to mode selection, the ad and analytics calls in order, and
// the cards' pictures: each level's own yard where the mode ships a level file.
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/art/ui_art.h"
#include "content/levels/level_file.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/log.h"
#include "engine/render/affine.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawing.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/image.h"
#include "game/core/GameConstants.h"
#include "game/frontend/UILevelSelection.h"
#include "tests/content/scenes/selection_fixture.h"

namespace content::test {
namespace {

class LevelSelectionTest : public SelectionSceneTest {
 protected:
  /// Stars shown on the button of `level`, and whether it is open and marked.
  struct Button {
    int stars;
    bool open;
    bool marker;
    bool operator==(const Button&) const = default;
  };
  Button button(int level) const {
    const std::string name = "Level" + std::to_string(level);
    int stars = 0;
    for (int k = 1; k <= 3; ++k)
      stars += shownUnder(name, "Stars/" + name + "Star" + std::to_string(k));
    return {stars, !shownUnder(name, "Lock"), shownUnder(name, "selected")};
  }
  std::array<Button, 5> buttons() const {
    return {button(1), button(2), button(3), button(4), button(5)};
  }
};

TEST_F(LevelSelectionTest, ButtonsShowLocksStarsAndTheHighestOpenLevel) {
  struct Case {
    const char* name;
    int mode;
    std::vector<int> stars;  // completed levels of the mode; none: a new game
    std::array<Button, 5> want;
    const char* title;
  };
  const std::vector<Case> cases = {
      {"new game",
       0,
       {},
       {{{0, true, true},
         {0, false, false},
         {0, false, false},
         {0, false, false},
         {0, false, false}}},
       "TRACTOR PARKING"},
      {"five completions",
       0,
       {3, 2, 3, 1, 2},
       {{{3, true, false}, {2, true, false}, {3, true, false}, {1, true, false}, {2, true, true}}},
       "TRACTOR PARKING"},
      {"two levels of hay",
       2,
       {1, 3},
       {{{1, true, false},
         {3, true, false},
         {0, true, true},
         {0, false, false},
         {0, false, false}}},
       "HAY TRANSPORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = hy::PrefStore::inMemory();
    game::GameConstants::isFromGamePlay = true;
    store.setInt("SelectedMode", c.mode);
    store.setInt("StarsCount", 11);
    if (c.mode != 0) completed(0, {3, 3, 3, 3, 3});
    if (!c.stars.empty()) completed(c.mode, c.stars);
    ads.take();
    open("LevelSelection");

    EXPECT_EQ(buttons(), c.want);
    EXPECT_EQ(text("LevelSelectionTitle"), c.title);
    EXPECT_EQ(text("LevelStarsTotal"), "11");
    EXPECT_FALSE(game::GameConstants::isFromGamePlay);
    const int stored = c.stars.empty() ? 1 : static_cast<int>(c.stars.size()) + 1;
    EXPECT_EQ(store.getInt(hy::cat("unlockedLevelsMode", c.mode + 1)), stored)
        << "a count above five is shown as five, not stored as five";
    if (c.stars.empty()) {
      for (int m = 0; m < 4; ++m)
        EXPECT_EQ(store.getInt(hy::cat("unlockedLevelsMode", m + 1), -1), 1) << "seeded " << m;
    }
    // The pictures are the mode's own: its levels' yards, or its generic picture without a file.
    const bool ownYards = levels::shippedMode(c.mode).mode.has_value();
    for (int level = 1; level <= 5; ++level) {
      const hy::Image* picture =
          named("LevelPicture" + std::to_string(level)).getComponent<hy::Image>();
      EXPECT_EQ(picture->picture == art::levelPreview(c.mode), !ownYards) << level;
    }
    EXPECT_EQ(ads.take(),
              std::vector<std::string>{"design UI_Navigation:Screen_Open:LevelSelection"});
  }
}

/// A level card's picture drawn at its reference size, for comparing what two cards show.
hy::Bitmap drawn(const hy::Drawing& picture) {
  const hy::Rect b = picture.bounds();
  hy::OffscreenRenderer out(static_cast<int>(b.size().x) + 2, static_cast<int>(b.size().y) + 2);
  hy::DrawList list;
  list.addDrawing(picture, hy::Affine{1, 0, 0, 1, 1 - b.min.x, 1 - b.min.y}, 0);
  return out.render(list, hy::Color::hex(0xFFFFFF));
}

/// Share of the pixels in which two pictures of one size differ.
double differingShare(const hy::Bitmap& x, const hy::Bitmap& y) {
  if (x.width != y.width || x.height != y.height) return 1;
  size_t differ = 0;
  for (size_t i = 0; i < x.rgba.size(); i += 4)
    differ += std::memcmp(&x.rgba[i], &y.rgba[i], 3) != 0 ? 1 : 0;
  return static_cast<double>(differ) / static_cast<double>(x.rgba.size() / 4);
}

TEST_F(LevelSelectionTest, EachCardOfAModeWithALevelFileShowsItsOwnYard) {
  for (int mode = 0; mode < levels::kModeCount; ++mode) {
    SCOPED_TRACE(hy::cat("mode ", mode));
    store.setInt("SelectedMode", mode);
    open("LevelSelection");
    std::vector<std::shared_ptr<const hy::Drawing>> shown;
    for (int level = 1; level <= 5; ++level)
      shown.push_back(
          named("LevelPicture" + std::to_string(level)).getComponent<hy::Image>()->picture);
    if (!levels::shippedMode(mode).mode) {
      for (const auto& picture : shown)
        EXPECT_EQ(picture, art::levelPreview(mode)) << "no level file: the generic picture";
      continue;
    }
    std::vector<hy::Bitmap> pixels;
    for (const auto& picture : shown) {
      ASSERT_TRUE(picture);
      EXPECT_NE(picture, art::levelPreview(mode));
      pixels.push_back(drawn(*picture));
      ASSERT_FALSE(pixels.back().empty());
    }
    // Another level's yard moves the bay, the ponds and the props: well over 1 % of the map.
    for (size_t a = 0; a < pixels.size(); ++a) {
      for (size_t b = a + 1; b < pixels.size(); ++b)
        EXPECT_GT(differingShare(pixels[a], pixels[b]), 0.01)
            << "levels " << a + 1 << " and " << b + 1 << " look alike";
    }
  }
}

TEST_F(LevelSelectionTest, ALockedLevelOpensTheLockPanel) {
  open("LevelSelection");
  ads.take();
  tap("Level3");
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(shown("LockPanel"));
  EXPECT_FALSE(shown("VideoNotAvailable"));
  EXPECT_FALSE(store.hasKey("levelNumber"));
  EXPECT_EQ(game::GameConstants::currentLevel, 1);
  EXPECT_FALSE(shown("LoadingScreen"));
  EXPECT_TRUE(ads.take().empty()) << "no ad for a locked level";

  // No video ready: WATCH VIDEO says so; CLOSE (or the back key) shuts the panel.
  tap("WatchVideoButton");
  EXPECT_EQ(ads.take(), std::vector<std::string>{"isRewardedVideoAvailable onReward"});
  EXPECT_TRUE(shown("VideoNotAvailable"));
  tap("LockCloseButton");
  EXPECT_FALSE(shown("LockPanel"));
  tap("Level2");
  EXPECT_FALSE(shown("VideoNotAvailable")) << "hidden whenever the panel opens";
  backKey();
  EXPECT_FALSE(shown("LockPanel"));
  EXPECT_EQ(rt.activeSceneName(), "LevelSelection");
}

TEST_F(LevelSelectionTest, ARewardedVideoOpensTheNextLevel) {
  completed(0, {3});  // U = 2
  open("LevelSelection");
  ads.take();
  tap("Level4");
  ads.rewardedReady = true;
  tap("WatchVideoButton");
  EXPECT_EQ(ads.take(), (std::vector<std::string>{"isRewardedVideoAvailable onReward",
                                                  "showRewardedVideo onReward"}));
  ads.rewardedVideoCompleted.invoke("onReward");
  driver.step();

  EXPECT_FALSE(shown("LockPanel"));
  EXPECT_EQ(store.getInt("unlockedLevelsMode1"), 3) << "the level after the highest open one";
  const std::array<Button, 5> want = {
      {{3, true, false}, {0, true, true}, {0, true, true}, {0, false, false}, {0, false, false}}};
  EXPECT_EQ(buttons(), want) << "level 2 keeps its marker next to level 3's";
  EXPECT_TRUE(ads.take().empty()) << "the screen event is sent once per visit";

  // A video completed after the screen is gone unlocks nothing.
  tap("BackButton");
  ads.rewardedVideoCompleted.invoke("onReward");
  EXPECT_EQ(store.getInt("unlockedLevelsMode1"), 3);
}

TEST_F(LevelSelectionTest, ChoosingALevelLoadsItsScene3SecondsLater) {
  completed(0, {2});
  open("LevelSelection");
  tap("Level2");
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(game::GameConstants::currentLevel, 2);
  EXPECT_EQ(store.getInt("levelNumber"), 2);
  EXPECT_TRUE(shown("LoadingScreen"));
  EXPECT_EQ(ads.take(), (std::vector<std::string>{"design UI_Navigation:Screen_Open:LevelSelection",
                                                  "showInterstitial SelectionScene"}));
  // The loading screen holds the buttons and the back key off.
  backKey();
  driver.advance(2.8);
  EXPECT_EQ(rt.activeSceneName(), "LevelSelection");
  EXPECT_TRUE(ads.take().empty());
  driver.advance(0.3);
  EXPECT_EQ(rt.activeSceneName(), "1.TractorParking");
  ASSERT_NE(game::UINController::instance.get(), nullptr);
  EXPECT_EQ(game::UINController::instance->getLevelNo(), 2);
  const std::vector<std::string> calls = ads.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "start Level_2"), calls.end());
}

TEST_F(LevelSelectionTest, EachModeLoadsItsOwnLevelSceneOrSaysWhyNot) {
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    const std::string scene = LevelScene::kSceneNames[mode];
    store.setInt("SelectedMode", mode);
    rt.time().setTimeScale(1);  // as leaving the level scene of the mode before left it
    open("LevelSelection");
    tap("Level1");
    driver.advance(3.1);
    if (LevelScene::isMade(mode)) {
      EXPECT_EQ(rt.activeSceneName(), scene);
      continue;
    }
    // Not made yet: the loading screen goes, the reason shows, and the back key works again.
    EXPECT_EQ(rt.activeSceneName(), "LevelSelection");
    EXPECT_FALSE(shown("LoadingScreen"));
    EXPECT_TRUE(shown("UnavailablePanel"));
    EXPECT_EQ(text("UnavailableReason"), "scene '" + scene + "' is not made yet");
    EXPECT_TRUE(log.contains("The chosen level cannot be opened: scene '" + scene));
    backKey();
    EXPECT_FALSE(shown("UnavailablePanel"));
    backKey();
    EXPECT_EQ(rt.activeSceneName(), "ModeSelection");
  }
}

/// A build that ships no milk transport level file: its scene keeps its place, unmade.
class LevelSelectionWithoutMilkTransport : public LevelSelectionTest {
 public:
  static hy::BuildList build() { return buildWithoutMode(3); }
  static void SetUpTestSuite() { makeBuildList = build; }
  static void TearDownTestSuite() { makeBuildList = gameBuildList; }
};

TEST_F(LevelSelectionWithoutMilkTransport, ALevelOfAnUnmadeModeSaysWhyAndTheBackKeyLeadsOut) {
  store.setInt("SelectedMode", 3);
  open("LevelSelection");
  tap("Level1");
  driver.advance(3.1);
  // The loading screen goes, the reason shows, and the back key works again.
  EXPECT_EQ(rt.activeSceneName(), "LevelSelection");
  EXPECT_FALSE(shown("LoadingScreen"));
  EXPECT_TRUE(shown("UnavailablePanel"));
  EXPECT_EQ(text("UnavailableReason"), "scene '4..MilkTransport' is not made yet");
  EXPECT_TRUE(log.contains("The chosen level cannot be opened: scene '4..MilkTransport"));
  backKey();
  EXPECT_FALSE(shown("UnavailablePanel"));
  backKey();
  EXPECT_EQ(rt.activeSceneName(), "ModeSelection");
}

TEST_F(LevelSelectionTest, ALevelSceneThatFailsToBuildComesBackHereWithItsReason) {
  // A mode past the last has no level file: its builder, run anyway, finds none.
  store.setInt("SelectedMode", 2);
  open("ModeSelection");
  LevelScene::build(rt, 4);
  EXPECT_EQ(sceneAfterFrame(), "LevelSelection");
  driver.step();
  EXPECT_TRUE(shown("UnavailablePanel"));
  EXPECT_EQ(text("UnavailableReason"), "content/levels/mode4.json: no level file for mode 4");
  EXPECT_TRUE(game::GameConstants::levelSceneProblem.empty()) << "shown once";
  tap("UnavailableOkButton");
  EXPECT_FALSE(shown("UnavailablePanel"));
}

TEST_F(LevelSelectionTest, BackGoesToModeSelection) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    open("LevelSelection");
    driver.advance(0.2);
    if (key) {
      backKey();
    } else {
      tap("BackButton");
      EXPECT_EQ(clicks(), 1);
    }
    EXPECT_EQ(rt.activeSceneName(), "ModeSelection");
  }
}

}  // namespace
}  // namespace content::test
