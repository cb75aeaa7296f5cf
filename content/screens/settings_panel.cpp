// The settings panel, laid out at the 1920x1080 reference: a teal card with the two control
// choices side by side on cream tiles, the music and sound switches below them, the hand and UI
// size row under those, the cross top right.
#include "content/screens/settings_panel.h"

#include <memory>
#include <string>
#include <utility>

#include "content/art/screen_palette.h"
#include "content/screens/PopIn.h"
#include "content/screens/card_room.h"
#include "content/screens/screen_icons.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_rect.h"

namespace content {

using hy::Anchor;
using hy::Button;
using hy::Color;
using hy::GameObject;
using hy::Image;
using hy::Text;
using hy::Vec2;
namespace ui = hy::ui;

// Named rather than anonymous: the unity build puts the level's screens beside these.
namespace settingspanel {

// The two fills that belong to this panel alone; the other colours are shared through the screen
// palette. The title's shadow is shaded from kTeal, so it follows the card if the teal changes.
const Color kTeal = Color::hex(0x00897B);
const Color kCrossRed = Color::hex(0xE53935);
using screen::kBackdrop;
using screen::kChosenRing;
using screen::kGo;
using screen::kInk;
using screen::kLight;
using screen::kSheet;

// Every picture here lies on a button or inside a toggle, so it gives up being a raycast target
// and leaves the press to the control beneath.
Image& picture(hy::Runtime& rt, GameObject& parent, std::string name, Anchor anchor, Vec2 position,
               Vec2 size, std::shared_ptr<const hy::Drawing> drawing) {
  Image& i = ui::makeImage(rt, parent, std::move(name), anchor, position, size, std::move(drawing));
  i.raycastTarget = false;
  return i;
}

/// The card's title, with a darker copy under it for depth.
void title(hy::Runtime& rt, GameObject& card) {
  // Made before the light copy so that it lies underneath, 4 to the right and 6 lower (-42 against
  // -36).
  Text& shadow = ui::makeText(rt, card, "SettingsTitleShadow", "SETTINGS", 80, Anchor::Top,
                              {4, -42}, {700, 100}, kTeal.shaded(0.7f), true);
  shadow.raycastTarget = false;
  ui::makeText(rt, card, "SettingsTitle", "SETTINGS", 80, Anchor::Top, {0, -36}, {700, 100}, kLight,
               true);
}

// Fills the ring and button fields of `out` for both choices and leaves both rings dark;
// showChosenControl lights one afterwards.
void controlChoices(hy::Runtime& rt, GameObject& card, SettingsPanel& out) {
  ui::makeText(rt, card, "SettingsControlsLabel", "CONTROLS", 34, Anchor::Top, {0, -140}, {600, 50},
               kLight.withAlpha(220), true);
  struct Choice {
    const char* ring;
    const char* name;
    const char* label;
    const char* pictureName;
    std::shared_ptr<const hy::Drawing> drawing;
    float x;
  };
  const Choice choices[2] = {
      {"WheelChoiceRing", "SteeringWheelChoice", "WHEEL", "WheelPicture",
       screens::steeringWheelIcon(), -230},
      {"ButtonsChoiceRing", "ButtonsChoice", "BUTTONS", "ArrowsPicture",
       screens::arrowButtonsIcon(), 230},
  };
  // These run parallel to `choices`: entry 0 is the wheel and entry 1 the buttons. Reordering one
  // list alone would hand a scene the wrong button or ring.
  GameObject** rings[2] = {&out.steeringWheelRing, &out.buttonsRing};
  Button** buttons[2] = {&out.steeringWheelChoice, &out.buttonsChoice};
  for (int i = 0; i < 2; ++i) {
    const Choice& c = choices[i];
    // The ring is a larger panel made before its button, which then covers all but a border.
    // Offsets count from the top edge, so 392 x 312 at -194 around 360 x 280 at -210 shows 16 on
    // every side.
    Image& ring =
        ui::makePanel(rt, card, c.ring, Anchor::Top, {c.x, -194}, {392, 312}, kChosenRing);
    ring.shadow = false;
    ring.cornerRadius = 34;
    ring.raycastTarget = false;
    ring.gameObject().setActive(false);
    *rings[i] = &ring.gameObject();
    Button& b = ui::makeButton(rt, card, c.name, c.label, Anchor::Top, {c.x, -210}, {360, 280},
                               kSheet, kInk);
    // Relies on makeButton naming its text child "Label"; the result is dereferenced unchecked.
    Text& l = *b.gameObject().findChild("Label")->getComponent<Text>();
    l.fontSize = 46;
    hy::UiRect& lr = *l.gameObject().getComponent<hy::UiRect>();
    // The label moves to the tile's foot to clear the picture. In the 280 high tile the picture
    // ends 194 down (24 + 170) and the label starts 198 down (280 - 18 - 64).
    lr.setAnchor(Anchor::Bottom);
    lr.anchoredPosition = {0, 18};
    lr.sizeDelta = {320, 64};
    picture(rt, b.gameObject(), c.pictureName, Anchor::Top, {0, -24}, {170, 170}, c.drawing);
    *buttons[i] = &b;
  }
}

void soundSwitches(hy::Runtime& rt, GameObject& card, SettingsPanel& out) {
  struct Switch {
    const char* labelName;
    const char* label;
    const char* name;
    float x;
  };
  // A row of three: each a label right-aligned against its switch, the row centred on the card.
  const Switch switches[3] = {{"MusicLabel", "MUSIC", "MusicToggle", -360},
                              {"SoundLabel", "SOUND", "SoundToggle", 0},
                              {"GhostLabel", "GHOST", "GhostToggle", 360}};
  // In the same order as `switches`, since the loop pairs them by index.
  hy::Toggle** toggles[3] = {&out.musicToggle, &out.soundToggle, &out.ghostToggle};
  for (int i = 0; i < 3; ++i) {
    const Switch& w = switches[i];
    // Around each x the label spans -185 to +5 and the switch +35 to +155, a gap of 30. A longer
    // word grows leftwards, away from its switch.
    Text& l = ui::makeText(rt, card, w.labelName, w.label, 44, Anchor::Top, {w.x - 90, -604},
                           {190, 80}, kLight, true);
    l.align = hy::TextAlign::Right;
    hy::Toggle& t = ui::makeToggle(rt, card, w.name, Anchor::Top, {w.x + 95, -604}, {120, 120},
                                   kSheet, kGo, true);
    // The tick hangs from the toggle's own checkmark object, looked up by the switch's name. Its
    // size is relative to that parent: -22 leaves 11 free at each edge.
    picture(rt, *t.gameObject().findChild(std::string(w.name) + "Checkmark"),
            std::string(w.name) + "Tick", Anchor::Stretch, {}, {-22, -22}, screens::tickIcon());
    *toggles[i] = &t;
  }
}

/// LEFT-HANDED and its switch on the left half, UI SIZE and its three sizes on the right: a row
/// of its own under the sound switches, which keep their row.
void handAndSize(hy::Runtime& rt, GameObject& card, SettingsPanel& out) {
  // The sound switches end at -724 (-604 - 120), so this row starts 20 below them and its switch
  // ends at -864, inside the 900 high card.
  constexpr float kRowY = -744;
  // The label is 80 high beside a 120 high switch, so dropping it 20 centres the two.
  Text& hand = ui::makeText(rt, card, "LeftHandedLabel", "LEFT-HANDED", 40, Anchor::Top,
                            {-400, kRowY - 20}, {340, 80}, kLight, true);
  hand.align = hy::TextAlign::Right;
  hy::Toggle& t = ui::makeToggle(rt, card, "LeftHandedToggle", Anchor::Top, {-150, kRowY},
                                 {120, 120}, kSheet, kGo, false);
  picture(rt, *t.gameObject().findChild("LeftHandedToggleCheckmark"), "LeftHandedToggleTick",
          Anchor::Stretch, {}, {-22, -22}, screens::tickIcon());
  out.leftHandedToggle = &t;
  Text& size = ui::makeText(rt, card, "UiSizeLabel", "UI SIZE", 40, Anchor::Top, {40, kRowY - 20},
                            {220, 80}, kLight, true);
  size.align = hy::TextAlign::Right;
  const char* names[3] = {"UiSize100", "UiSize125", "UiSize150"};
  const char* labels[3] = {"100 %", "125 %", "150 %"};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at 250, 396 and 542. The last ring reaches 616, short of the card's edge at
    // 650.
    const float x = 250 + 146 * static_cast<float>(i);
    Image& ring = ui::makePanel(rt, card, std::string(names[i]) + "Ring", Anchor::Top,
                                {x, kRowY + 8}, {148, 136}, kChosenRing);
    ring.shadow = false;
    ring.cornerRadius = 26;
    ring.raycastTarget = false;
    ring.gameObject().setActive(false);
    // Slot i of both arrays means the same size, so a scene can light the ring matching the button
    // pressed.
    out.uiSizeRings[static_cast<size_t>(i)] = &ring.gameObject();
    Button& b = ui::makeButton(rt, card, names[i], labels[i], Anchor::Top, {x, kRowY}, {130, 120},
                               kSheet, kInk);
    b.gameObject().findChild("Label")->getComponent<Text>()->fontSize = 36;
    out.uiSizeChoices[static_cast<size_t>(i)] = &b;
  }
}

}  // namespace settingspanel

