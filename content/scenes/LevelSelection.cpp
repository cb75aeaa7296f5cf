// The level selection scene. Each level button "LevelN" holds its picture (a map of the level's
// own yard where its mode ships a level file, filled per mode by RuntimeLevelRenderChange), its
// number, three empty star slots and, found by name by the level screen, "Stars" (three gold
// stars, hidden), "Lock" (shown) and "selected" (hidden).
#include "content/scenes/LevelSelection.h"

#include <string>

#include "content/art/ui_art.h"
#include "content/levels/level_picture.h"
#include "content/scenes/BackKeyButtons.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/LoadingBar.h"
#include "content/scenes/ModeSelection.h"
#include "content/scenes/scene_pieces.h"
#include "content/scenes/selection_pieces.h"
#include "content/screens/screen_icons.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/ui_build.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameKeys.h"
#include "game/frontend/UILevelSelection.h"
#include "game/fx/RuntimeLevelRenderChange.h"

namespace content {
namespace {

using hy::Anchor;
using hy::Color;
using hy::GameObject;
using hy::Vec2;
namespace ui = hy::ui;
namespace sel = selection;

/// A level button's size where the screen has room; on narrower screens (4:3) the row narrows
/// every button alike, and everything on a button stretches with it.
constexpr Vec2 kButtonSize{320, 470};
// Five buttons at full size take 5 x 320 + 4 x 26 = 1704 units across; where the row is narrower
// than that, the buttons shrink.
constexpr float kButtonGap = 26;
const Color kLockPanelColour = Color::hex(0x5E35B1);

// Builds one card and gives back two things: the picture is returned so that the caller can list
// it for the per-mode change, and the button goes out through `out`, which must not be null. Most
// parts carry the level number in their names, but "Stars", "Lock" and "selected" are the same on
// each card because they are looked up by those exact names.
hy::Image& buildLevelButton(hy::Runtime& rt, GameObject& row, int level, hy::Button** out) {
  const std::string n = std::to_string(level);
  hy::Button& b =
      ui::makeButton(rt, row, "Level" + n, "", Anchor::Center, {}, kButtonSize, sel::kSheet);
  // A gentle press: the 320 x 470 card shrinks to about 310 x 456.
  b.pressedScale = 0.97f;
  GameObject& o = b.gameObject();

  // A negative width on a stretched anchor is a margin: 320 - 36 leaves the frame 284 wide, 18 in
  // from either side, and the picture inside it 270 x 182 with a border of 7.
  hy::Image& frame = sel::sheet(rt, o, "LevelPictureFrame" + n, Anchor::AcrossTop, {0, -18},
                                {-36, 196}, sel::kSheetDeep);
  hy::Image& picture = sel::picture(rt, frame.gameObject(), "LevelPicture" + n, Anchor::Stretch, {},
                                    {-14, -14}, art::levelPreview(0));
  // The card is stacked by hand from its top: the frame ends at 18 + 196 = 214, the caption runs
  // from 220 to 264, the number from 262 to 348, and the star rows start at 470 - 22 - 84 = 364.
  // Making one part taller means moving those below it.
  ui::makeText(rt, o, "LevelCaption" + n, "LEVEL", 34, Anchor::AcrossTop, {0, -220}, {-40, 44},
               sel::kMuted, true);
  ui::makeText(rt, o, "LevelNumber" + n, n, 80, Anchor::AcrossTop, {0, -262}, {-40, 86}, sel::kInk,
               true);

  // Empty slots always shown, the earned stars on top of them: two rows of three that narrow
  // their stars with the button, the middle one raised.
  auto starRow = [&](const std::string& name) -> GameObject& {
    // The row is 320 - 30 = 290 wide at full size, and three stars with their gaps need 3 x 74 + 2
    // x 14 = 250. Its height of 84 is a star's 74 plus the 10 by which the middle one is raised.
    GameObject& line =
        ui::makeGroup(rt, o, name, Anchor::AcrossBottom, {0, 22}, {-30, 84}).gameObject();
    line.addComponent<hy::RowLayout>().spacing = 14;
    return line;
  };
  const Vec2 star{74, 74};
  GameObject& slots = starRow("Level" + n + "StarSlots");
  for (int k = 0; k < 3; ++k) {
    sel::picture(rt, slots, "Level" + n + "StarSlot" + std::to_string(k + 1), Anchor::Bottom,
                 {0, k == 1 ? 10.0f : 0.0f}, star, art::starIcon(false));
  }
  // Same size, place and spacing as the slots, so that an earned star covers its empty slot;
  // change both rows together.
  GameObject& stars = starRow("Stars");
  for (int k = 0; k < 3; ++k) {
    hy::Image& earned =
        sel::picture(rt, stars, "Level" + n + "Star" + std::to_string(k + 1), Anchor::Bottom,
                     {0, k == 1 ? 10.0f : 0.0f}, star, art::starIcon(true));
    // Each star is switched off by itself while its row stays active, so one, two or three can be
    // shown.
    earned.gameObject().setActive(false);
  }

  GameObject& lock = ui::makeGroup(rt, o, "Lock", Anchor::Stretch, {}, {}).gameObject();
  // Made after the picture, the texts and the stars so that it lies over them; an alpha of 165 out
  // of 255 dims the card by about two thirds and still lets it show through.
  hy::Image& veil = ui::makePanel(rt, lock, "Level" + n + "LockVeil", Anchor::Stretch, {}, {},
                                  Color::hex(0x0E1A24, 165));
  veil.shadow = false;
  veil.cornerRadius = ui::kPanelRadius;
  sel::picture(rt, veil.gameObject(), "Level" + n + "LockIcon", Anchor::Center, {0, 40}, {170, 170},
               art::lockIcon());

  GameObject& selected = ui::makeGroup(rt, o, "selected", Anchor::Stretch, {}, {}).gameObject();
  // The frame reaches 12 past the card on every side, 344 x 494 at full size, and its art is made
  // for that size.
  hy::Image& ring = sel::picture(rt, selected, "Level" + n + "MarkerFrame", Anchor::Stretch, {},
                                 {24, 24}, sel::goldFrame(kButtonSize + Vec2{24, 24}));
  // A narrowed card is no longer 320 : 470, so the frame must stretch with it; keeping its
  // proportions would leave it off the card's edges.
  ring.preserveAspect = false;
  hy::Image& badge = ui::makePanel(rt, selected, "Level" + n + "MarkerBadge", Anchor::TopRight,
                                   {26, 26}, {96, 96}, sel::kPlay);
  // Half of 96, which makes the square badge a circle.
  badge.cornerRadius = 48;
  badge.raycastTarget = false;
  sel::picture(rt, badge.gameObject(), "Level" + n + "MarkerIcon", Anchor::Stretch, {6, 0},
               {-44, -44}, sel::playIcon());
  selected.setActive(false);

  *out = &b;
  return picture;
}

// Builds the loading screen hidden and hands it to the level screen. It hangs on the canvas root,
// not on the safe area, so its background also covers the strips beside cut-outs.
void buildLoadingScreen(hy::Runtime& rt, GameObject& root, game::UILevelSelection& s) {
  hy::Image& screen =
      ui::makePanel(rt, root, "LoadingScreen", Anchor::Stretch, {}, {}, Color::hex(0x33691E));
  screen.cornerRadius = 0;
  screen.shadow = false;
  GameObject& o = screen.gameObject();
  sel::picture(rt, o, "LoadingTractor", Anchor::Center, {0, 150}, {360, 300}, art::tractorIcon(0));
  sel::screenTitle(rt, o, "LoadingTitle", "LOADING...", -560, 96);
  hy::Image& track = ui::makePanel(rt, o, "LoadingTrack", Anchor::Center, {0, -200}, {900, 56},
                                   Color::hex(0x1B3012));
  track.shadow = false;
  track.cornerRadius = 28;
  track.raycastTarget = false;
  // Inset by 7 on each side, the fill is 886 x 42 in a track of 900 x 56; the radii 21 and 28 are
  // half of those heights, so both ends are round.
  hy::Image& fill = ui::makePanel(rt, track.gameObject(), "LoadingFill", Anchor::Stretch, {},
                                  {-14, -14}, sel::kGold);
  fill.shadow = false;
  fill.cornerRadius = 21;
  fill.raycastTarget = false;
  fill.fillMethod = hy::FillMethod::Horizontal;
  fill.fillOrigin = hy::FillOrigin::Left;
  hy::Text& tip = ui::makeText(rt, o, "LoadingTip",
                               "Tip: back up slowly and line the hitch up with the trolley.", 40,
                               Anchor::Center, {0, -300}, {1400, 60}, sel::kLight, true);
  tip.raycastTarget = false;
  // The bar sits on the loading screen's own object, so it is switched on and off together with
  // it.
  auto& bar = o.addComponent<LoadingBar>();
  bar.fill = &fill;
  o.setActive(false);
  s.loadingScreen = &o;
}

// The lock panel's two buttons, handed back so that build() can add their listeners once the rest
// of the screen exists. The pointers own nothing.
struct LockPanelButtons {
  hy::Button* watch;
  hy::Button* close;
};

LockPanelButtons buildLockPanel(hy::Runtime& rt, GameObject& root, game::UILevelSelection& s) {
  GameObject* panel = nullptr;
  // The call also sets `panel`, the outer object that holds the card. Showing and hiding go
  // through `panel`; hiding the card alone would leave the rest of the modal up.
  GameObject& card =
      sel::modalCard(rt, root, "LockPanel", "LockCard", {1000, 700}, kLockPanelColour, &panel);
  sel::screenTitle(rt, card, "LockTitle", "LEVEL LOCKED", -36, 80);
  sel::picture(rt, card, "LockPanelIcon", Anchor::Top, {0, -150}, {150, 150}, art::lockIcon());
  hy::Text& message =
      ui::makeText(rt, card, "LockMessage",
                   "Finish the level before it, or watch a video to open the next level.", 42,
                   Anchor::Top, {0, -316}, {880, 120}, sel::kLight, true);
  message.wrap = true;
  hy::Text& none =
      ui::makeText(rt, card, "VideoNotAvailable", "No video right now. Try again later!", 38,
                   Anchor::Top, {0, -432}, {880, 56}, sel::kGold, true);
  none.gameObject().setActive(false);

  // Centred at -170 and 500 wide, this button spans -420 to 80; CLOSE, centred at 250 and 300
  // wide, spans 100 to 400, which leaves 20 between them.
  hy::Button& watch = ui::makeButton(rt, card, "WatchVideoButton", "WATCH VIDEO", Anchor::Bottom,
                                     {-170, 44}, {500, 136}, sel::kExtra);
  hy::Text& label = sel::labelOf(watch);
  label.fontSize = 42;
  hy::UiRect& lr = *label.gameObject().getComponent<hy::UiRect>();
  // Makes room for the icon, which spans 24 to 92 from the button's left edge: the label becomes
  // 500 - 100 = 400 wide and moves 44 to the right, so it spans 94 to 494.
  lr.anchoredPosition = {44, 0};
  lr.sizeDelta = {-100, 0};
  sel::picture(rt, watch.gameObject(), "WatchVideoIcon", Anchor::Left, {24, 0}, {68, 52},
               screens::videoIcon());
  hy::Button& close = ui::makeButton(rt, card, "LockCloseButton", "CLOSE", Anchor::Bottom,
                                     {250, 44}, {300, 124}, sel::kLeave);
  panel->setActive(false);
  s.LockPanel = panel;
  s.videoNotAvailable = &none.gameObject();
  return {&watch, &close};
}

/// Says why the chosen mode's levels cannot open (its scene is not made, or its level file does
/// not load); OK closes it. Returns the OK button.
hy::Button& buildUnavailablePanel(hy::Runtime& rt, GameObject& root, game::UILevelSelection& s) {
  GameObject* panel = nullptr;
  GameObject& card = sel::modalCard(rt, root, "UnavailablePanel", "UnavailableCard", {1100, 600},
                                    kLockPanelColour, &panel);
  sel::screenTitle(rt, card, "UnavailableTitle", "NOT READY YET", -36, 80);
  hy::Text& message = ui::makeText(rt, card, "UnavailableMessage",
                                   "These levels can't be opened yet. Pick another mode for now!",
                                   40, Anchor::Top, {0, -150}, {960, 110}, sel::kLight, true);
  message.wrap = true;
  // Only a blank to start with: the message above is fixed, while this text is handed to the level
  // screen to hold the reason for the chosen mode.
  hy::Text& reason = ui::makeText(rt, card, "UnavailableReason", " ", 30, Anchor::Top, {0, -284},
                                  {960, 100}, sel::kGold);
  reason.wrap = true;
  hy::Button& ok = ui::makeButton(rt, card, "UnavailableOkButton", "OK", Anchor::Bottom, {0, 44},
                                  {300, 124}, sel::kPlay);
  panel->setActive(false);
  s.unavailablePanel = panel;
  s.unavailableReason = &reason;
  return ok;
}

}  // namespace

// Creates the level screen's component early, lets the panel builders fill its fields, and adds
// the listeners last, since these copy references out of those fields.
void LevelSelection::build(hy::Runtime& rt) {
  sounds::addSoundManager(rt);
  addAdsManager(rt);
  // Lives until the function returns, so it spans everything made below but not the sound and ads
  // managers above.
  hy::Runtime::Build build(rt);

  int mode = hy::prefs(rt).getInt(game::keys::kSelectedMode, 0);
  // The mode indexes kModeNames below, so a stored value outside 0 to 3, such as -1 or 4, falls
  // back to mode 0. The stored preference itself is left as it is.
  if (mode < 0 || mode >= game::kModeCount) mode = 0;

  hy::Canvas& canvas = ui::makeCanvas(rt, "LevelSelectionCanvas");
  canvas.followsUiScale = false;  // its row of cards fills the reference height
  GameObject& root = canvas.gameObject();
  GameObject& screenObject = rt.createObject("LevelSelection");
  auto& s = screenObject.addComponent<game::UILevelSelection>();
  // Position in the list is the mode number, so the order of kSceneNames must be kept.
  for (const char* name : LevelScene::kSceneNames)
    s.modesSceneName.emplace_back(name);

  sel::fieldBackground(rt, root, "LevelSelectionBackground");
  // What a thumb reaches stays off rounded corners and cut-outs.
  GameObject& safe = ui::makeSafeArea(rt, root, "LevelSelectionSafeArea").gameObject();
  sel::screenTitle(rt, safe, "LevelSelectionTitle", ModeSelection::kModeNames[mode], -40, 84,
                   sel::kTitleBesideTopBar);
  ui::makeText(rt, safe, "LevelSelectionSubtitle", "CHOOSE A LEVEL", 40, Anchor::Top, {0, -146},
               {800, 56}, sel::kSheet, true);
  hy::Button& back = sel::backButton(rt, safe);
  s.starCount = &sel::totalStarsBadge(rt, safe, "Level");

  // Below the title, well above the banner's strip.
  GameObject& row =
      ui::makeGroup(rt, safe, "LevelButtons", Anchor::AcrossMiddle, {0, -50}, {-80, kButtonSize.y})
          .gameObject();
  row.addComponent<hy::RowLayout>().spacing = kButtonGap;
  s.levelsSelection = &row;
  auto& renders = rt.createObject("LevelRenders").addComponent<game::RuntimeLevelRenderChange>();
  // The listeners keep this reference and test it on each click, so a click does nothing once the
  // level screen is gone.
  const hy::Ref<game::UILevelSelection> ref = &s;
  for (int level = 1; level <= game::kLevelsPerMode; ++level) {
    hy::Button* button = nullptr;
    // This call also sets `button`, so it must come before the listener is added. Pictures are
    // stored from 0: level 1 is entry 0.
    renders.renderDisplayObject.emplace_back(buildLevelButton(rt, row, level, &button));
    button->onClick.addListener([ref, level] {
      if (game::UILevelSelection* l = ref.get()) l->OnLevelClick(level);
    });
  }
  // One entry per mode, in mode order. If kModeCount grew without a new entry here, the last
  // pointer would be null and the loop below would write through it.
  std::vector<game::RuntimeLevelRenderChange::Picture>* perMode[game::kModeCount] = {
      &renders.mode0LevelRender, &renders.mode1LevelRender, &renders.mode2LevelRender,
      &renders.mode3LevelRender};
  for (int m = 0; m < game::kModeCount; ++m)
    *perMode[m] = levels::levelCardPictures(m);

  const LockPanelButtons lock = buildLockPanel(rt, root, s);
  buildLoadingScreen(rt, root, s);
  hy::Button& unavailableOk = buildUnavailablePanel(rt, root, s);

  // WATCH VIDEO asks for the rewarded video when one is ready, else says there is none; the
  // unlock itself comes with the video's completed callback.
  const hy::Ref<GameObject> none = s.videoNotAvailable;
  // The level screen hears of the request before any video starts. A missing ads manager and a
  // video that is not ready end the same way, with the "No video right now" line.
  lock.watch->onClick.addListener([ref, none] {
    if (game::SoundManager* m = game::SoundManager::instance.get()) m->ButtonClick();
    if (game::UILevelSelection* l = ref.get()) l->OnClickWatchVideo();
    game::AdsManager* ads = game::AdsManager::Instance.get();
    if (ads && ads->isRewardedAvailAble()) {
      ads->ShowRewardedVideo();
    } else if (GameObject* n = none.get()) {
      n->setActive(true);
    }
  });
  const hy::Ref<GameObject> panel = s.LockPanel;
  lock.close->onClick.addListener([panel] {
    if (game::SoundManager* m = game::SoundManager::instance.get()) m->ButtonCross();
    if (GameObject* p = panel.get()) p->setActive(false);
  });
  const hy::Ref<GameObject> unavailable = s.unavailablePanel;
  unavailableOk.onClick.addListener([unavailable] {
    if (game::SoundManager* m = game::SoundManager::instance.get()) m->ButtonClick();
    if (GameObject* p = unavailable.get()) p->setActive(false);
  });
  back.onClick.addListener([ref] {
    if (game::UILevelSelection* l = ref.get()) l->OnBackClick();
  });

  auto& keys = screenObject.addComponent<BackKeyButtons>();
  // The closers of the two panels stand ahead of BACK, which is there even while a panel is open;
  // keep that order when adding a panel.
  keys.buttons = {lock.close, &unavailableOk, &back};
  keys.blockers = {s.loadingScreen};
}

}  // namespace content
