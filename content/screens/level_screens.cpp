// The level's screens, laid out at the 1920x1080 reference. Each modal screen is a dim
// full-screen backdrop (it blocks the frozen yard under it) holding a rounded card in the
// screen's own colour, centred in the safe area above the banner strip (cardRoom); the in-play
// screen is a few see-through pieces along the top edge of the safe area, clear of the driving
// controls in the bottom corners.
#include "content/screens/level_screens.h"

#include <string>

#include "content/art/screen_palette.h"
#include "content/art/ui_art.h"
#include "content/screens/HudLayout.h"
#include "content/screens/PopIn.h"
#include "content/screens/card_room.h"
#include "content/screens/screen_icons.h"
#include "content/screens/settings_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_build.h"

namespace content {

using hy::Anchor;
using hy::Button;
using hy::Color;
using hy::GameObject;
using hy::Image;
using hy::Text;
using hy::TextAlign;
using hy::Vec2;
namespace ui = hy::ui;

namespace {

// One strong colour per screen; buttons say what they do by colour across screens (green goes
// on, blue retries, slate leaves, purple is a video or an extra).
const Color kMissionBlue = Color::hex(0x1E88E5);
const Color kPauseOrange = Color::hex(0xFB8C00);
const Color kCompleteGreen = Color::hex(0x43A047);
const Color kFailedRed = Color::hex(0xE53935);
const Color kRatePurple = Color::hex(0x8E24AA);

using screen::kGo;
using screen::kPlay;
const Color kRetry = Color::hex(0x1E88E5);
using screen::kExtra;
using screen::kLeave;
const Color kGold = Color::hex(0xFFCA28);

using screen::kBackdrop;
using screen::kInk;
using screen::kLight;
using screen::kMuted;
using screen::kSheet;
using screen::kSheetDeep;
const Color kHudBack = Color::hex(0x1B2A33, 175);

class Screens {
 public:
  explicit Screens(hy::Runtime& runtime) : rt_(runtime) {}

  /// A full-screen dim backdrop that blocks what is under it: the panel object.
  GameObject& backdrop(GameObject& parent, std::string name) {
    Image& i = ui::makePanel(rt_, parent, std::move(name), Anchor::Stretch, {}, {}, kBackdrop);
    i.cornerRadius = 0;
    i.shadow = false;
    return i.gameObject();
  }

  /// The centred card of a modal screen, opening with a PopIn.
  GameObject& card(GameObject& panel, std::string name, Vec2 size, Color colour, PopIn** popIn) {
    GameObject& o =
        ui::makePanel(rt_, cardRoom(rt_, panel), std::move(name), Anchor::Center, {}, size, colour)
            .gameObject();
    PopIn& p = o.addComponent<PopIn>();
    if (popIn) *popIn = &p;
    return o;
  }

  /// A big bold title with a darker copy under it for depth.
  Text& title(GameObject& card, const std::string& prefix, std::string text, Color cardColour,
              float width, float size = 80) {
    Text& shadow = ui::makeText(rt_, card, prefix + "TitleShadow", text, size, Anchor::Top,
                                {4, -42}, {width, 100}, cardColour.shaded(0.7f), true);
    shadow.raycastTarget = false;
    return ui::makeText(rt_, card, prefix + "Title", std::move(text), size, Anchor::Top, {0, -36},
                        {width, 100}, kLight, true);
  }

  /// A flat cream panel inside a card, for what the player reads.
  Image& sheet(GameObject& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
               Color colour = kSheet) {
    Image& i = ui::makePanel(rt_, parent, std::move(name), anchor, position, size, colour);
    i.shadow = false;
    i.cornerRadius = 18;
    return i;
  }

  Image& picture(GameObject& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                 std::shared_ptr<const hy::Drawing> drawing) {
    Image& i =
        ui::makeImage(rt_, parent, std::move(name), anchor, position, size, std::move(drawing));
    i.raycastTarget = false;
    return i;
  }

  Text& text(GameObject& parent, std::string name, std::string value, float size, Anchor anchor,
             Vec2 position, Vec2 box, Color colour = kInk, bool bold = false) {
    return ui::makeText(rt_, parent, std::move(name), std::move(value), size, anchor, position, box,
                        colour, bold);
  }