// Works from the back forwards: backdrop, card, rows, then the cross. The returned struct holds
// plain pointers and owns none of the objects.
SettingsPanel buildSettingsPanel(hy::Runtime& runtime, GameObject& parent) {
  namespace sp = settingspanel;
  // Held until the function returns, so everything below, including switching the panel off,
  // happens within this build.
  hy::Runtime::Build build(runtime);
  SettingsPanel out;
  Image& dim =
      ui::makePanel(runtime, parent, "SettingsPanel", Anchor::Stretch, {}, {}, sp::kBackdrop);
  dim.cornerRadius = 0;
  dim.shadow = false;
  GameObject& panel = dim.gameObject();
  out.panel = &panel;
  // The card hangs below the backdrop, so switching `panel` shows or hides everything together.
  // PopIn goes on the card, not on the backdrop.
  GameObject& card = ui::makePanel(runtime, cardRoom(runtime, panel), "SettingsCard",
                                   Anchor::Center, {}, {1300, 900}, sp::kTeal)
                         .gameObject();
  card.addComponent<PopIn>();
  sp::title(runtime, card);
  sp::controlChoices(runtime, card, out);
  sp::soundSwitches(runtime, card, out);
  sp::handAndSize(runtime, card, out);

  Button& cross = ui::makeButton(runtime, card, "Cross", "", Anchor::TopRight, {-28, -28},
                                 {112, 112}, sp::kCrossRed, sp::kLight);
  // The picture is 60 across: the 112 button less 52.
  sp::picture(runtime, cross.gameObject(), "CrossIcon", Anchor::Stretch, {}, {-52, -52},
              screens::crossIcon());
  out.closeButton = &cross;
  panel.setActive(false);
  // The wheel is only a starting value; a scene calls this again with the player's actual control.
  showChosenControl(out, true);
  return out;
}

// One flag drives both rings, so exactly one is on. It changes only the rings, not the steering,
// and needs a panel from buildSettingsPanel, as a default one holds null pointers.
void showChosenControl(const SettingsPanel& panel, bool steeringWheel) {
  panel.steeringWheelRing->setActive(steeringWheel);
  panel.buttonsRing->setActive(!steeringWheel);
}

}  // namespace content
