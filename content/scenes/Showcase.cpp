// The showcase's yard, panel and effects, and what its buttons do.
#include "content/scenes/Showcase.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/animal_art.h"
#include "content/art/art_style.h"
#include "content/art/ground_art.h"
#include "content/art/palette.h"
#include "content/art/parking_spot_art.h"
#include "content/art/prop_art.h"
#include "content/art/sorting_order.h"
#include "content/art/tractor_art.h"
#include "content/art/trolley_art.h"
#include "content/scenes/scene_pieces.h"
#include "content/sounds/sound_bank.h"
#include "content/tractors/trolley_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "game/audio/SoundManager.h"
#include "game/core/Settings.h"
#include "game/fx/CameraZoom.h"
#include "game/fx/ScreenIndicator.h"
#include "game/fx/UnscaledTimeParticle.h"
#include "services/url/url_opener.h"

namespace content {
namespace {

namespace art = content::art;
namespace palette = content::palette;
namespace sorting = content::sorting;
using hy::Anchor;
using hy::Color;
using hy::GameObject;
using hy::Runtime;
using hy::Vec2;

// The panel's colours: one strong blue, orange buttons, a light ink.
constexpr Color kPanelBlue = Color::hex(0x1E88E5);
constexpr Color kPanelDeep = Color::hex(0x1565C0);
constexpr Color kButtonOrange = Color::hex(0xFB8C00);
constexpr Color kInk = Color::hex(0xFAFAFA);
constexpr Color kSoftInk = Color::hex(0xBBDEFB);
constexpr Color kBarTrack = Color::hex(0x0D47A1);
constexpr Color kLinkGold = Color::hex(0xFFE082);

/// Draws above every yard sprite and effect.
constexpr int kIndicatorOrder = sorting::kFx + 10;

// Leaves `isStatic` as the renderer sets it; callers that want a still sprite wrap the result in
// parkedForGood. To pass an order, the angle must be given too, which is why the pond spells out 0
// degrees.
GameObject& place(Runtime& rt, const char* name, std::shared_ptr<const hy::Drawing> d, Vec2 at,
                  float degrees = 0, int order = sorting::kProps) {
  GameObject& o = rt.createObject(name);
  o.transform().setPositionAndRotation(at, degrees);
  o.addComponent<hy::SpriteRenderer>(std::move(d), order);
  return o;
}

/// The showroom's vehicles and animals never move: their sprites go to the still world's cache.
GameObject& parkedForGood(GameObject& o) {
  // Marks the object's own sprites, then recurses into its children, since art may be spread over
  // a tree of objects. Call it after the art is built: sprites added later are not marked.
  for (hy::SpriteRenderer* s : o.getComponents<hy::SpriteRenderer>())
    s->isStatic = true;
  for (GameObject* child : o.children())
    parkedForGood(*child);
  return o;
}

// The name, such as "Tractor0" for model 0, is also a lookup key: buildSmoke finds its tractor by
// it, so both places must build the name in the same way.
GameObject& tractor(Runtime& rt, int model, Vec2 at, float heading) {
  GameObject& t = rt.createObject("Tractor" + std::to_string(model));
  t.transform().setPositionAndRotation(at, heading);
  art::buildTractorArt(rt, t, art::TractorStyle::forModel(model));
  return parkedForGood(t);
}

GameObject& trolley(Runtime& rt, const char* name, art::TrolleyKind kind, Vec2 at, float heading) {
  GameObject& t = rt.createObject(name);
  t.transform().setPositionAndRotation(at, heading);
  art::buildTrolleyArt(rt, t, artStyleOf(trolleyOf(kind)));
  return parkedForGood(t);
}

/// The yard: everything the art draws, framed for the camera at the origin with the panel on
/// the left (on a 16:9 screen the panel covers the world left of about x = -8.6 m).
void buildYard(Runtime& rt) {
  art::buildGround(rt, nullptr, {{-26, -20}, {56, 13}}, 2026);
  art::buildTrack(rt, nullptr,
                  {{-60, 0.4f}, {-12, 0.6f}, {0, -0.1f}, {10, 0.4f}, {24, -0.4f}, {60, 0}}, 3.8f);
  // Starts at {24, -0.4}, one of the main track's own points, so the branch leaves the track
  // without a gap. Move both points together.
  art::buildTrack(rt, nullptr, {{24, -0.4f}, {30, -5}, {36, -10}, {44, -16}}, 3.2f);

  // The line-up: the five tractors along the fence, the three trolleys across the track.
  for (int m = 0; m < art::kTractorModelCount; ++m)
    tractor(rt, m, {-5.6f + 4.35f * static_cast<float>(m), 4.9f}, 0);
  // The trolleys stand 4 m apart on one line, at x = -5.4, -1.4 and 2.6.
  trolley(rt, "AnimalTrolley", art::TrolleyKind::Animal, {-5.4f, -5.2f}, 0);
  trolley(rt, "HayTrolley", art::TrolleyKind::Hay, {-1.4f, -5.2f}, 0);
  trolley(rt, "MilkTrolley", art::TrolleyKind::Milk, {2.6f, -5.2f}, 0);

  GameObject& spot = rt.createObject("ParkingSpot");
  // The confetti in Showcase::build is placed at these same coordinates, so moving the spot means
  // moving the effect as well.
  spot.transform().setPositionAndRotation({7.6f, -5.0f}, 180);
  art::buildParkingSpotArt(rt, spot);

  // The spacing equals the segment length, 6 m. The 4 m piece after it sits at x = 11, which is 5
  // m on from the last: half of 6 plus half of 4, so pieces centred on their positions meet end to
  // end.
  for (float x : {-6.0f, 0.0f, 6.0f})
    place(rt, "Fence", art::fenceSegment(6), {x, 8.6f});
  place(rt, "Fence", art::fenceSegment(4), {11, 8.6f});
  // Turned by 90 degrees and centred on y = 5.6, a 6 m piece runs from 2.6 to 8.6 and so reaches
  // the line of the back fence.
  place(rt, "Fence", art::fenceSegment(6), {-9.2f, 5.6f}, 90);
  place(rt, "Barn", art::barn({6.5f, 9}), {17.4f, 4.6f});
  place(rt, "Tree", art::tree(0, 2.0f), {-2.6f, 10.9f});
  place(rt, "Tree", art::tree(1, 2.3f), {5.2f, 11.2f});
  place(rt, "Tree", art::tree(2, 1.8f), {10.6f, 10.7f});
  place(rt, "Tree", art::tree(1, 2.4f), {-11.5f, -8.5f});
  place(rt, "Tree", art::tree(0, 2.2f), {23.4f, 9.2f});
  place(rt, "Tree", art::tree(2, 2.0f), {22.6f, -10.6f});
  place(rt, "Pond", art::pond({7, 5}, 5), {17.2f, -7.2f}, 0, sorting::kWater);

  place(rt, "RoundBale", art::roundBale(), {11.8f, -3.4f});
  place(rt, "RoundBale", art::roundBale(), {13.1f, -4.1f});
  place(rt, "SquareBale", art::squareBale(), {12.0f, -6.3f}, 80);

  parkedForGood(place(rt, "Cow", art::cow(0), {0.4f, -8.8f}, 100, sorting::kAnimals));
  parkedForGood(place(rt, "Cow", art::cow(2), {4.2f, -9.0f}, -75, sorting::kAnimals));
  parkedForGood(place(rt, "Cow", art::cow(1), {8.8f, -9.1f}, 60, sorting::kAnimals));
  parkedForGood(place(rt, "Sheep", art::sheep(), {-4.6f, -8.7f}, 200, sorting::kAnimals));
  parkedForGood(place(rt, "Sheep", art::sheep(), {-3.3f, -9.2f}, 150, sorting::kAnimals));
  parkedForGood(place(rt, "Sheep", art::sheep(), {-5.9f, -9.3f}, 240, sorting::kAnimals));
}

/// Exhaust smoke from the big tractor's stack: it idles.
void buildSmoke(Runtime& rt) {
  // Depends on buildYard having run, because the tractor is looked up by name and becomes the
  // smoke's parent.
  GameObject* big = rt.findObject("Tractor" + std::to_string(art::kBig));
  const art::TractorDrawings& look = art::tractorDrawings(art::TractorStyle::forModel(art::kBig));
  GameObject& smoke = rt.createObject("ExhaustSmoke", big);
  // The exhaust point comes from the drawings of the same model and is set as a local position, so
  // the smoke keeps to the stack wherever the tractor is placed or turned.
  smoke.transform().setLocalPosition(look.exhaustPoint);
  auto& p = smoke.addComponent<hy::ParticleSystem>();
  // At 7 puffs a second, each living 1.2 to 1.8 seconds, about ten are in the air at once. Raising
  // the rate or the lifetime raises that number in proportion.
  p.rateOverTime = 7;
  p.startLifetime = {1.2f, 1.8f};
  p.startSpeed = {0.5f, 0.9f};
  p.startSize = {0.22f, 0.34f};
  p.endSizeFactor = 3;
  p.startColor = Color::hex(0x9E9E9E, 170);
  p.endColor = Color::hex(0xCFD8DC, 0);
  p.shape = hy::ParticleSystem::EmitShape::Cone;
  p.coneDirection = 55;
  p.coneSpread = 15;
  p.simulationSpace = hy::ParticleSystem::SimulationSpace::World;
  p.sortingOrder = sorting::kFx;
  p.seed = 7;
}

hy::Text& labelOf(hy::Button& button) {
  // Relies on the button having a child named "Label" with a Text on it; neither step is checked,
  // so it must not be used on a button built without one.
  return *button.gameObject().findChild("Label")->getComponent<hy::Text>();
}

/// The SHOWCASE panel on the left edge: title, a health bar, four buttons and a link.
void buildPanel(Runtime& rt, Showcase& showcase) {
  hy::Canvas& canvas = hy::ui::makeCanvas(rt, "ShowcaseCanvas");
  GameObject& root = canvas.gameObject();
  hy::Image& panel = hy::ui::makePanel(rt, root, "ShowcasePanel", Anchor::TopLeft, {48, -48},
                                       {540, 984}, kPanelBlue);
  GameObject& p = panel.gameObject();

  hy::Image& header =
      hy::ui::makePanel(rt, p, "ShowcaseHeader", Anchor::Top, {0, -24}, {492, 150}, kPanelDeep);
  header.shadow = false;
  hy::ui::makeText(rt, header.gameObject(), "Title", "SHOWCASE", 68, Anchor::Top, {0, -14},
                   {480, 90}, kInk, true);
  hy::ui::makeText(rt, header.gameObject(), "Subtitle", "THE YARD KIT", 34, Anchor::Bottom, {0, 14},
                   {480, 44}, kSoftInk, true);

  hy::Text& health = hy::ui::makeText(rt, p, "HealthLabel", "HEALTH", 34, Anchor::Top, {0, -196},
                                      {444, 44}, kInk, true);
  health.align = hy::TextAlign::Left;
  // Has the same position and size as the HEALTH label on purpose: one is aligned left and the
  // other right, so they share a single row. Move or resize them together.
  hy::Text& value = hy::ui::makeText(rt, p, "HealthValue", "", 34, Anchor::Top, {0, -196},
                                     {444, 44}, kSoftInk, true);
  value.align = hy::TextAlign::Right;
  hy::Image& track =
      hy::ui::makePanel(rt, p, "HealthBar", Anchor::Top, {0, -248}, {444, 60}, kBarTrack);
  track.shadow = false;
  track.cornerRadius = 30;
  // The inset of 14 leaves 7 px of track on each side, so the fill is 60 - 14 = 46 px high and its
  // radius of 23 is exactly half of that. The track's 30 is likewise half of its 60, which keeps
  // both ends round.
  hy::Image& fill = hy::ui::makePanel(rt, track.gameObject(), "HealthFill", Anchor::Stretch, {},
                                      {-14, -14}, palette::kTractorGreen);
  fill.shadow = false;
  fill.cornerRadius = 23;
  fill.raycastTarget = false;

  // Callers step y by 132: the 112 px height plus a 20 px gap, giving -336, -468, -600 and -732.
  auto button = [&](const char* name, const char* label, float y) -> hy::Button& {
    return hy::ui::makeButton(rt, p, name, label, Anchor::Top, {0, y}, {444, 112}, kButtonOrange,
                              kInk);
  };
  // The listeners below hold this Ref and test it on each press, so a press after the showcase is
  // destroyed does nothing.
  hy::Ref<Showcase> self(showcase);
  button("FillButton", "FILL", -336).onClick.addListener([self] {
    if (Showcase* s = self.get()) s->cycleFill();
  });
  hy::Button& party = button("PartyButton", "PARTY ON", -468);
  party.onClick.addListener([self] {
    if (Showcase* s = self.get()) s->toggleConfetti();
  });
  hy::Button& look = button("LookButton", "LOOK", -600);
  look.onClick.addListener([self] {
    if (Showcase* s = self.get()) s->togglePan();
  });
  hy::Button& freeze = button("FreezeButton", "FREEZE", -732);
  freeze.onClick.addListener([self] {
    if (Showcase* s = self.get()) s->toggleFreeze();
  });

  // The id "more" in the markup is what openLink compares against; change one and the link stops
  // responding.
  hy::RichText& link =
      hy::ui::makeRichText(rt, p, "ShowcaseLink", "Get <link=\"more\">MORE GAMES</link>", 36,
                           Anchor::Bottom, {0, 34}, {460, 64});
  link.color = kInk;
  link.bold = true;
  link.wrap = false;
  link.linkColor = kLinkGold;
  link.onLinkClick.addListener([self](const std::string& id) {
    if (Showcase* s = self.get()) s->openLink(id);
  });

  // These refs are how the component reaches its widgets later. The toggles rewrite the three
  // labels and showFill drives the bar and its number; each user skips a ref that is empty.
  showcase.fillBar = hy::Ref<hy::Image>(fill);
  showcase.fillValue = hy::Ref<hy::Text>(value);
  showcase.partyLabel = hy::Ref<hy::Text>(labelOf(party));
  showcase.lookLabel = hy::Ref<hy::Text>(labelOf(look));
  showcase.freezeLabel = hy::Ref<hy::Text>(labelOf(freeze));
}

/// The SOUNDS corner: a button on the top-right edge that opens a panel with one button per
/// clip of the sound catalogue. Effects play once; the two music loops take over the music.
void buildSounds(Runtime& rt) {
  hy::Canvas& canvas = hy::ui::makeCanvas(rt, "SoundsCanvas", 1);
  GameObject& root = canvas.gameObject();
  hy::Button& toggle = hy::ui::makeButton(rt, root, "SoundsButton", "SOUNDS", Anchor::TopRight,
                                          {-48, -48}, {280, 112}, kPanelBlue, kInk);
  hy::Image& panel = hy::ui::makePanel(rt, root, "SoundsPanel", Anchor::TopRight, {-48, -184},
                                       {548, 812}, kPanelBlue);
  GameObject& p = panel.gameObject();
  hy::ui::makeText(rt, p, "SoundsTitle", "SOUNDS", 56, Anchor::Top, {0, -24}, {480, 70}, kInk,
                   true);

  // The clips are copied out of the bank into the entries and from there into the listeners, so
  // the buttons don't need this local pointer once the function returns.
  const std::shared_ptr<const game::SFX_Sounds> bank = content::sounds::catalogue();
  struct Entry {
    const char* name;
    const char* label;
    hy::ClipPtr clip;
    bool music;
  };
  const Entry entries[] = {
      {"ClickSoundButton", "CLICK", bank->ButtonClip, false},
      {"CrossSoundButton", "CLOSE", bank->CrossClip, false},
      {"TargetSoundButton", "DING", bank->TargetCompleteSound, false},
      {"CompleteSoundButton", "WIN", bank->LevelCompleteSound, false},
      {"FailSoundButton", "FAIL", bank->LevelFailSound, false},
      {"HitchSoundButton", "HITCH", bank->jointSound, false},
      {"ParkSoundButton", "PARK", bank->parkSound, false},
      {"StarSoundButton", "STAR", bank->StarSound, false},
      {"MenuMusicButton", "MENU", bank->DefaultMainMenuSound, true},
      {"PlayMusicButton", "PLAY", bank->GamePlaySound, true},
  };
  // Lays the buttons out in two columns, even indices on the left. Integer division gives the row:
  // i = 5 is on the right in row 2, at y = -112 - 256 = -368. The ten entries fill five rows, the
  // last ending 736 px down the 812 px panel, so a sixth row would not fit.
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Entry& e = entries[i];
    const float x = i % 2 == 0 ? -122.0f : 122.0f;
    const float y = -112.0f - 128.0f * static_cast<float>(i / 2);
    const Color colour = e.music ? palette::kTractorGreen : kButtonOrange;
    hy::Button& b =
        hy::ui::makeButton(rt, p, e.name, e.label, Anchor::Top, {x, y}, {232, 112}, colour, kInk);
    // Clip and flag are captured by value because `entries` is a local array that no longer exists
    // when the button is pressed.
    b.onClick.addListener([clip = e.clip, music = e.music] {
      // Looked up on each press and not captured, so the button uses whichever manager is current,
      // and does nothing if there is none or the entry has no clip.
      game::SoundManager* manager = game::SoundManager::instance.get();
      if (!manager || !clip) return;
      if (music) {
        manager->ChangeBackgroundSound(clip);
      } else {
        manager->PlaySoundSFX(clip);
      }
    });
  }
  // Hidden to begin with, which matches the toggle's first label, "SOUNDS".
  p.setActive(false);

