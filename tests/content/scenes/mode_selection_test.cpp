// The mode selection scene: star totals open the modes at 8, 20 and 32 stars, each card shows
// its lock or PLAY, its stars and the newest-mode marker; a locked mode tells the shortfall; an
// open one is stored and loads level selection; back goes to tractor selection.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/scenes/ModeSelection.h"
#include "game/frontend/ModeSelectionManager.h"
#include "tests/content/scenes/selection_fixture.h"

namespace content::test {
namespace {

using ModeSelectionTest = SelectionSceneTest;

// What one mode card must show. An open card counts the stars earned in its own mode against 15,
// three for each of five levels; a locked card counts the total over all modes against the number
// that opens it. The marker is expected only on the highest open mode.
struct CardState {
  bool open;
  const char* count;
  const char* needed;
  bool marker;
};

// Each case seeds the stars, opens the scene once, then checks the stored values first and the
// four cards after them.
TEST_F(ModeSelectionTest, CardsFollowTheStarTotal) {
  struct Case {
    const char* name;
    // The outer index is the mode, and a mode or level left out has no stars.
    std::vector<std::vector<int>> stars;  // per mode, the best stars of levels 1..
    int total;
    std::array<CardState, 4> cards;
  };
  // The totals sit on both sides of a threshold or exactly on it. With 15 stars in mode 0 and 3 +
  // 2 in mode 1 the total is 20, so mode 2 opens showing 0 of 15, while mode 3 stays locked
  // showing 20 of 32.
  const std::vector<Case> cases = {
      {"fresh install",
       {},
       0,
       {{{true, "0", "/15", true},
         {false, "0", "/8", false},
         {false, "0", "/20", false},
         {false, "0", "/32", false}}}},
      {"one short of mode 1",
       {{3, 3, 1}},
       7,
       {{{true, "7", "/15", true},
         {false, "7", "/8", false},
         {false, "7", "/20", false},
         {false, "7", "/32", false}}}},
      {"8 opens mode 1",
       {{3, 3, 2}},
       8,
       {{{true, "8", "/15", false},
         {true, "0", "/15", true},
         {false, "8", "/20", false},
         {false, "8", "/32", false}}}},
      {"20 opens mode 2",
       {{3, 3, 3, 3, 3}, {3, 2}},
       20,
       {{{true, "15", "/15", false},
         {true, "5", "/15", false},
         {true, "0", "/15", true},
         {false, "20", "/32", false}}}},
      {"32 opens mode 3",
       {{3, 3, 3, 3, 3}, {3, 3, 3, 3, 3}, {1, 1}},
       32,
       {{{true, "15", "/15", false},
         {true, "15", "/15", false},
         {true, "2", "/15", false},
         {true, "0", "/15", true}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An unlock is stored and outlives the stars that earned it, so a store kept from the case
    // before would leave its modes open here.
    store = hy::PrefStore::inMemory();
    ads.take();
    for (size_t m = 0; m < c.stars.size(); ++m)
      completed(static_cast<int>(m), c.stars[m]);
    open("ModeSelection");

    // The default of -1 tells a value the scene wrote from a key that is absent; for SelectedMode
    // a default of 0 would pass even if nothing had been stored.
    EXPECT_EQ(store.getInt("Mode_0", -1), 1);
    EXPECT_EQ(store.getInt("SelectedMode", -1), 0);
    EXPECT_EQ(store.getInt("StarsCount", -1), c.total);
    EXPECT_FALSE(store.dirty()) << "the counts and unlocks are saved";
    EXPECT_EQ(text("ModeStarsTotal"), std::to_string(c.total));
    for (int m = 0; m < 4; ++m) {
      SCOPED_TRACE(m);
      const std::string n = std::to_string(m);
      const CardState& want = c.cards[static_cast<size_t>(m)];
      EXPECT_EQ(store.getInt("Mode_" + n), want.open ? 1 : 0);
      EXPECT_EQ(shown("ModeStart" + n), want.open);
      EXPECT_EQ(shown("ModeLock" + n), !want.open);
      EXPECT_EQ(text("ModeStarCount" + n), want.count);
      EXPECT_EQ(text("ModeStarNeeded" + n), want.needed);
      EXPECT_EQ(shown("ModeNew" + n), want.marker);
      EXPECT_EQ(text("ModeTitle" + n), ModeSelection::kModeNames[m]);
    }
    // The queue was emptied before the scene opened, so this also proves that opening it asks for
    // no banner or interstitial.
    EXPECT_EQ(ads.take(),
              std::vector<std::string>{"design UI_Navigation:Screen_Open:ModeSelection"});
  }
}

TEST_F(ModeSelectionTest, ExtremeStoredCountsNeitherFreezeTheScreenNorWrapTheTotal) {
  // A count of 2^31 - 1 was once looped over; star values past 3 summed past the 32-bit range.
  for (int m = 1; m <= 4; ++m)
    store.setInt("unlockedLevelsMode" + std::to_string(m), INT32_MAX);
  // Each value is clamped before it is added: the two huge ones give 3 each and the -5 gives 0, so
  // the total is 6, below the 8 that opens mode 1.
  store.setInt("Stars_Mode0Level1", INT32_MAX);
  store.setInt("Stars_Mode1Level2", INT32_MAX);
  store.setInt("Stars_Mode2Level3", -5);
  store.setInt("Stars_Mode0Level9", 3);  // no such level: not counted
  open("ModeSelection");
  EXPECT_EQ(store.getInt("StarsCount"), 6) << "each level counts 0 to 3 stars";
  EXPECT_EQ(text("ModeStarsTotal"), "6");
  EXPECT_EQ(store.getInt("Mode_2", 0), 0) << "a wrapped total once opened every mode";
}

// With no stars at all, the stored flag alone keeps mode 2 open. Open modes need not be
// contiguous: mode 1 between them stays locked, and the marker goes to mode 2 as the highest open
// one.
TEST_F(ModeSelectionTest, AModeOnceOpenStaysOpenWhenTheStarsCountLess) {
  store.setInt("Mode_2", 1);
  open("ModeSelection");
  EXPECT_TRUE(shown("ModeStart2"));
  EXPECT_TRUE(shown("ModeNew2"));
  EXPECT_FALSE(shown("ModeNew0"));
  EXPECT_TRUE(shown("ModeLock1")) << "mode 1 was never opened";
}

TEST_F(ModeSelectionTest, ALockedModeTellsTheShortfallAndOkClosesIt) {
  completed(0, {3, 3, 2});  // 8 stars: mode 1 open
  open("ModeSelection");
  // Set after the scene has opened, because opening it stores 0. Starting from 1 makes the 0
  // expected below the work of the tap on a locked mode.
  store.setInt("SelectedMode", 1);
  struct Case {
    const char* button;
    const char* message;
    const char* needed;
  };
  // The shortfall is the threshold less the total: 20 - 8 = 12 and 32 - 8 = 24. One case taps the
  // lock and the other the card itself, and both must lead to the same panel.
  const Case cases[] = {
      {"ModeLock2", "You Need 12 More Stars To Unlock This Mode!", "/20"},
      {"ModeCard3", "You Need 24 More Stars To Unlock This Mode!", "/32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    driver.advance(0.2);  // the last click has ended
    tap(c.button);
    EXPECT_TRUE(shown("NotEnoughStarsPanel"));
    EXPECT_EQ(text("NotEnoughStarsMessage"), c.message);
    EXPECT_EQ(text("NotEnoughStarsNeeded"), c.needed);
    EXPECT_EQ(text("NotEnoughStarsCount"), "8");
    EXPECT_EQ(store.getInt("SelectedMode", -1), 0);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(rt.loadPending());
    tap("NotEnoughStarsOkButton");
    EXPECT_FALSE(shown("NotEnoughStarsPanel"));
  }
  // The back key closes the panel before it leaves the screen.
  tap("ModeLock3");
  backKey();
  EXPECT_FALSE(shown("NotEnoughStarsPanel"));
  EXPECT_EQ(rt.activeSceneName(), "ModeSelection");
}

TEST_F(ModeSelectionTest, AnOpenModeIsStoredAndLoadsLevelSelection) {
  completed(0, {3, 3, 2});
  // The start button and the card around it must do the same. The scene is opened anew for each,
  // since the tap leaves it for level selection.
  for (const char* button : {"ModeStart1", "ModeCard1"}) {
    SCOPED_TRACE(button);
    open("ModeSelection");
    tap(button);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(store.getInt("SelectedMode", -1), 1);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(rt.activeSceneName(), "LevelSelection");
    EXPECT_EQ(text("LevelSelectionTitle"), "ANIMAL TRANSPORT");
  }
}

TEST_F(ModeSelectionTest, BackGoesToTractorSelection) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    open("ModeSelection");
    log.clear();
    if (key) {
      backKey();
    } else {
      tap("BackButton");
    }
    EXPECT_EQ(rt.activeSceneName(), "VehicleSelectionScene");
  }
}

// The unlock writes only the store. The cards already laid out keep their locks until the scene is
// opened again and reads the flags, which hold although no stars were earned.
TEST_F(ModeSelectionTest, TheTestingUnlockOpensEverythingForTheNextVisit) {
  open("ModeSelection");
  auto* m = rt.findFirst<game::ModeSelectionManager>();
  ASSERT_NE(m, nullptr);
  m->TestingUnlock();
  EXPECT_TRUE(log.contains("TESTING UNLOCKED"));
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(shown("ModeLock3")) << "the cards keep their layout";
  for (int mode = 0; mode < 4; ++mode) {
    EXPECT_EQ(store.getInt(hy::cat("Mode_", mode)), 1);
    // Mode flags are numbered from 0 but the unlocked level counts from 1, so mode 3 pairs Mode_3
    // with unlockedLevelsMode4.
    EXPECT_EQ(store.getInt(hy::cat("unlockedLevelsMode", mode + 1)), 5);
  }
  open("ModeSelection");
  EXPECT_TRUE(shown("ModeStart3"));
}

}  // namespace
}  // namespace content::test
