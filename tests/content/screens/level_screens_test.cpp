// The level's screens built headless: wiring, names, button sizes, taps through the panels,
// the driving corners left free, the in-play pieces apart at every screen shape, and the card's
// opening in real time while the game is frozen.
#include "content/screens/level_screens.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/screens/PopIn.h"
#include "engine/core/transform.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_build.h"
#include "services/ads/banner_strip.h"
#include "tests/content/screens/layout_check.h"
#include "tests/engine/ui/ui_fixture.h"
#include "vehicle/ControlsLayout.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/OnScreenControls.h"

namespace content::test {
namespace {

using hy::Button;
using hy::GameObject;
using hy::Rect;
using hy::Vec2;

// Builds fresh screens for each test. Panels start hidden, so a test opens what it needs, and
// drives the frames, taps and screen size through the inherited fixture.
class LevelScreensTest : public hy::test::UiTest {
 protected:
  LevelScreensTest() {
    s = buildLevelScreens(rt);
    driver.step();  // awake, start
  }

  /// The panels the controller opens, in the order it lists them.
  std::vector<GameObject*> panels() const {
    return {s.statmentPanel, s.gamePlay,    s.gamePaused,  s.levelCompleted,
            s.levelFailed,   s.RateUsPanel, s.settingPanel};
  }
  // The opening takes 0.3 s, so after 0.35 s the card stands at full size and can be tapped or
  // measured. Other panels are left as they are; the caller closes them.
  void open(GameObject* panel) {
    panel->setActive(true);
    driver.advance(0.35);  // past the opening
  }