  hy::Ref<GameObject> shown(p);
  hy::Ref<hy::Text> label(labelOf(toggle));
  toggle.onClick.addListener([shown, label] {
    GameObject* o = shown.get();
    if (!o) return;
    o->setActive(!o->activeSelf());
    // Read after the flip, so the label names what the next press will do: "CLOSE" while the panel
    // is open.
    if (hy::Text* t = label.get()) t->text = o->activeSelf() ? "CLOSE" : "SOUNDS";
  });
}

}  // namespace

// The order matters. The sound manager comes first so that start() can find it, the yard precedes
// the smoke that hangs on one of its tractors, and the Showcase component exists before
// buildPanel, which binds buttons to it and fills its refs.
void Showcase::build(Runtime& rt) {
  content::sounds::addSoundManager(rt);
  GameObject& cameraObject = rt.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  auto& camera = cameraObject.addComponent<hy::Camera>();
  camera.orthographicSize = kYardViewSize;
  camera.background = palette::kGrass;

  buildYard(rt);
  buildSmoke(rt);
  hy::ParticleSystem& confetti = buildConfetti(rt, nullptr, {7.6f, -5.0f});

  // Stands at kLostTrolleyAt, the same point togglePan glides to, so the LOOK button and the arrow
  // lead to one place.
  GameObject& lost = trolley(rt, "LostTrolley", art::TrolleyKind::Hay, kLostTrolleyAt, 35);
  GameObject& arrow = place(rt, "IndicatorArrow", indicatorArrow(), {}, 0, kIndicatorOrder);
  arrow.setActive(false);  // shown from the first physics step, where it is placed
  auto& indicator = rt.createObject("Indicator").addComponent<game::ScreenIndicator>();
  indicator.indicator = hy::Ref<GameObject>(arrow);
  indicator.target = hy::Ref<GameObject>(lost);

  Showcase& showcase = rt.createObject("Showcase").addComponent<Showcase>();
  showcase.confetti = hy::Ref<hy::ParticleSystem>(confetti);
  // togglePan adds its CameraZoom to this object, so it has to be the one carrying the camera.
  showcase.cameraObject = hy::Ref<GameObject>(cameraObject);
  buildPanel(rt, showcase);
  buildSounds(rt);
}