  /// The line a result panel shows when the scene next would open cannot be built; hidden.
  Text& nextUnavailableNotice(GameObject& card, float top, float width) {
    Text& t = text(card, card.name() + "NextUnavailable", " ", 36, Anchor::Top, {0, top},
                   {width, 52}, kGold, true);
    t.raycastTarget = false;
    t.gameObject().setActive(false);
    return t;
  }

  Button& button(GameObject& parent, std::string name, std::string label, Anchor anchor,
                 Vec2 position, Vec2 size, Color colour, Color labelColour = kLight) {
    return ui::makeButton(rt_, parent, std::move(name), std::move(label), anchor, position, size,
                          colour, labelColour);
  }

  /// The button's label, to move or resize it.
  static Text& label(Button& b) { return *b.gameObject().findChild("Label")->getComponent<Text>(); }
  static hy::UiRect& rect(GameObject& o) { return *o.getComponent<hy::UiRect>(); }

  /// `count` small stars in a row centred at `centre`, named PREFIX1.., `side` px each.
  void starRow(GameObject& parent, const std::string& prefix, int count, Anchor anchor, Vec2 centre,
               float side, float gap) {
    const float first = centre.x - (static_cast<float>(count - 1) * (side + gap)) * 0.5f;
    for (int i = 0; i < count; ++i)
      picture(parent, prefix + std::to_string(i + 1), anchor,
              {first + static_cast<float>(i) * (side + gap), centre.y}, {side, side},
              art::starIcon(true));
  }

