// The mode selection scene: a row of four cards, narrowed alike on a 4:3 tablet, between the
// top bar and the hint, which stands above the banner's strip. Each card's children are, in
// order: picture, title, stars, PLAY button, the newest-mode marker (the fifth child, where the
// mode screen looks for it) and the lock. The card, its lock and its PLAY button all choose the
// mode.
#include "content/scenes/ModeSelection.h"

#include <string>

#include "content/art/palette.h"
#include "content/art/ui_art.h"
#include "content/scenes/BackKeyButtons.h"
#include "content/scenes/LevelSelection.h"
#include "content/scenes/scene_pieces.h"
#include "content/scenes/selection_pieces.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/ui_build.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/ModeSelectionManager.h"

namespace content {
namespace {

using hy::Anchor;
using hy::Color;
using hy::GameObject;
using hy::Vec2;
namespace ui = hy::ui;
namespace sel = selection;

const Color kModeColours[4] = {Color::hex(0x1E88E5), Color::hex(0xC62828), Color::hex(0x8D6E63),
                               Color::hex(0x00897B)};
/// A card's width where the screen has room; on narrower screens (4:3) the row narrows every
/// card alike, and everything on a card stretches with it.
constexpr Vec2 kCardSize{400, 680};
constexpr float kCardGap = 40;
/// The picture's frame along the top of the card.
constexpr float kFrameTop = 22;
constexpr float kFrameHeight = 246;
constexpr float kButtonBottom = 30;

struct Card {
  hy::Button* card;
  hy::Button* start;
  hy::Button* lock;
};

Card buildCard(hy::Runtime& rt, GameObject& row, int mode, game::ModeSelectionManager& m) {
  const std::string n = std::to_string(mode);
  hy::Button& card = ui::makeButton(rt, row, "ModeCard" + n, "", Anchor::Center, {}, kCardSize,
                                    kModeColours[mode]);
  card.pressedScale = 0.98f;
  GameObject& c = card.gameObject();

  // 0: the mode's little yard.
  hy::Image& frame = sel::sheet(rt, c, "ModePictureFrame" + n, Anchor::AcrossTop, {0, -kFrameTop},
                                {-44, kFrameHeight}, sel::kSheetDeep);
  sel::picture(rt, frame.gameObject(), "ModePicture" + n, Anchor::Stretch, {}, {-16, -16},
               art::levelPreview(mode));
  // 1: the title, over two lines.
  hy::Text& title = ui::makeText(rt, c, "ModeTitle" + n, "", 44, Anchor::AcrossTop, {0, -278},
                                 {-30, 120}, sel::kLight, true);
  title.wrap = true;
  title.minFontSize = 34;
  m.modeText.emplace_back(title);
  // 2: the stars, "12" then "/15", centred on their sheet.
  GameObject& stars =
      sel::sheet(rt, c, "ModeStars" + n, Anchor::AcrossTop, {0, -408}, {-70, 84}).gameObject();
  GameObject& starsRow =
      ui::makeGroup(rt, stars, "ModeStarsRow" + n, Anchor::Center, {}, {230, 70}).gameObject();
  sel::picture(rt, starsRow, "ModeStarsIcon" + n, Anchor::Left, {0, 0}, {58, 58},
               art::starIcon(true));
  hy::Text& count = ui::makeText(rt, starsRow, "ModeStarCount" + n, "0", 48, Anchor::Left, {58, 0},
                                 {84, 70}, sel::kInk, true);
  count.align = hy::TextAlign::Right;
  count.minFontSize = 34;
  hy::Text& needed = ui::makeText(rt, starsRow, "ModeStarNeeded" + n, "/15", 48, Anchor::Left,
                                  {142, 0}, {88, 70}, sel::kMuted, true);
  needed.align = hy::TextAlign::Left;
  needed.minFontSize = 34;
  m.starCountTxtModes.emplace_back(count);
  m.starNeededTxtModes.emplace_back(needed);
  // 3: PLAY, shown on an open card.
  hy::Button& start = ui::makeButton(rt, c, "ModeStart" + n, "PLAY", Anchor::AcrossBottom,
                                     {0, kButtonBottom}, {-70, 124}, sel::kPlay);
  start.gameObject().setActive(false);
  m.modeStartBtn.emplace_back(start.gameObject());
  // 4: the newest-mode marker, a gold tag over the top right corner.
  hy::Image& tag =
      ui::makePanel(rt, c, "ModeNew" + n, Anchor::TopRight, {22, 26}, {150, 70}, sel::kGold);
  tag.raycastTarget = false;
  tag.cornerRadius = 35;
  ui::makeText(rt, tag.gameObject(), "ModeNewLabel" + n, "NEW", 40, Anchor::Stretch, {}, {},
               sel::kInk, true);
  tag.gameObject().setActive(false);
  // 5: the lock: a veil over the picture and a LOCKED bar where PLAY would be.
  hy::Button& lock = ui::makeButton(rt, c, "ModeLock" + n, "LOCKED", Anchor::AcrossBottom,
                                    {0, kButtonBottom}, {-70, 124}, sel::kLeave);
  hy::Text& lockLabel = sel::labelOf(lock);
  lockLabel.fontSize = 44;
  lockLabel.minFontSize = 30;
  hy::UiRect& lr = *lockLabel.gameObject().getComponent<hy::UiRect>();
  lr.anchoredPosition = {40, 0};
  lr.sizeDelta = {-104, 0};
  sel::picture(rt, lock.gameObject(), "ModeLockSmallIcon" + n, Anchor::Left, {18, 0}, {64, 64},
               art::lockIcon());
  // The veil lies on the picture's frame: the lock bar is 26 px narrower than the frame and
  // the frame's bottom is this far above the bar's.
  const float veilAbove = kCardSize.y - kFrameTop - kFrameHeight - kButtonBottom;
  hy::Image& veil = ui::makePanel(rt, lock.gameObject(), "ModeLockVeil" + n, Anchor::AcrossBottom,
                                  {0, veilAbove}, {26, kFrameHeight}, Color::hex(0x0E1A24, 140));
  veil.shadow = false;
  veil.cornerRadius = 18;
  sel::picture(rt, veil.gameObject(), "ModeLockIcon" + n, Anchor::Center, {}, {150, 150},
               art::lockIcon());
  m.modeLockBtn.emplace_back(lock.gameObject());

  m.gameModes.emplace_back(c);
  return {&card, &start, &lock};
}

void buildNotEnoughStars(hy::Runtime& rt, GameObject& root, game::ModeSelectionManager& m,
                         hy::Button** ok) {
  GameObject* panel = nullptr;
  GameObject& card = sel::modalCard(rt, root, "NotEnoughStarsPanel", "NotEnoughStarsCard",
                                    {960, 660}, sel::kPanelIndigo, &panel);
  sel::screenTitle(rt, card, "NotEnoughStarsTitle", "MODE LOCKED", -36, 80);
  GameObject& stars =
      sel::sheet(rt, card, "NotEnoughStarsSheet", Anchor::Top, {0, -156}, {460, 130}).gameObject();
  sel::picture(rt, stars, "NotEnoughStarsIcon", Anchor::Left, {24, 0}, {104, 104},
               art::starIcon(true));
  hy::Text& count = ui::makeText(rt, stars, "NotEnoughStarsCount", "0", 70, Anchor::Left, {130, 0},
                                 {150, 100}, sel::kInk, true);
  count.align = hy::TextAlign::Right;
  hy::Text& needed = ui::makeText(rt, stars, "NotEnoughStarsNeeded", "/8", 70, Anchor::Left,
                                  {284, 0}, {160, 100}, sel::kMuted, true);
  needed.align = hy::TextAlign::Left;
  hy::Text& message = ui::makeText(rt, card, "NotEnoughStarsMessage", "", 46, Anchor::Top,
                                   {0, -308}, {860, 130}, sel::kLight, true);
  message.wrap = true;
  hy::Button& button = ui::makeButton(rt, card, "NotEnoughStarsOkButton", "OK", Anchor::Bottom,
                                      {0, 44}, {360, 136}, sel::kGo);
  panel->setActive(false);
  m.notEnoughStars = panel;
  m.starCountTxt = &count;
  m.starNeededTxt1 = &needed;
  m.starNeededTxt2 = &message;
  *ok = &button;
}

}  // namespace

void ModeSelection::build(hy::Runtime& rt) {
  sounds::addSoundManager(rt);
  addAdsManager(rt);
  hy::Runtime::Build build(rt);

  hy::Canvas& canvas = ui::makeCanvas(rt, "ModeSelectionCanvas");
  canvas.followsUiScale = false;  // its row of cards fills the reference height
  GameObject& root = canvas.gameObject();
  GameObject& managerObject = rt.createObject("ModeSelectionManager");
  auto& m = managerObject.addComponent<game::ModeSelectionManager>();
  for (const char* name : kModeNames)
    m.modeNames.emplace_back(name);
  m.sceneName = LevelSelection::kSceneName;
  m.starsNeedForMode1 = kStarsForMode[0];
  m.starsNeedForMode2 = kStarsForMode[1];
  m.starsNeedForMode3 = kStarsForMode[2];

  sel::fieldBackground(rt, root, "ModeSelectionBackground");
  // What a thumb reaches stays off rounded corners and cut-outs.
  GameObject& safe = ui::makeSafeArea(rt, root, "ModeSelectionSafeArea").gameObject();
  sel::screenTitle(rt, safe, "ModeSelectionTitle", "SELECT MODE", -40, 84, sel::kTitleBesideTopBar);
  hy::Button& back = sel::backButton(rt, safe);
  m.starCountTxt2 = &sel::totalStarsBadge(rt, safe, "Mode");

  // Between the top bar and the hint above the banner's strip.
  GameObject& row =
      ui::makeGroup(rt, safe, "ModeCards", Anchor::AcrossMiddle, {0, 0}, {-80, kCardSize.y})
          .gameObject();
  row.addComponent<hy::RowLayout>().spacing = kCardGap;
  const hy::Ref<game::ModeSelectionManager> ref = &m;
  for (int mode = 0; mode < 4; ++mode) {
    const Card card = buildCard(rt, row, mode, m);
    for (hy::Button* b : {card.card, card.start, card.lock}) {
      b->onClick.addListener([ref, mode] {
        if (game::ModeSelectionManager* s = ref.get()) s->OnClickModeSelection(mode);
      });
    }
  }
  hy::Text& hint =
      ui::makeText(rt, safe, "ModeSelectionHint", "Earn stars in the levels to open new modes!", 38,
                   Anchor::Bottom, {0, 136}, {1300, 56}, sel::kLight, true);
  hint.minFontSize = 28;
  hint.raycastTarget = false;

  hy::Button* ok = nullptr;
  buildNotEnoughStars(rt, root, m, &ok);
  const hy::Ref<GameObject> panel = m.notEnoughStars;
  ok->onClick.addListener([panel] {
    if (game::SoundManager* s = game::SoundManager::instance.get()) s->ButtonClick();
    if (GameObject* p = panel.get()) p->setActive(false);
  });
  // Back has no click of its own in the manager: the button gives it one.
  back.onClick.addListener([ref] {
    if (game::SoundManager* s = game::SoundManager::instance.get()) s->ButtonClick();
    if (game::ModeSelectionManager* s = ref.get()) s->LoadPreviousScene();
  });

  auto& keys = managerObject.addComponent<BackKeyButtons>();
  keys.buttons = {ok, &back};
}

}  // namespace content