// The value text is built empty, so the first step is painted here, before any press of FILL.
void Showcase::awake() {
  showFill();
}

void Showcase::start() {
  // The manager is built ahead of the showcase, so its channels are set up by now.
  game::SoundManager* manager = game::SoundManager::instance.get();
  if (manager && manager->SFX_spounds) manager->PlayBackGround(manager->SFX_spounds->GamePlaySound);
}

void Showcase::onDestroy() {
  // The time scale belongs to the runtime and not to this scene; left at 0 it would keep whatever
  // comes next frozen. It is touched only if this showcase froze it, so a scale set elsewhere is
  // left alone.
  if (froze_) runtime().time().setTimeScale(1);
}

void Showcase::showFill() {
  // The index stays in range because cycleFill wraps it.
  const float amount = kFillSteps[fillStep_];
  if (hy::Image* bar = fillBar.get()) {
    bar->setFillAmount(amount);
    // Both comparisons are strict: exactly 0.5 is already orange and exactly 0.25 already red.
    bar->color = amount > 0.5f    ? palette::kTractorGreen
                 : amount > 0.25f ? palette::kTractorOrange
                                  : palette::kTractorRed;
  }
  // The cast cuts off decimals, so adding 0.5 rounds to the nearest percent: 0.126 becomes 12.6,
  // then 13.1, and shows as 13%.
  if (hy::Text* text = fillValue.get())
    text->text = std::to_string(static_cast<int>(amount * 100 + 0.5f)) + "%";
}