  hy::Runtime& rt_;
};

void buildMission(Screens& s, GameObject& root, LevelScreens& out) {
  GameObject& panel = s.backdrop(root, "MissionPanel");
  out.statmentPanel = &panel;
  GameObject& card = s.card(panel, "MissionCard", {1040, 760}, kMissionBlue, nullptr);
  out.objectiveLeveText = &s.title(card, "Mission", "LEVEL 1 - 1", kMissionBlue, 960, 84);

  GameObject& sheet =
      s.sheet(card, "MissionObjectiveSheet", Anchor::Top, {0, -150}, {920, 210}).gameObject();
  Text& objective = s.text(sheet, "MissionObjective", "", 44, Anchor::Stretch, {}, {-64, -28});
  objective.wrap = true;
  out.ObjectiveText = &objective;

  Text** times[3] = {&out.OneStarTime, &out.TwoStarTime, &out.ThreeStarTime};
  for (int n = 1; n <= 3; ++n) {
    const std::string tag = "MissionStars" + std::to_string(n);
    GameObject& slot = s.sheet(card, tag, Anchor::Top, {static_cast<float>(n - 2) * 310, -390},
                               {280, 150}, kSheetDeep)
                           .gameObject();
    s.starRow(slot, tag + "_", n, Anchor::Top, {0, -16}, 58, 10);
    *times[n - 1] =
        &s.text(slot, tag + "Time", " ", 40, Anchor::Bottom, {0, 14}, {260, 60}, kInk, true);
  }
  out.playButton =
      &s.button(card, "PlayButton", "PLAY", Anchor::Bottom, {0, 44}, {420, 136}, kPlay);
}

void buildGamePlay(Screens& s, GameObject& root, LevelScreens& out) {
  // A group without an Image: only its pieces catch pointers, the yard around them stays
  // draggable.
  // It covers the safe area, so the buttons in its corners stay off rounded corners and cut-outs.
  GameObject& play = ui::makeGroup(s.rt_, root, "GamePlay", Anchor::Stretch, {}, {}).gameObject();
  play.addComponent<hy::SafeArea>();
  out.gamePlay = &play;

  Image& hud = ui::makePanel(s.rt_, play, "HudCard", Anchor::Top, {0, -28}, {540, 196}, kHudBack);
  hud.shadow = false;
  hud.raycastTarget = false;
  out.TimeText = &s.text(hud.gameObject(), "TimeText", "00:00", 76, Anchor::Top, {0, -10},
                         {420, 96}, kLight, true);
  Image& tractor = s.picture(hud.gameObject(), "TractorImage", Anchor::BottomLeft, {30, 12},
                             {104, 84}, art::tractorIcon(0));
  out.TractorImage = &tractor;
  Image& frame = ui::makePanel(s.rt_, hud.gameObject(), "HealthFrame", Anchor::BottomLeft,
                               {152, 28}, {354, 50}, Color::hex(0x0E1A24));
  frame.shadow = false;
  frame.cornerRadius = 16;
  frame.raycastTarget = false;
  Image& bar = ui::makePanel(s.rt_, frame.gameObject(), "HealthBar", Anchor::Stretch, {},
                             {-12, -12}, Color::hex(0x76D65A));
  bar.shadow = false;
  bar.cornerRadius = 11;
  bar.raycastTarget = false;
  bar.fillMethod = hy::FillMethod::Horizontal;
  bar.fillOrigin = hy::FillOrigin::Left;
  bar.setFillAmount(1);
  out.HealthBar = &bar;

  // HudLayout sets where the strip stands and how wide it is, by the screen's width.
  Image& strip = ui::makePanel(s.rt_, play, "DialogueStrip", Anchor::TopLeft, {}, {700, 156},
                               kSheet.withAlpha(235));
  strip.cornerRadius = 36;
  strip.raycastTarget = false;
  s.picture(strip.gameObject(), "DialogueMarker", Anchor::Left, {26, 0}, {44, 44},
            art::starIcon(true));
  Text& line = s.text(strip.gameObject(), "DialogueText", "", 32, Anchor::Stretch, {34, 0},
                      {-104, -24}, kInk, true);
  line.wrap = true;
  line.align = TextAlign::Left;
  // Narrow on a tablet, where the longest line takes more, smaller lines.
  line.minFontSize = 26;
  out.dialogueTxt = &line;
  auto& layout = play.addComponent<HudLayout>();
  layout.timerCard = &hud.gameObject();
  layout.strip = &strip.gameObject();

  Button& pause =
      s.button(play, "PauseButton", "", Anchor::TopRight, {-76, -44}, {124, 124}, kLeave);
  s.picture(pause.gameObject(), "PauseIcon", Anchor::Stretch, {}, {-58, -58}, screens::pauseIcon());
  out.pauseButton = &pause;
  Button& settings =
      s.button(play, "SettingsButton", "", Anchor::TopRight, {-224, -44}, {124, 124}, kLeave);
  s.picture(settings.gameObject(), "GearIcon", Anchor::Stretch, {}, {-50, -50},
            screens::gearIcon());
  out.settingsButton = &settings;
  layout.cornerButton = &settings.gameObject();
  layout.otherButtons = {&pause.gameObject()};
}

void buildPause(Screens& s, GameObject& root, LevelScreens& out) {
  GameObject& panel = s.backdrop(root, "PausePanel");
  out.gamePaused = &panel;
  GameObject& card = s.card(panel, "PauseCard", {820, 790}, kPauseOrange, nullptr);
  s.title(card, "Pause", "PAUSED", kPauseOrange, 740, 84);
  GameObject& sheet =
      s.sheet(card, "PauseTimeSheet", Anchor::Top, {0, -150}, {520, 136}).gameObject();
  s.text(sheet, "PauseTimeLabel", "TIME", 30, Anchor::Top, {0, -10}, {400, 40}, kMuted, true);
  out.PauseScore =
      &s.text(sheet, "PauseScore", "00:00", 62, Anchor::Bottom, {0, 10}, {480, 80}, kInk, true);
  out.resumeButton =
      &s.button(card, "ResumeButton", "RESUME", Anchor::Top, {0, -316}, {560, 136}, kGo);
  out.pauseRestartButton =
      &s.button(card, "PauseRestartButton", "RETRY", Anchor::Top, {-145, -476}, {270, 124}, kRetry);
  out.pauseMenuButton =
      &s.button(card, "PauseMenuButton", "MENU", Anchor::Top, {145, -476}, {270, 124}, kLeave);
  out.moreGamesButton =
      &s.button(card, "MoreGamesButton", "MORE GAMES", Anchor::Top, {0, -634}, {420, 112}, kExtra);
  s.label(*out.moreGamesButton).fontSize = 44;
}

void buildComplete(Screens& s, GameObject& root, LevelScreens& out) {
  GameObject& panel = s.backdrop(root, "CompletePanel");
  out.levelCompleted = &panel;
  GameObject& card = s.card(panel, "CompleteCard", {1180, 860}, kCompleteGreen, &out.completePopIn);
  out.completeCard = &card;
  s.title(card, "Complete", "LEVEL COMPLETE", kCompleteGreen, 1100, 80);

  // The middle star stands a little higher and bigger, as on a podium.
  const Vec2 at[3] = {{-236, -160}, {0, -140}, {236, -160}};
  const float side[3] = {170, 214, 170};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    Image& slot = s.picture(card, "StarSlot" + n, Anchor::Top, at[i], {side[i], side[i]},
                            art::starIcon(false));
    slot.color = Color::hex(0x5E8F60);
    Image& star =
        s.picture(slot.gameObject(), "Star" + n, Anchor::Stretch, {}, {}, art::starIcon(true));
    star.gameObject().setActive(false);
    out.Stars[i] = &star.gameObject();
  }

