// The front end's shared pieces, laid out at the 1920x1080 reference in the house look of the
// level screens: dim backdrops, rounded cards in one strong colour, big bold titles.
#include "content/scenes/front_pieces.h"

#include <algorithm>

#include "content/art/animal_art.h"
#include "content/art/ground_art.h"
#include "content/art/prop_art.h"
#include "content/art/screen_palette.h"
#include "content/art/sorting_order.h"
#include "content/art/tractor_art.h"
#include "content/art/trolley_art.h"
#include "content/art/ui_art.h"
#include "content/scenes/ConsentBackKey.h"
#include "content/tractors/trolley_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "game/audio/ClickSoundButton.h"
#include "game/core/GameConstants.h"
#include "game/core/Settings.h"
#include "game/frontend/HrefManager.h"
#include "game/frontend/UserConsentManager.h"

namespace content {

using hy::Anchor;
using hy::Color;
using hy::GameObject;
using hy::Runtime;
using hy::Vec2;
namespace ui = hy::ui;

// Named rather than anonymous: the unity build puts other scenes' helpers beside these.
namespace front {

const Color kPrivacyBlue = Color::hex(0x1E88E5);
const Color kAnswer = Color::hex(0xFB8C00);
const Color kPrivacyTeal = Color::hex(0x00897B);
using screen::kBackdrop;
using screen::kInk;
using screen::kLight;
using screen::kSheet;
const Color kWood = Color::hex(0x6D4C41);
const Color kHay = Color::hex(0xF2C94C);

GameObject& place(Runtime& rt, const char* name, std::shared_ptr<const hy::Drawing> d, Vec2 at,
                  float degrees = 0, int order = sorting::kProps) {
  GameObject& o = rt.createObject(name);
  o.transform().setPositionAndRotation(at, degrees);
  o.addComponent<hy::SpriteRenderer>(std::move(d), order).isStatic = true;
  return o;
}

/// Nothing in the yard moves: every sprite goes to the still world's cache.
void stillForGood(GameObject& o) {
  for (hy::SpriteRenderer* s : o.getComponents<hy::SpriteRenderer>())
    s->isStatic = true;
  for (GameObject* child : o.children())
    stillForGood(*child);
}

void tractor(Runtime& rt, int model, Vec2 at, float heading) {
  GameObject& t = rt.createObject("YardTractor" + std::to_string(model));
  t.transform().setPositionAndRotation(at, heading);
  art::buildTractorArt(rt, t, art::TractorStyle::forModel(model));
  stillForGood(t);
}

void trolley(Runtime& rt, const char* name, art::TrolleyKind kind, Vec2 at, float heading) {
  GameObject& t = rt.createObject(name);
  t.transform().setPositionAndRotation(at, heading);
  art::buildTrolleyArt(rt, t, artStyleOf(trolleyOf(kind)));
  stillForGood(t);
}

/// A full-screen dim backdrop that blocks what is under it.
GameObject& backdrop(Runtime& rt, GameObject& parent, std::string name) {
  hy::Image& i = ui::makePanel(rt, parent, std::move(name), Anchor::Stretch, {}, {}, kBackdrop);
  i.cornerRadius = 0;
  i.shadow = false;
  return i.gameObject();
}

void wire(hy::Button& button, game::UserConsentManager& manager,
          void (game::UserConsentManager::*handler)()) {
  const hy::Ref<game::UserConsentManager> ref = &manager;
  button.onClick.addListener([ref, handler] {
    if (game::UserConsentManager* m = ref.get()) (m->*handler)();
  });
}

}  // namespace front

void buildFrontYard(Runtime& rt) {
  GameObject& cameraObject = rt.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<hy::Camera>().orthographicSize = 9;

  // 16:9 shows 32 m across, 2400x1080 40 m: the yard reaches past both.
  art::buildGround(rt, nullptr, {{-26, -14}, {26, 14}}, 1905);
  art::buildTrack(rt, nullptr, {{-30, -3.2f}, {-12, -2.6f}, {0, -3.4f}, {12, -2.8f}, {30, -3.4f}},
                  3.8f);
  art::buildTrack(rt, nullptr, {{12, -2.8f}, {15, 2}, {16.5f, 6}}, 3.2f);

  front::place(rt, "Barn", art::barn({7, 10}), {17.2f, 8.6f});
  for (float x : {-15.0f, -9.0f, -3.0f, 3.0f})
    front::place(rt, "Fence", art::fenceSegment(6), {x, 1.4f});
  front::place(rt, "Fence", art::fenceSegment(6, 90), {-18.2f, 4.4f}, 90);
  // The line-up behind the fence, either side of the menu's title.
  const float lineUp[art::kTractorModelCount] = {-15.6f, -11.4f, -7.2f, 7.4f, 11.4f};
  for (int m = 0; m < art::kTractorModelCount; ++m)
    front::tractor(rt, m, {lineUp[m], 4.8f}, 0);
  front::place(rt, "Tree", art::tree(0, 2.2f), {-20.5f, 9.5f});
  front::place(rt, "Tree", art::tree(1, 2.5f), {8.6f, 10.4f});
  front::place(rt, "Tree", art::tree(2, 1.9f), {22.8f, 1.2f});
  front::place(rt, "Tree", art::tree(1, 2.3f), {-21.6f, -9.8f});
  front::place(rt, "Tree", art::tree(0, 2.0f), {21.4f, -10.2f});
  front::place(rt, "Pond", art::pond({7, 4.6f}, 7), {-13.4f, -9.4f}, 0, sorting::kWater);

  front::trolley(rt, "YardHayTrolley", art::TrolleyKind::Hay, {7.4f, -7.8f}, 90);
  front::place(rt, "RoundBale", art::roundBale(), {11.6f, 1.0f});
  front::place(rt, "RoundBale", art::roundBale(), {12.9f, 0.2f});
  front::place(rt, "SquareBale", art::squareBale(), {2.6f, -8.6f}, 80);
  front::place(rt, "Cow", art::cow(0), {-4.8f, -8.2f}, 100, sorting::kAnimals);
  front::place(rt, "Cow", art::cow(2), {-1.6f, -9.6f}, -70, sorting::kAnimals);
  front::place(rt, "Cow", art::cow(1), {16.2f, -8.0f}, 40, sorting::kAnimals);
  front::place(rt, "Sheep", art::sheep(), {-8.0f, -6.6f}, 200, sorting::kAnimals);
  front::place(rt, "Sheep", art::sheep(), {-7.0f, -7.6f}, 150, sorting::kAnimals);
}

hy::Button& makeClickButton(Runtime& rt, GameObject& parent, std::string name, std::string label,
                            Anchor anchor, Vec2 position, Vec2 size, Color colour) {
  GameObject& o =
      ui::makePanel(rt, parent, std::move(name), anchor, position, size, colour).gameObject();
  hy::Button& b = o.addComponent<game::ClickSoundButton>();
  if (!label.empty())
    ui::makeText(rt, o, "Label", std::move(label), std::min(size.y * 0.45f, 64.0f), Anchor::Stretch,
                 {}, {}, front::kLight, true);
  return b;
}

hy::Text& makeTitleSign(Runtime& rt, GameObject& parent, const std::string& prefix,
                        std::string title, Anchor anchor, Vec2 position, Vec2 size,
                        float fontSize) {
  hy::Image& sign =
      ui::makePanel(rt, parent, prefix + "Sign", anchor, position, size, front::kWood);
  sign.raycastTarget = false;
  GameObject& s = sign.gameObject();
  hy::Image& inner = ui::makePanel(rt, s, prefix + "SignBoard", Anchor::Stretch, {}, {-24, -24},
                                   front::kWood.shaded(1.25f));
  inner.shadow = false;
  inner.cornerRadius = 16;
  inner.raycastTarget = false;
  ui::makeText(rt, s, prefix + "TitleShadow", title, fontSize, Anchor::Stretch, {5, -6}, {},
               front::kWood.shaded(0.55f), true);
  return ui::makeText(rt, s, prefix + "Title", std::move(title), fontSize, Anchor::Stretch, {}, {},
                      front::kHay, true);
}

ConsentPanel buildConsentPanel(Runtime& rt, int sortOrder) {
  hy::Runtime::Build build(rt);
  ConsentPanel out;
  hy::Canvas& consentCanvas = ui::makeCanvas(rt, "ConsentCanvas", sortOrder);
  consentCanvas.followsUiScale = false;  // its card fills the reference height
  GameObject& root = consentCanvas.gameObject();
  out.canvas = &root;

  // The first scene's backdrop: the game's name over the dimmed yard while the services start.
  GameObject& background = front::backdrop(rt, root, "ConsentBackground");
  out.background = &background;
  makeTitleSign(rt, background, "Consent", "HITCHYARD", Anchor::Top, {0, -90}, {1060, 240}, 150);
  ui::makeText(rt, background, "ConsentTagline", "PARK  \xE2\x80\xA2  HOOK  \xE2\x80\xA2  TOW", 54,
               Anchor::Top, {0, -350}, {1200, 80}, front::kLight, true);
  ui::makeText(rt, background, "ConsentLoading", "LOADING...", 46, Anchor::Bottom, {0, 150},
               {800, 70}, front::kLight.withAlpha(220), true);

  // Bottom left, inside the safe area and beside the banner's strip (which a 4:3 tablet widens
  // to within a few pixels of it); under the question's backdrop while the question is open.
  GameObject& safe = ui::makeSafeArea(rt, root, "ConsentSafeArea").gameObject();
  out.privacyButton = &makeClickButton(rt, safe, "PrivacyButton", "PRIVACY", Anchor::BottomLeft,
                                       {40, 40}, {300, 112}, front::kPrivacyTeal);
  GameObject& privacy = out.privacyButton->gameObject();
  privacy.setActive(false);

  GameObject& terms = front::backdrop(rt, root, "TermsPanel");
  out.termsPanel = &terms;
  // Centred a little high, so its bottom edge clears the banner's strip.
  GameObject& card = ui::makePanel(rt, terms, "TermsCard", Anchor::Center, {0, 4}, {1280, 820},
                                   front::kPrivacyBlue)
                         .gameObject();
  ui::makeText(rt, card, "TermsTitleShadow", "YOUR PRIVACY", 84, Anchor::Top, {4, -42}, {1200, 100},
               front::kPrivacyBlue.shaded(0.7f), true);
  ui::makeText(rt, card, "TermsTitle", "YOUR PRIVACY", 84, Anchor::Top, {0, -36}, {1200, 100},
               front::kLight, true);
  hy::Image& sheet =
      ui::makePanel(rt, card, "TermsSheet", Anchor::Top, {0, -160}, {1180, 430}, front::kSheet);
  sheet.shadow = false;
  sheet.cornerRadius = 18;
  hy::RichText& wording = ui::makeRichText(
      rt, sheet.gameObject(), "ConsentText",
      "Hitchyard is free to play because it shows ads. May we use data from your device to "
      "show you ads that suit you? You get the whole game whatever you answer, and you can "
      "change your answer at any time with the PRIVACY button on the menu.\n"
      "Read our <link=\"privacy\">Privacy Policy</link> and our "
      "<link=\"terms\">Terms of Use</link>.",
      42, Anchor::Stretch, {}, {-72, -40});
  wording.color = front::kInk;
  // The links are small print: a thumb takes each over a button's height, in the room the
  // wording leaves around its lines.
  wording.linkTapHeight = ui::kMinButtonSize;
  out.wording = &wording;
  auto& links = wording.gameObject().addComponent<game::HrefManager>();
  links.hyperLinkDetails = {{"privacy", game::GameConstants::POLICY_LINK},
                            {"terms", std::string(game::settings::kTermsUrl)}};

  // Yes and no look alike: neither answer is the easy one.
  out.yesButton = &makeClickButton(rt, card, "ConsentYesButton", "YES, I AGREE", Anchor::Bottom,
                                   {-300, 50}, {540, 136}, front::kAnswer);
  out.noButton = &makeClickButton(rt, card, "ConsentNoButton", "NO, THANKS", Anchor::Bottom,
                                  {300, 50}, {540, 136}, front::kAnswer);
  terms.setActive(false);

  auto& manager = root.addComponent<game::UserConsentManager>();
  manager.TermsPanel = &terms;
  manager.PrivacyButton = &privacy;
  manager.Background = &background;
  out.manager = &manager;
  front::wire(*out.yesButton, manager, &game::UserConsentManager::OnClickYes);
  front::wire(*out.noButton, manager, &game::UserConsentManager::OnClickNo);
  // The privacy button opens the question again, so consent is withdrawn as easily as given.
  const hy::Ref<GameObject> termsRef = &terms;
  out.privacyButton->onClick.addListener([termsRef] {
    if (GameObject* t = termsRef.get()) t->setActive(true);
  });
  root.addComponent<ConsentBackKey>().question = &terms;
  return out;
}

}  // namespace content