  LevelScreens s;
};

// Climbs the parents from the object itself, so an object counts as under itself. Callers that
// want descendants alone must exclude the ancestor.
bool isUnder(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// Strict comparisons: rects that merely share an edge, such as x 0 to 520 beside 520 to 600, don't
// overlap.
bool overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(LevelScreensTest, EveryMemberIsWiredToItsNamedObjectAndStartsHidden) {
  struct Named {
    const GameObject* object;
    const char* name;
  };
  // The names are a contract, since objects are looked up by them. Both the pointer and the lookup
  // must lead to the same object.
  const Named named[] = {
      {s.canvas, "LevelCanvas"},
      {s.statmentPanel, "MissionPanel"},
      {s.gamePlay, "GamePlay"},
      {s.gamePaused, "PausePanel"},
      {s.levelCompleted, "CompletePanel"},
      {s.levelFailed, "FailedPanel"},
      {s.RateUsPanel, "RateUsPanel"},
      {s.settingPanel, "SettingsPanel"},
      {&s.playButton->gameObject(), "PlayButton"},
      {&s.pauseButton->gameObject(), "PauseButton"},
      {&s.settingsButton->gameObject(), "SettingsButton"},
      {&s.resumeButton->gameObject(), "ResumeButton"},
      {&s.pauseRestartButton->gameObject(), "PauseRestartButton"},
      {&s.pauseMenuButton->gameObject(), "PauseMenuButton"},
      {&s.moreGamesButton->gameObject(), "MoreGamesButton"},
      {s.Stars[0], "Star1"},
      {s.Stars[1], "Star2"},
      {s.Stars[2], "Star3"},
      {&s.Time->gameObject(), "CountTime"},
      {&s.Coins->gameObject(), "CountCoins"},
      {s.NextBtn, "NextButton"},
      {s.HomBtn, "HomeButton"},
      {&s.completeRestartButton->gameObject(), "CompleteRestartButton"},
      {&s.failedRestartButton->gameObject(), "FailedRestartButton"},
      {&s.failedMenuButton->gameObject(), "FailedMenuButton"},
      {s.SkipLevelBtn, "SkipLevelButton"},
      {&s.rateUsButton->gameObject(), "RateUsButton"},
      {&s.mayBeLaterButton->gameObject(), "MayBeLaterButton"},
      {&s.steeringWheelChoice->gameObject(), "SteeringWheelChoice"},
      {&s.buttonsChoice->gameObject(), "ButtonsChoice"},
      {&s.musicToggle->gameObject(), "MusicToggle"},
      {&s.soundToggle->gameObject(), "SoundToggle"},
      {&s.settingsCloseButton->gameObject(), "Cross"},
  };
  for (const Named& n : named) {
    // Stops the test before the name is read through a null pointer.
    ASSERT_NE(n.object, nullptr) << n.name;
    EXPECT_EQ(n.object->name(), n.name);
    // The true includes hidden objects, needed because the panels are inactive here. A second
    // object of the same name that came first would make this fail.
    EXPECT_EQ(rt.findObject(n.name, true), n.object) << n.name << " is found first by its name";
  }
  // Members whose object name isn't checked; they need only be set. Plain void pointers let texts,
  // images and buttons share one list.
  const void* members[] = {
      s.objectiveLeveText,  s.ObjectiveText,  s.OneStarTime,    s.TwoStarTime,
      s.ThreeStarTime,      s.TimeText,       s.HealthBar,      s.TractorImage,
      s.dialogueTxt,        s.PauseScore,     s.completeCard,   s.completePopIn,
      s.completedScoreText, s.LC_OneStarTime, s.LC_TwoStarTime, s.LC_ThreeStarTime,
      s.nextButton,         s.homeButton,     s.skipLevelButton};
  for (const void* p : members)
    EXPECT_NE(p, nullptr);
  // The pop-in must sit on the card it scales, not on the panel, whose backdrop would otherwise
  // shrink with it.
  EXPECT_EQ(s.completePopIn->gameObject().name(), s.completeCard->name());
  // NextBtn and nextButton are two handles to one object: one to show or hide it, one to listen
  // for its clicks. The same goes for home.
  EXPECT_EQ(&s.nextButton->gameObject(), s.NextBtn);
  EXPECT_EQ(&s.homeButton->gameObject(), s.HomBtn);
  // The card is active inside its hidden panel, so activating the panel alone is enough to show
  // it.
  EXPECT_TRUE(s.completeCard->activeSelf());

  EXPECT_TRUE(s.canvas->activeInHierarchy());
  for (GameObject* p : panels())
    EXPECT_FALSE(p->activeSelf()) << p->name();
  // These have a hidden state of their own besides their panel's: opening the complete panel
  // doesn't show them yet, while its restart button below is there at once.
  for (GameObject* o : {s.Stars[0], s.Stars[1], s.Stars[2], s.NextBtn, s.HomBtn})
    EXPECT_FALSE(o->activeSelf()) << o->name();
  EXPECT_TRUE(s.completeRestartButton->gameObject().activeSelf());
  EXPECT_TRUE(s.musicToggle->isOn());
  EXPECT_TRUE(s.soundToggle->isOn());
  EXPECT_FLOAT_EQ(s.HealthBar->fillAmount(), 1);
  EXPECT_EQ(s.HealthBar->fillMethod, hy::FillMethod::Horizontal);
  EXPECT_EQ(s.TimeText->text, "00:00");
  EXPECT_EQ(s.Time->text, "00:00:0000");

  // Compared with an empty list rather than tested for emptiness, so that a failure prints the
  // offending names.
  EXPECT_EQ(hy::ui::duplicateNames(rt), std::vector<std::string>{});
  EXPECT_EQ(hy::ui::smallButtons(rt), std::vector<std::string>{});
}

TEST_F(LevelScreensTest, ATapAtEachButtonsCentreClicksItWhenItsPanelIsShown) {
  struct Case {
    Button* button;
    GameObject* panel;
  };
  const Case cases[] = {
      {s.playButton, s.statmentPanel},        {s.pauseButton, s.gamePlay},
      {s.settingsButton, s.gamePlay},         {s.resumeButton, s.gamePaused},
      {s.pauseRestartButton, s.gamePaused},   {s.pauseMenuButton, s.gamePaused},
      {s.moreGamesButton, s.gamePaused},      {s.nextButton, s.levelCompleted},
      {s.homeButton, s.levelCompleted},       {s.completeRestartButton, s.levelCompleted},
      {s.failedRestartButton, s.levelFailed}, {s.failedMenuButton, s.levelFailed},
      {s.skipLevelButton, s.levelFailed},     {s.rateUsButton, s.RateUsPanel},
      {s.mayBeLaterButton, s.RateUsPanel},    {s.steeringWheelChoice, s.settingPanel},
      {s.buttonsChoice, s.settingPanel},      {s.musicToggle, s.settingPanel},
      {s.soundToggle, s.settingPanel},        {s.settingsCloseButton, s.settingPanel},
  };
  s.NextBtn->setActive(true);  // the count-up shows them
  s.HomBtn->setActive(true);
  for (const Case& c : cases) {
    const std::string name = c.button->gameObject().name();
    // Hides the previous panel first, or its backdrop could lie over the button and take the tap.
    for (GameObject* p : panels())
      p->setActive(false);
    open(c.panel);
    // A reference to a running count, taken before the tap so that the click is recorded and then
    // read through it.
    int& n = clicks(*c.button);
    tap(centreOf(c.button->gameObject()));
    EXPECT_EQ(n, 1) << name;
    // The count is never reset in this loop, so it must stay 0 over all the taps so far.
    EXPECT_EQ(world.downs, 0) << name << ": the tap stays in the UI";
  }
  // It started on and was tapped once in the loop above.
  EXPECT_FALSE(s.musicToggle->isOn()) << "a tap flips a toggle";
}

// A tap that no UI element takes reaches the world and raises world.downs; that count tells
// blocking from letting through.
TEST_F(LevelScreensTest, ModalPanelsBlockThePlayScreenAndTheYardWhileTheHudLetsTheYardThrough) {
  s.gamePlay->setActive(true);
  driver.step();
  // Counts from before the first panel opens, to show at the end that no tap got through to the
  // pause button.
  int& pauses = clicks(*s.pauseButton);
  const Vec2 pauseAt = centreOf(s.pauseButton->gameObject());
  const Vec2 timerAt = centreOf(s.TimeText->gameObject());
  const Vec2 dialogueAt = centreOf(s.dialogueTxt->gameObject());
  const Vec2 middle{960, 540};

  tap(timerAt);
  tap(dialogueAt);
  tap(middle);
  EXPECT_EQ(world.downs, 3) << "the timer, the instruction and the open yard are not buttons";

  // The play screen stays active underneath, so its pause button would take the tap if the modal
  // panel didn't.
  for (GameObject* modal : {s.statmentPanel, s.gamePaused, s.levelCompleted, s.levelFailed,
                            s.RateUsPanel, s.settingPanel}) {
    open(modal);
    const int before = world.downs;
    // The two corner points, 20 px in from opposite corners, lie outside a centred card, so the
    // backdrop has to stop them.
    for (Vec2 at : {pauseAt, middle, Vec2{20, 20}, Vec2{1900, 1060}})
      tap(at);
    EXPECT_EQ(world.downs, before) << modal->name() << " blocks the yard";
    modal->setActive(false);
  }
  EXPECT_EQ(pauses, 0);
}

TEST_F(LevelScreensTest, ThePlayScreenLeavesTheDrivingCornersFreeAndEveryCardFitsTheScreen) {
  // The reference size, a smaller screen of the same shape, and a wider one where the right-hand
  // corner moves.
  for (const auto& size : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
    // Plain names, not a structured binding: the checks below capture them in a lambda.
    const int w = size.first;
    const int h = size.second;
    setScreen(w, h);
    // Sizes follow the screen's height against 1080: at 1280x720 k is 2/3, so the 520 px corner
    // becomes about 347 px; at 2400x1080 it is 1.
    const float k = static_cast<float>(h) / 1080;
    const Rect steering{{0, 0}, {520 * k, 520 * k}};
    // Measured back from the right edge: at 2400x1080 it starts at x 1800, at 1280x720 at x 880.
    const Rect pedals{{static_cast<float>(w) - 600 * k, 0}, {static_cast<float>(w), 560 * k}};
    const Rect screenRect{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
    // The true walks hidden objects too, so the cards of closed panels are measured without being
    // opened.
    rt.walk(true, [&](GameObject& o) {
      const auto r = hy::ui::rectOf(o, screen);
      // An object without a rect isn't laid out as UI, and the canvas is the root holding
      // everything. Returning true carries the walk on.
      if (!r || &o == s.canvas) return true;
      // The play screen's own object is left out because it is the holder of the pieces; what must
      // stay clear is what lies on it.
      if (&o != s.gamePlay && isUnder(o, *s.gamePlay)) {
        EXPECT_FALSE(overlaps(*r, steering)) << o.name() << " at " << w << "x" << h;
        EXPECT_FALSE(overlaps(*r, pedals)) << o.name() << " at " << w << "x" << h;
      }
      // Buttons keep off the rounded corners and the edges: at least 24 reference px in.
      if (o.getComponent<Button>()) {
        EXPECT_GE(r->min.x, 24 * k) << o.name();
        EXPECT_GE(r->min.y, 24 * k) << o.name();
        EXPECT_LE(r->max.x, static_cast<float>(w) - 24 * k) << o.name();
        EXPECT_LE(r->max.y, static_cast<float>(h) - 24 * k) << o.name();
      }
      // Half a pixel of slack absorbs the rounding of scaled positions, such as those at 2/3.
      EXPECT_TRUE(r->min.x >= screenRect.min.x - 0.5f && r->max.x <= screenRect.max.x + 0.5f &&
                  r->min.y >= screenRect.min.y - 0.5f && r->max.y <= screenRect.max.y + 0.5f)
          << o.name() << " leaves the " << w << "x" << h << " screen";
      return true;
    });
  }
}

TEST_F(LevelScreensTest, InPlayTheTopRowAndTheDrivingControlsStandApartAtEveryShape) {
  vehicle::OnScreenControls drive = vehicle::buildOnScreenControls(rt);
  // Tells the driving controls which rect to stay off, worked out anew for the shape being laid
  // out, so the strip moves with the screen.
  drive.layout->keepClear = [](const hy::Screen& shape) {
    return std::optional<Rect>(services::bannerStripRect(shape));
  };
  // Shown so that the layout is tested with its fullest set of controls.
  drive.hookButton->gameObject().setActive(true);
  s.gamePlay->setActive(true);
  const char* pieces[] = {"HudCard",   "DialogueStrip", "PauseButton", "SettingsButton",
                          "GasPedal",  "BrakePedal",    "HookButton",  "SteeringWheel",
                          "SteerLeft", "SteerRight"};
  for (const LayoutShape& shape : layoutShapes()) {
    screen = shape.screen;
    // The two forms put different pieces on the screen, so both are tried at each shape.
    for (vehicle::MobileControls form :
         {vehicle::MobileControls::SteeringWheel, vehicle::MobileControls::Buttons}) {
      vehicle::DrivingControls::setMobileControls(form);
      // The new screen and form take effect in this frame; rects read before it would belong to
      // the previous round.
      driver.step();
      std::vector<std::pair<std::string, Rect>> shown;
      for (const hy::UiSystem::Element& e : ui.elements())
        for (const char* name : pieces)
          if (e.object->name() == name) shown.emplace_back(name, e.rect);
      // Seven pieces are common to both forms; the wheel adds one, making 8, and the two steering
      // buttons make 9. Without this count a missing piece would pass unnoticed, having nothing to
      // overlap.
      const size_t steering = form == vehicle::MobileControls::SteeringWheel ? 1 : 2;
      ASSERT_EQ(shown.size(), 7 + steering) << shape.name;
      // The insets are cut from the screen with y growing upwards, so bottom gives the lower edge
      // and top is subtracted from the height.
      const Rect safe{
          {static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.bottom)},
          {static_cast<float>(screen.width - screen.safe.right),
           static_cast<float>(screen.height - screen.safe.top)}};
      for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [name, r] = shown[i];
        EXPECT_TRUE(r.min.x >= safe.min.x && r.max.x <= safe.max.x && r.min.y >= safe.min.y &&
                    r.max.y <= safe.max.y)
            << name << " leaves the safe area at " << shape.name;
        // Starting at i + 1 compares each pair once and no piece with itself: 28 pairs for 8
        // pieces, 36 for 9.
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(overlaps(r, shown[j].second))
              << name << " and " << shown[j].first << " overlap at " << shape.name;
      }
    }
  }
  // The choice is static and outlives this test, so it is put back for the tests that follow.
  vehicle::DrivingControls::setMobileControls(vehicle::MobileControls::SteeringWheel);
}

TEST_F(LevelScreensTest, EveryCardStaysInTheSafeAreaAndOffTheBannerStripAtEveryShape) {
  const std::pair<GameObject*, const char*> cards[] = {
      {s.statmentPanel, "MissionCard"},   {s.gamePaused, "PauseCard"},
      {s.levelCompleted, "CompleteCard"}, {s.levelFailed, "FailedCard"},
      {s.RateUsPanel, "RateUsCard"},      {s.settingPanel, "SettingsCard"},
  };
  for (const LayoutShape& shape : layoutShapes()) {
    screen = shape.screen;
    const Rect banner = services::bannerStripRect(screen);
    const Rect safe{{static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.bottom)},
                    {static_cast<float>(screen.width - screen.safe.right),
                     static_cast<float>(screen.height - screen.safe.top)}};
    for (const auto& [panel, name] : cards) {
      // Opened after the screen changes, so the frames that finish the opening also lay the card
      // out for this shape. A card still growing would measure too small.
      open(panel);
      // Found without asking for hidden objects, so the panel has to be open at this point.
      const Rect card = *ui.screenRectOf(*rt.findObject(name));
      EXPECT_TRUE(card.min.x >= safe.min.x && card.max.x <= safe.max.x &&
                  card.min.y >= safe.min.y && card.max.y <= safe.max.y)
          << name << " leaves the safe area at " << shape.name;
      // Strictly above: a card that just touches the strip's top edge fails too.
      EXPECT_GT(card.min.y, banner.max.y) << name << " reaches the banner strip at " << shape.name;
      panel->setActive(false);
    }
  }
}

TEST_F(LevelScreensTest, TheCompleteCardOpensInRealTimeWhileTheGameIsFrozen) {
  int opened = 0;
  s.completePopIn->onOpened = [&] { ++opened; };
  // Scaled time stops, as in a frozen game. An opening that counted it would stay at its first
  // scale.
  rt.time().setTimeScale(0);
  const double frozenAt = rt.time().time();
  const auto scale = [&] { return s.completeCard->transform().localScale().x; };

  // The second round shows that the card starts again from its small scale and calls onOpened once
  // more.
  for (int opening = 1; opening <= 2; ++opening) {
    s.levelCompleted->setActive(true);
    // Checked before a frame is stepped: the small scale is set on activation, so the card never
    // appears at full size first.
    EXPECT_NEAR(scale(), 0.85f, 1e-4f);
    driver.step(9);  // 0.15 s
    EXPECT_GT(scale(), 0.85f);
    EXPECT_LT(scale(), 1.0f);
    // 9 + 8 frames at 60 a second make 0.283 s, one frame short of the end; the single frame after
    // it completes 0.3 s.
    driver.step(8);  // 0.283 s
    EXPECT_EQ(opened, opening - 1) << "not before 0.3 s";
    driver.step(1);  // 0.3 s
    EXPECT_EQ(opened, opening);
    EXPECT_FLOAT_EQ(scale(), 1);
    // A further second open must not call onOpened again.
    driver.step(60);
    EXPECT_EQ(opened, opening) << "once per opening";
    s.levelCompleted->setActive(false);
    driver.step();
  }
  // Exact equality is right here, since at scale 0 nothing at all is added to the clock.
  EXPECT_DOUBLE_EQ(rt.time().time(), frozenAt) << "no scaled time passed";
}

TEST_F(LevelScreensTest, EachModalCardDrawsInItsColourOverADimmedYard) {
  struct Case {
    GameObject* panel;
    const char* card;
    uint32_t colour;
  };
  const Case cases[] = {
      {s.statmentPanel, "MissionCard", 0x1E88E5},   {s.gamePaused, "PauseCard", 0xFB8C00},
      {s.levelCompleted, "CompleteCard", 0x43A047}, {s.levelFailed, "FailedCard", 0xE53935},
      {s.RateUsPanel, "RateUsCard", 0x8E24AA},      {s.settingPanel, "SettingsCard", 0x00897B},
  };
  GameObject& camera = rt.createObject("Camera");
  camera.setTag("MainCamera");
  // Stands in for the yard: a flat colour the backdrop can be seen to dim.
  camera.addComponent<hy::Camera>().background = hy::Color::hex(0x7CB342);  // the grass
  hy::OffscreenRenderer out(1280, 720);
  ASSERT_TRUE(out.ok());
  hy::DrawSource* sources[] = {&ui};
  // Taken with no panel open, as the brightness to compare with. The same pixel is read again
  // under each backdrop.
  const hy::Color bare = out.render(rt, sources).pixel(4, 4);
  for (const Case& c : cases) {
    open(c.panel);
    const hy::Bitmap frame = out.render(rt, sources);
    const Rect card = *ui.screenRectOf(*rt.findObject(c.card));
    // Just 4 px in from the left edge at mid-height, which keeps clear of the card's corners and
    // of what is written on it.
    const hy::Color inside =
        frame.pixel(static_cast<int>(card.min.x) + 4, static_cast<int>(card.center().y));
    EXPECT_EQ(inside, hy::Color::hex(c.colour)) << c.card;
    const hy::Color corner = frame.pixel(4, 4);
    // The grass sums to 124 + 179 + 66 = 369, so the dimmed corner must come below 309; the 60
    // keeps a barely visible backdrop from passing.
    EXPECT_LT(corner.r + corner.g + corner.b, bare.r + bare.g + bare.b - 60)
        << c.card << ": the backdrop dims what is behind";
    // Closed before the next opens, or two backdrops would add up and the corner would prove
    // nothing about the second.
    c.panel->setActive(false);
  }
}

}  // namespace
}  // namespace content::test