  GameObject& sheet =
      s.sheet(card, "CompleteSheet", Anchor::Top, {0, -374}, {1100, 256}).gameObject();
  s.text(sheet, "CountTimeLabel", "TIME", 30, Anchor::Top, {-275, -16}, {420, 40}, kMuted, true);
  out.Time = &s.text(sheet, "CountTime", "00:00:0000", 62, Anchor::Top, {-275, -56}, {500, 84},
                     kInk, true);
  s.text(sheet, "CountCoinsLabel", "REWARD", 30, Anchor::Top, {275, -16}, {420, 40}, kMuted, true);
  s.picture(sheet, "CountCoinsIcon", Anchor::Top, {180, -56}, {80, 80}, art::coinIcon());
  Text& coins =
      s.text(sheet, "CountCoins", "0", 62, Anchor::Top, {326, -56}, {200, 84}, kInk, true);
  coins.align = TextAlign::Left;
  out.Coins = &coins;

  GameObject& strip =
      s.sheet(sheet, "CompleteTimesStrip", Anchor::Bottom, {0, 16}, {1064, 84}, kSheetDeep)
          .gameObject();
  // Left-anchored pieces: x is each one's left edge.
  s.text(strip, "DriveTimeLabel", "DRIVE", 30, Anchor::Left, {28, 0}, {120, 60}, kMuted, true)
      .align = TextAlign::Left;
  Text& drive =
      s.text(strip, "CompletedScore", "00:00", 40, Anchor::Left, {150, 0}, {180, 60}, kInk, true);
  drive.align = TextAlign::Left;
  out.completedScoreText = &drive;
  // The star times: n small stars, then the time, left to right. One star is never timed (its
  // text is a space), so its box is small and the others get room for three-figure times.
  Text** times[3] = {&out.LC_OneStarTime, &out.LC_TwoStarTime, &out.LC_ThreeStarTime};
  const float starts[3] = {350, 470, 740};
  const float widths[3] = {40, 180, 180};
  for (int n = 1; n <= 3; ++n) {
    const std::string tag = "CompleteStars" + std::to_string(n);
    const float x = starts[n - 1];
    for (int k = 0; k < n; ++k)
      s.picture(strip, tag + "_" + std::to_string(k + 1), Anchor::Left,
                {x + static_cast<float>(k) * 36, 0}, {34, 34}, art::starIcon(true));
    Text& t = s.text(strip, tag + "Time", " ", 34, Anchor::Left,
                     {x + static_cast<float>(n) * 36 + 6, 0}, {widths[n - 1], 60}, kInk, true);
    t.align = TextAlign::Left;
    *times[n - 1] = &t;
  }

