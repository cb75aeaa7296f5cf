// The tractor shop, laid out at the 1920x1080 reference: the stand on the left of the screen
// (the camera keeps it centred in the room the card leaves, zooming out where that room is
// narrow), the tractor's card on the right, the back button, title and cash along the top.
#include "content/scenes/VehicleSelectionScene.h"

#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "content/art/ground_art.h"
#include "content/art/palette.h"
#include "content/art/screen_palette.h"
#include "content/art/sorting_order.h"
#include "content/art/tractor_art.h"
#include "content/art/ui_art.h"
#include "content/scenes/DisplayStand.h"
#include "content/scenes/StandCamera.h"
#include "content/scenes/scene_pieces.h"
#include "content/screens/PopIn.h"
#include "content/sounds/sound_bank.h"
#include "content/tractors/tractor_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/ui_build.h"
#include "game/frontend/ItemSelectionScript.h"

namespace content {
namespace shop {
namespace {

using hy::Anchor;
using hy::Button;
using hy::Color;
using hy::GameObject;
using hy::Image;
using hy::Runtime;
using hy::Text;
using hy::TextAlign;
using hy::Vec2;
namespace ui = hy::ui;

// The shop's colour, and the house's colours for what buttons do.
const Color kShopIndigo = Color::hex(0x3949AB);
using screen::kGo;
using screen::kLeave;
using screen::kPlay;
const Color kToastRed = Color::hex(0xE53935);
using screen::kInk;
using screen::kLight;
using screen::kMuted;
using screen::kSheet;
using screen::kSheetDeep;
const Color kHudBack = Color::hex(0x1B2A33, 175);
const Color kBarBack = Color::hex(0x0E1A24);

/// Half the visible height where the room beside the card is wide enough: the stand, 6 m
/// across, fills most of the screen's height. The camera zooms out where the room is narrower.
constexpr float kCameraSize = 4.2f;
constexpr float kStandRadius = 3.0f;
/// The card on the right, clear of the bottom 160 px, where the default banner (up since the
/// main menu) sits across the middle of the screen; the stand in the room left of it.
constexpr Vec2 kCardAt{-40, -5};
constexpr Vec2 kCardSize{820, 710};
constexpr float kRoomRight = kCardSize.x - kCardAt.x;
/// The stand stands this far below the room's middle, clear of the top bar.
constexpr float kStandDrop = 80;
/// The models stand a little larger than life, so the biggest just fits on the plate.
constexpr float kModelScale = 1.1f;

/// A chunky arrow, about 100 px, pointing right or left: a shaft and a head.
std::shared_ptr<const hy::Drawing> arrowIcon(bool pointsRight) {
  auto d = std::make_shared<hy::Drawing>();
  const float s = pointsRight ? 1.0f : -1.0f;
  d->roundedRect({-14 * s, 0}, {56, 30}, 8, kLight);
  d->polygon({{4 * s, 44 * s}, {48 * s, 0}, {4 * s, -44 * s}}, kLight);
  return d;
}

std::string upper(std::string_view name) {
  std::string out(name);
  for (char& ch : out)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

/// The turntable seen from above: a fixed base ring with lamps, and the turning plate, striped so
/// the turn reads. Returns the plate, which carries the tractors.
GameObject& buildStand(Runtime& rt) {
  GameObject& base = rt.createObject("Stand");
  auto ring = std::make_shared<hy::Drawing>();
  ring->circle({0.28f, -0.34f}, kStandRadius + 0.35f, palette::kShadow);
  ring->circle({}, kStandRadius + 0.3f, palette::kMetalDark).outlineWidth = 0.08f;
  ring->shapes.back().outline = palette::kMetalDark.shaded(0.7f);
  for (int i = 0; i < 24; ++i) {
    const Vec2 at = hy::rotated({kStandRadius + 0.15f, 0}, static_cast<float>(i) * 15);
    ring->circle(at, 0.07f, i % 2 ? palette::kHeadlight : palette::kGoldLight);
  }
  // The base never moves: kept in the yard's tiles, it costs nothing while the plate turns.
  ring->isStatic = true;
  base.addComponent<hy::SpriteRenderer>(ring, content::sorting::kTracks);

  GameObject& plate = rt.createObject("StandPlate", &base);
  auto top = std::make_shared<hy::Drawing>();
  top->circle({}, kStandRadius, palette::kMetal);
  // Twelve wedges, alternately lighter.
  for (int i = 0; i < 12; i += 2) {
    std::vector<Vec2> wedge{{0, 0}};
    for (int k = 0; k <= 6; ++k)
      wedge.push_back(hy::rotated({kStandRadius - 0.05f, 0}, static_cast<float>(i * 30 + k * 5)));
    top->polygon(std::move(wedge), palette::kMetal.shaded(1.12f));
  }
  top->circle({}, kStandRadius * 0.55f, palette::kMetalDark.shaded(1.25f)).outlineWidth = 0.05f;
  top->shapes.back().outline = palette::kMetalDark;
  top->circle({}, kStandRadius, palette::kMetal).filled = false;
  top->shapes.back().outline = palette::kMetalDark;
  top->shapes.back().outlineWidth = 0.08f;
  plate.addComponent<hy::SpriteRenderer>(top, content::sorting::kSpot);
  plate.addComponent<DisplayStand>().degreesPerSecond = VehicleSelectionScene::kStandTurnSpeed;
  return plate;
}

/// A big bold title with a darker copy under it for depth.
Text& title(Runtime& rt, GameObject& parent, const std::string& name, std::string text, float size,
            Anchor anchor, Vec2 at, Vec2 box, Color shadow, TextAlign align, float least) {
  Text& under = ui::makeText(rt, parent, name + "Shadow", text, size, anchor, at + Vec2{4, -6}, box,
                             shadow, true);
  under.align = align;
  under.minFontSize = least;
  Text& t = ui::makeText(rt, parent, name, std::move(text), size, anchor, at, box, kLight, true);
  t.align = align;
  t.minFontSize = least;
  return t;
}

Image& picture(Runtime& rt, GameObject& parent, std::string name, Anchor anchor, Vec2 at, Vec2 size,
               std::shared_ptr<const hy::Drawing> drawing) {
  Image& i = ui::makeImage(rt, parent, std::move(name), anchor, at, size, std::move(drawing));
  i.raycastTarget = false;
  return i;
}

Image& sheet(Runtime& rt, GameObject& parent, std::string name, Anchor anchor, Vec2 at, Vec2 size,
             Color colour) {
  Image& i = ui::makePanel(rt, parent, std::move(name), anchor, at, size, colour);
  i.shadow = false;
  i.cornerRadius = 18;
  i.raycastTarget = false;
  return i;
}

/// One rating row: its label and a bar that fills from the left.
Image& ratingRow(Runtime& rt, GameObject& parent, const std::string& name, const char* label,
                 float y, Color fill) {
  Text& l = ui::makeText(rt, parent, name + "Label", label, 38, Anchor::TopLeft, {34, y}, {260, 64},
                         kMuted, true);
  l.align = TextAlign::Left;
  Image& frame =
      ui::makePanel(rt, parent, name + "Frame", Anchor::TopLeft, {310, y - 8}, {396, 48}, kBarBack);
  frame.shadow = false;
  frame.cornerRadius = 16;
  frame.raycastTarget = false;
  Image& bar =
      ui::makePanel(rt, frame.gameObject(), name + "Bar", Anchor::Stretch, {}, {-12, -12}, fill);
  bar.shadow = false;
  bar.cornerRadius = 11;
  bar.raycastTarget = false;
  bar.fillMethod = hy::FillMethod::Horizontal;
  bar.fillOrigin = hy::FillOrigin::Left;
  return bar;
}

/// The handlers the scene's buttons call.
void bind(Button& button, game::ItemSelectionScript& shop,
          void (game::ItemSelectionScript::*handler)()) {
  const hy::Ref<game::ItemSelectionScript> ref = &shop;
  button.onClick.addListener([ref, handler] {
    if (game::ItemSelectionScript* s = ref.get()) (s->*handler)();
  });
}

void buildShop(Runtime& rt) {
  sounds::addSoundManager(rt);
  addAdsManager(rt);

  GameObject& cameraObject = rt.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  auto& camera = cameraObject.addComponent<hy::Camera>();
  camera.orthographicSize = kCameraSize;
  auto& standCamera = cameraObject.addComponent<StandCamera>();
  standCamera.closestSize = kCameraSize;
  standCamera.standWidth = 2 * (kStandRadius + 0.35f);
  standCamera.drop = kStandDrop;
  art::buildGround(rt, nullptr, {{-16, -8}, {24, 9}}, 7);

  GameObject& plate = buildStand(rt);
  GameObject& shopObject = rt.createObject("ItemSelection");
  auto& shop = shopObject.addComponent<game::ItemSelectionScript>();
  const auto catalogue = tractorCatalogue();
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const TractorSpec& spec = catalogue[i];
    GameObject& model = rt.createObject("Tractor" + std::to_string(i), &plate);
    art::buildTractorArt(rt, model, artStyleOf(spec));
    model.transform().setLocalScale({kModelScale, kModelScale});
    model.setActive(false);
    const TractorRatings r = ratingsOf(spec);
    shop.items.push_back(
        {&model, upper(spec.name), r.speed * 100, r.handling * 100, r.power * 100, spec.price});
  }

  hy::ParticleSystem& confetti = buildConfetti(rt, nullptr, {0, 0.6f});
  confetti.playOnAwake = false;
  for (GameObject* colour : confetti.gameObject().children())
    colour->getComponent<hy::ParticleSystem>()->playOnAwake = false;
  shop.CofetiParticles = &confetti;

  hy::Canvas& canvas = ui::makeCanvas(rt, "ShopCanvas");
  canvas.followsUiScale = false;  // the stand and its cards fill the reference height
  // What a thumb reaches stays off rounded corners and cut-outs.
  GameObject& root = ui::makeSafeArea(rt, canvas.gameObject(), "ShopSafeArea").gameObject();

  // Top bar: back, title, cash. The title takes the room between the two.
  Button& back =
      ui::makeButton(rt, root, "BackButton", "", Anchor::TopLeft, {40, -30}, {130, 130}, kLeave);
  picture(rt, back.gameObject(), "BackIcon", Anchor::Stretch, {}, {-56, -56}, arrowIcon(false));
  title(rt, root, "ShopTitle", "CHOOSE YOUR TRACTOR", 72, Anchor{{0, 1}, {1, 1}, {0, 1}},
        {204, -36}, {-204 - 480, 120}, palette::kGrassDark.shaded(0.55f), TextAlign::Left, 48);
  Image& cash =
      ui::makePanel(rt, root, "CashPanel", Anchor::TopRight, {-40, -30}, {420, 130}, kHudBack);
  cash.shadow = false;
  cash.cornerRadius = 65;
  cash.raycastTarget = false;
  picture(rt, cash.gameObject(), "CashIcon", Anchor::Left, {22, 0}, {96, 96}, art::coinIcon());
  Text& balance = ui::makeText(rt, cash.gameObject(), "CashText", "00", 64, Anchor::Right, {-36, 0},
                               {270, 100}, kLight, true);
  balance.align = TextAlign::Right;
  balance.minFontSize = 40;
  shop.your_Balnce = &balance;

  // The room left of the card, where the camera keeps the stand; browsing on the stand's rim.
  GameObject& room =
      ui::makeGroup(rt, root, "StandRoom", Anchor{{0, 0}, {1, 1}, {0, 0.5f}}, {}, {-kRoomRight, 0})
          .gameObject();
  standCamera.area = &room;
  // The arrows stand on the rim, 370 px either side of the stand's middle, or at the room's
  // edges where the room is narrower (a row of one narrows its child to fit).
  GameObject& rimRow =
      ui::makeGroup(rt, room, "StandRimRow", Anchor::AcrossMiddle, {0, -kStandDrop}, {-48, 170})
          .gameObject();
  rimRow.addComponent<hy::RowLayout>();
  GameObject& rim =
      ui::makeGroup(rt, rimRow, "StandRim", Anchor::Center, {}, {2 * 370 + 130, 170}).gameObject();
  Button& previous =
      ui::makeButton(rt, rim, "PreviousButton", "", Anchor::Left, {}, {130, 170}, kShopIndigo);
  picture(rt, previous.gameObject(), "PreviousIcon", Anchor::Stretch, {}, {-50, -70},
          arrowIcon(false));
  Button& forward =
      ui::makeButton(rt, rim, "ForwardButton", "", Anchor::Right, {}, {130, 170}, kShopIndigo);
  picture(rt, forward.gameObject(), "ForwardIcon", Anchor::Stretch, {}, {-50, -70},
          arrowIcon(true));

  // The tractor's card.
  GameObject& card =
      ui::makePanel(rt, root, "InfoCard", Anchor::Right, kCardAt, kCardSize, kShopIndigo)
          .gameObject();
  shop.titemName = &title(rt, card, "TractorName", "", 84, Anchor::Top, {0, -32}, {760, 110},
                          kShopIndigo.shaded(0.7f), TextAlign::Center, 56);
  GameObject& ratings =
      sheet(rt, card, "RatingsSheet", Anchor::Top, {0, -154}, {740, 306}, kSheet).gameObject();
  shop.titemSpeed = &ratingRow(rt, ratings, "Speed", "SPEED", -30, palette::kTractorYellow);
  shop.titemPower = &ratingRow(rt, ratings, "Power", "POWER", -121, palette::kTractorRed);
  shop.titemBrake = &ratingRow(rt, ratings, "Handling", "HANDLING", -212, palette::kTractorBlue);

  // The price beside the button that buys or selects.
  GameObject& price =
      sheet(rt, card, "PriceSheet", Anchor::BottomLeft, {40, 36}, {350, 136}, kSheetDeep)
          .gameObject();
  ui::makeText(rt, price, "PriceLabel", "PRICE", 30, Anchor::Top, {0, -8}, {300, 40}, kMuted, true);
  picture(rt, price, "PriceIcon", Anchor::BottomLeft, {30, 14}, {66, 66}, art::coinIcon());
  Text& priceText = ui::makeText(rt, price, "PriceText", "0", 58, Anchor::BottomLeft, {110, 8},
                                 {230, 80}, kInk, true);
  priceText.align = TextAlign::Left;
  shop.titemPrice = &priceText;

  Button& buy = ui::makeButton(rt, card, "BuyButton", "BUY", Anchor::BottomRight, {-40, 36},
                               {350, 136}, kPlay);
  Button& select = ui::makeButton(rt, card, "SelectButton", "SELECT", Anchor::BottomRight,
                                  {-40, 36}, {350, 136}, kGo);

  // The not-enough-cash toast, over the stand and clear of the banner; pointers pass through it.
  // A row of one: as wide as the room allows, up to its own width.
  GameObject& toastRow = ui::makeGroup(rt, room, "NoBalanceRow", Anchor::AcrossMiddle,
                                       {0, -kStandDrop - 200}, {-48, 150})
                             .gameObject();
  toastRow.addComponent<hy::RowLayout>();
  Image& toast =
      ui::makePanel(rt, toastRow, "NoBalancePanel", Anchor::Center, {}, {760, 150}, kToastRed);
  toast.raycastTarget = false;
  toast.gameObject().addComponent<PopIn>();
  ui::makeText(rt, toast.gameObject(), "NoBalanceTitle", "NOT ENOUGH CASH", 54, Anchor::AcrossTop,
               {0, -18}, {-40, 70}, kLight, true)
      .minFontSize = 36;
  ui::makeText(rt, toast.gameObject(), "NoBalanceHint", "Finish levels to earn more", 36,
               Anchor::AcrossBottom, {0, 18}, {-40, 56}, kLight)
      .minFontSize = 26;
  toast.gameObject().setActive(false);

  shop.Nobalance_Panel = &toast.gameObject();
  shop.forwardButton = &forward.gameObject();
  shop.previousButton = &previous.gameObject();
  shop.buy_button = &buy.gameObject();
  shop.select_button = &select.gameObject();
  buy.gameObject().setActive(false);

  using S = game::ItemSelectionScript;
  bind(back, shop, &S::OnBackClick);
  bind(previous, shop, &S::OnPreviousClick);
  bind(forward, shop, &S::OnForwardClick);
  bind(buy, shop, &S::OnBuyClick);
  bind(select, shop, &S::OnSelectClick);
}

}  // namespace
}  // namespace shop

void VehicleSelectionScene::build(hy::Runtime& runtime) {
  shop::buildShop(runtime);
}

}  // namespace content
