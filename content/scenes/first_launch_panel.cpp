// The first-launch panel, laid out at the 1920x1080 reference: a green card with four tiles in a
// row (two ways to steer, two hands), their moving pictures, and OK under them.
#include "content/scenes/first_launch_panel.h"

#include <string>

#include "content/art/screen_palette.h"
#include "content/scenes/front_pieces.h"
#include "content/screens/HandPictureMotion.h"
#include "content/screens/PopIn.h"
#include "content/screens/card_room.h"
#include "content/screens/hand_pictures.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_rect.h"

namespace content {

using hy::Anchor;
using hy::Button;
using hy::Color;
using hy::GameObject;
using hy::Image;
using hy::Text;
namespace ui = hy::ui;

// Named rather than anonymous: the unity build puts the other screens beside these.
namespace firstlaunch {

// Builds a hidden question panel with two pairs of picture tiles, one pair for the steering and
// one for the hand, and an OK button. A small table gives each tile's name, label, picture and
// place, and one helper turns a row of it into a ring, a button and a picture. The returned struct
// hands out the buttons and rings. Nothing is bound or chosen here: the caller adds the listeners,
// shows the panel and turns on the rings.
const Color kMeadow = Color::hex(0x2E7D32);
using screen::kChosenRing;
using screen::kGo;
using screen::kInk;
using screen::kLight;
using screen::kSheet;

// The name is also the stem for the tile's other objects: "FirstWheelChoice" gives
// "FirstWheelChoiceRing" and "FirstWheelChoicePicture". The x is the offset of the tile's middle
// from the middle of the card.
struct Tile {
  const char* name;
  const char* label;
  screens::HandPicture picture;
  float x;
};

/// A tile: a gold ring (hidden) behind a cream button with its moving picture and its label.
void tile(hy::Runtime& rt, GameObject& card, const Tile& t, Button*& button, GameObject*& ring) {
  // Made before the button so that the button covers its middle. It is 24 units larger each way
  // and starts 12 higher, which leaves a 12 unit gold edge all round.
  Image& r = ui::makePanel(rt, card, std::string(t.name) + "Ring", Anchor::Top, {t.x, -178},
                           {304, 404}, kChosenRing);
  r.shadow = false;
  r.cornerRadius = 34;
  r.raycastTarget = false;
  r.gameObject().setActive(false);
  ring = &r.gameObject();
  Button& b =
      makeClickButton(rt, card, t.name, t.label, Anchor::Top, {t.x, -190}, {280, 380}, kSheet);
  // The label exists only because makeClickButton was given text, so a tile with an empty label
  // would break this lookup.
  Text& l = *b.gameObject().findChild("Label")->getComponent<Text>();
  l.fontSize = 30;
  l.color = kInk;
  hy::UiRect& lr = *l.gameObject().getComponent<hy::UiRect>();
  lr.setAnchor(Anchor::Bottom);
  lr.anchoredPosition = {0, 22};
  lr.sizeDelta = {260, 60};
  Image& p = ui::makeImage(rt, b.gameObject(), std::string(t.name) + "Picture", Anchor::Top,
                           {0, -30}, {240, 220}, screens::handPicture(t.picture, 0));
  // The picture lies over the button and must let presses through to it.
  p.raycastTarget = false;
  p.gameObject().addComponent<HandPictureMotion>().what = t.picture;
  button = &b;
}

}  // namespace firstlaunch

FirstLaunchPanel buildFirstLaunchPanel(hy::Runtime& runtime, GameObject& parent) {
  namespace fl = firstlaunch;
  hy::Runtime::Build build(runtime);
  FirstLaunchPanel out;
  Image& dim = ui::makePanel(runtime, parent, "FirstLaunchPanel", Anchor::Stretch, {}, {},
                             screen::kBackdrop);
  // Square corners, because rounded ones would leave the screen's corners undimmed.
  dim.cornerRadius = 0;
  dim.shadow = false;
  GameObject& panel = dim.gameObject();
  out.panel = &panel;
  GameObject& card = ui::makePanel(runtime, cardRoom(runtime, panel), "FirstLaunchCard",
                                   Anchor::Center, {}, {1300, 780}, fl::kMeadow)
                         .gameObject();
  card.addComponent<PopIn>();
  ui::makeText(runtime, card, "FirstLaunchTitleShadow", "HOW DO YOU DRIVE?", 72, Anchor::Top,
               {4, -34}, {1000, 90}, fl::kMeadow.shaded(0.7f), true)
      .raycastTarget = false;
  ui::makeText(runtime, card, "FirstLaunchTitle", "HOW DO YOU DRIVE?", 72, Anchor::Top, {0, -28},
               {1000, 90}, fl::kLight, true);
  // Each heading is centred over its pair: -310 is midway between the tiles at -465 and -155.
  ui::makeText(runtime, card, "FirstSteeringLabel", "STEERING", 34, Anchor::Top, {-310, -126},
               {560, 50}, fl::kLight.withAlpha(220), true);
  ui::makeText(runtime, card, "FirstHandLabel", "HAND", 34, Anchor::Top, {310, -126}, {560, 50},
               fl::kLight.withAlpha(220), true);
  const fl::Tile steering[2] = {
      {"FirstWheelChoice", "WHEEL", screens::HandPicture::Wheel, -465},
      {"FirstButtonsChoice", "BUTTONS", screens::HandPicture::Buttons, -155},
  };
  const fl::Tile hands[2] = {
      {"RightHandedChoice", "RIGHT-HANDED", screens::HandPicture::RightHanded, 155},
      {"LeftHandedChoice", "LEFT-HANDED", screens::HandPicture::LeftHanded, 465},
  };
  // Index 0 is the wheel and the right hand, index 1 the buttons and the left hand. Callers pick
  // by these positions, so the tables must keep their order.
  for (size_t i = 0; i < 2; ++i) {
    fl::tile(runtime, card, steering[i], out.steering[i], out.steeringRings[i]);
    fl::tile(runtime, card, hands[i], out.hands[i], out.handRings[i]);
  }
  out.steering[0]->focusStart = true;  // a pad starts at the first choice, reading left to right
  // The rings end 582 below the card's top and this button starts 604 below it, so a taller tile
  // would soon touch it.
  out.okButton = &makeClickButton(runtime, card, "FirstLaunchOkButton", "OK", Anchor::Bottom,
                                  {0, 40}, {320, 136}, fl::kGo);
  panel.setActive(false);
  return out;
}

}  // namespace content