  out.completeRestartButton = &s.button(card, "CompleteRestartButton", "RETRY", Anchor::Bottom,
                                        {-380, 40}, {300, 130}, kRetry);
  out.homeButton =
      &s.button(card, "HomeButton", "MENU", Anchor::Bottom, {0, 40}, {300, 130}, kLeave);
  out.nextButton =
      &s.button(card, "NextButton", "NEXT", Anchor::Bottom, {384, 40}, {320, 136}, kPlay);
  out.HomBtn = &out.homeButton->gameObject();
  out.NextBtn = &out.nextButton->gameObject();
  out.HomBtn->setActive(false);
  out.NextBtn->setActive(false);
  out.nextUnavailable[0] = &s.nextUnavailableNotice(card, -636, 1100);
}

void buildFailed(Screens& s, GameObject& root, LevelScreens& out) {
  GameObject& panel = s.backdrop(root, "FailedPanel");
  out.levelFailed = &panel;
  GameObject& card = s.card(panel, "FailedCard", {860, 730}, kFailedRed, nullptr);
  s.title(card, "Failed", "LEVEL FAILED", kFailedRed, 800, 80);
  s.text(card, "FailedSubtitle", "Oops! Try again?", 46, Anchor::Top, {0, -146}, {780, 64}, kLight);
  // Why it failed, in the gold the eye goes to; the controller writes it, or hides it when no
  // cause was recorded.
  Text& why = s.text(card, "FailedCause", " ", 40, Anchor::Top, {0, -212}, {780, 56}, kGold, true);
  why.raycastTarget = false;
  why.minFontSize = 30;
  why.gameObject().setActive(false);
  out.FailureCauseText = &why;
  out.failedRestartButton =
      &s.button(card, "FailedRestartButton", "RETRY", Anchor::Top, {0, -300}, {560, 140}, kGo);
  out.failedMenuButton =
      &s.button(card, "FailedMenuButton", "MENU", Anchor::Top, {-212, -490}, {280, 124}, kLeave);
  Button& skip =
      s.button(card, "SkipLevelButton", "SKIP LEVEL", Anchor::Top, {152, -490}, {400, 124}, kExtra);
  Text& skipLabel = s.label(skip);
  skipLabel.fontSize = 42;
  s.rect(skipLabel.gameObject()).anchoredPosition = {44, 0};
  s.rect(skipLabel.gameObject()).sizeDelta = {-88, 0};
  s.picture(skip.gameObject(), "SkipLevelVideoIcon", Anchor::Left, {26, 0}, {72, 54},
            screens::videoIcon());
  out.skipLevelButton = &skip;
  out.SkipLevelBtn = &skip.gameObject();
  out.nextUnavailable[1] = &s.nextUnavailableNotice(card, -640, 800);
}

void buildRateUs(Screens& s, GameObject& root, LevelScreens& out) {
  GameObject& panel = s.backdrop(root, "RateUsPanel");
  out.RateUsPanel = &panel;
  GameObject& card = s.card(panel, "RateUsCard", {900, 640}, kRatePurple, nullptr);
  s.title(card, "RateUs", "ENJOYING THE YARD?", kRatePurple, 840, 68);
  s.text(card, "RateUsSubtitle", "Give us five stars!", 44, Anchor::Top, {0, -146}, {800, 60},
         kLight);
  s.starRow(card, "RateUsStar", 5, Anchor::Top, {0, -286}, 112, 12);
  out.rateUsButton =
      &s.button(card, "RateUsButton", "RATE US", Anchor::Bottom, {-170, 50}, {360, 136}, kPlay);
  out.mayBeLaterButton =
      &s.button(card, "MayBeLaterButton", "LATER", Anchor::Bottom, {200, 50}, {280, 124}, kLeave);
}

/// The shared settings panel, with its parts where the level's controller finds them.
void buildSettings(hy::Runtime& rt, GameObject& root, LevelScreens& out) {
  const SettingsPanel p = buildSettingsPanel(rt, root);
  out.settingPanel = p.panel;
  out.steeringWheelChoice = p.steeringWheelChoice;
  out.buttonsChoice = p.buttonsChoice;
  out.musicToggle = p.musicToggle;
  out.soundToggle = p.soundToggle;
  out.ghostToggle = p.ghostToggle;
  out.settingsCloseButton = p.closeButton;
  out.steeringWheelRing = p.steeringWheelRing;
  out.buttonsRing = p.buttonsRing;
  out.settings = p;
}

}  // namespace

LevelScreens buildLevelScreens(hy::Runtime& runtime, int sortOrder) {
  // One build: nothing wakes until every panel is laid out and hidden, so no card starts its
  // opening while it is still being made.
  hy::Runtime::Build build(runtime);
  LevelScreens out;
  hy::Canvas& canvas = ui::makeCanvas(runtime, "LevelCanvas", sortOrder);
  GameObject& root = canvas.gameObject();
  out.canvas = &root;
  Screens s(runtime);
  // Hierarchy order is draw order: the in-play screen below the modal panels.
  buildGamePlay(s, root, out);
  buildMission(s, root, out);
  buildPause(s, root, out);
  buildComplete(s, root, out);
  buildFailed(s, root, out);
  buildRateUs(s, root, out);
  buildSettings(runtime, root, out);
  for (GameObject* panel : {out.gamePlay, out.statmentPanel, out.gamePaused, out.levelCompleted,
                            out.levelFailed, out.RateUsPanel, out.settingPanel})
    panel->setActive(false);
  showChosenControl(out, true);
  return out;
}

void showChosenControl(LevelScreens& screens, bool steeringWheel) {
  screens.steeringWheelRing->setActive(steeringWheel);
  screens.buttonsRing->setActive(!steeringWheel);
}

}  // namespace content