void Showcase::cycleFill() {
  // After the last step the index returns to 0, so repeated presses go round the steps.
  fillStep_ = (fillStep_ + 1) % static_cast<int>(std::size(kFillSteps));
  showFill();
}

void Showcase::toggleConfetti() {
  hy::ParticleSystem* system = confetti.get();
  if (!system) return;
  // The system itself is asked, with no flag kept here, so the toggle stays right if the confetti
  // was started or stopped elsewhere. `on` is the state being switched to, read before play or
  // stop changes it.
  const bool on = !system->isPlaying();
  if (on) {
    system->play();
  } else {
    system->stop();
  }
  // This label names the present state, unlike LOOK and FREEZE, whose labels name what the next
  // press does.
  if (hy::Text* label = partyLabel.get()) label->text = on ? "PARTY ON" : "PARTY OFF";
}

void Showcase::togglePan() {
  GameObject* cam = cameraObject.get();
  if (!cam) return;
  auto* zoom = cam->getComponent<game::CameraZoom>();
  // Flipped before the zoom is checked. With a CameraZoom still present, even in mid-glide, a
  // press simply reverses direction; without one, the branch below overrides the flip.
  lookingAway_ = !lookingAway_;
  if (!zoom) {
    // A finished glide back removes its CameraZoom: each look starts a fresh one.
    zoom = &cam->addComponent<game::CameraZoom>();
    zoom->toPosition = kLostTrolleyAt;
    zoom->value = kLookViewSize;
    // With no CameraZoom left the camera is at home, so the press must mean looking away, whatever
    // the flag held. Without this, a stale true would have been flipped to false and the fresh
    // zoom sent outwards.
    lookingAway_ = true;
  }
  if (lookingAway_) {
    zoom->ZoomIn();
  } else {
    zoom->ZoomOut();
  }
  if (hy::Text* label = lookLabel.get()) label->text = lookingAway_ ? "BACK" : "LOOK";
}

void Showcase::toggleFreeze() {
  froze_ = !froze_;
  // Resuming sets the scale to 1 and does not restore an earlier value. `froze_` must change along
  // with it, since onDestroy relies on the flag.
  runtime().time().setTimeScale(froze_ ? 0 : 1);
  if (hy::Text* label = freezeLabel.get()) label->text = froze_ ? "RESUME" : "FREEZE";
}

void Showcase::openLink(const std::string& id) {
  // Any other id is ignored, so a new link in the panel's text needs its own case here.
  if (id != "more") return;
  // The opener is an optional service: where none is registered, the press leaves a warning in the
  // log and nothing opens.
  if (auto* urls = runtime().service<services::UrlOpener>()) {
    urls->open(game::settings::kMoreAppsUrl);
  } else {
    hy::Log::warning("Showcase: no URL opener to open the more-games page");
  }
}

}  // namespace content
