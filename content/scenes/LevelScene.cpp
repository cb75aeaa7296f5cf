// The level scenes.
#include "content/scenes/LevelScene.h"

#include <optional>
#include <string>
#include <vector>

#include "content/art/bay_corner_marks.h"
#include "content/art/parking_spot_glow.h"
#include "content/art/ui_art.h"
#include "content/levels/embedded_levels.h"
#include "content/levels/level_file.h"
#include "content/levels/level_yard.h"
#include "content/scenes/HandAndSize.h"
#include "content/scenes/LevelGuide.h"
#include "content/scenes/level_buttons.h"
#include "content/scenes/level_ghost.h"
#include "content/scenes/scene_pieces.h"
#include "content/scenes/settings_sound.h"
#include "content/scenes/yard_fx.h"
#include "content/screens/HudLayout.h"
#include "content/screens/PopIn.h"
#include "content/screens/level_screens.h"
#include "content/sounds/sound_bank.h"
#include "content/tractors/tractor_catalogue.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_build.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelsData.h"
#include "game/fx/ScreenIndicator.h"
#include "game/level/CompletePopup.h"
#include "game/level/Dead_InWater.h"
#include "game/level/HealthFlash.h"
#include "game/level/JointTrolly.h"
#include "game/level/ParkingSpot.h"
#include "game/level/PropHit.h"
#include "game/level/StarSounds.h"
#include "game/level/TractorController.h"
#include "game/level/TrailerAttachPoint.h"
#include "game/level/TrailerJointSound.h"
#include "game/level/UINController.h"
#include "services/ads/banner_strip.h"
#include "vehicle/ControlsLayout.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/FollowCamera.h"
#include "vehicle/OnScreenControls.h"
#include "vehicle/Trailer.h"

namespace content {
namespace {

using hy::GameObject;
using hy::Runtime;
using hy::Vec2;

/// The hitch triggers: big enough to hook without pixel hunting, small enough that the tractor
/// must really back up to the ring.
constexpr Vec2 kTractorHitchTrigger{0.5f, 0.5f};
constexpr Vec2 kTrolleyHitchTrigger{0.9f, 0.9f};
constexpr int kArrowOrder = 90;

vehicle::VehicleController& addTractorController(GameObject& root) {
  return root.addComponent<game::TractorController>();
}

/// A trigger at a hitch with its attach point.
game::TrailerAttachPoint& attachPoint(Runtime& rt, GameObject& parent, Vec2 at, Vec2 size) {
  GameObject& o = rt.createObject("AttachPoint", &parent);
  o.transform().setLocalPosition(at);
  o.addComponent<hy::BoxCollider>(size).isTrigger = true;
  return o.addComponent<game::TrailerAttachPoint>();
}

/// The five tractors of the shop, each with its attach point at the hitch; all inactive.
std::vector<hy::Ref<GameObject>> buildTractors(Runtime& rt, GameObject* controls) {
  std::vector<hy::Ref<GameObject>> tractors;
  GameObject& group = rt.createObject("Tractors");
  for (int i = 0; i < static_cast<int>(tractorCatalogue().size()); ++i) {
    GameObject& t = buildTractor(rt, i, {}, 0, controls, &group, addTractorController);
    auto* v = t.getComponent<vehicle::VehicleController>();
    attachPoint(rt, t, v->hitchPoint, kTractorHitchTrigger);
    addWheelTrails(rt, t, v->rearAxle);
    t.setActive(false);
    tractors.emplace_back(t);
  }
  return tractors;
}

/// Every solid collider under `root` counts a hit when the tractor bumps into it.
void addPropHits(GameObject& root) {
  const hy::Collider* c = root.getComponent<hy::Collider>();
  if (c && !c->isTrigger && !root.getComponent<game::PropHit>())
    addCrunch(root.addComponent<game::PropHit>());
  for (GameObject* child : root.children())
    addPropHits(*child);
}

/// The game's rules on one level's objects: the spot, the water, the props and the trolleys.
LevelGuide::Targets wireYard(Runtime& rt, const levels::LevelDef& def,
                             const levels::YardObjects& yard) {
  LevelGuide::Targets targets;
  auto& spot = yard.spot->addComponent<game::ParkingSpot>();
  spot.PointsToContact = def.spot.pointsToContact;
  spot.detectTag = def.spot.detectTag;
  spot.tag = def.spot.tag;
  if (auto* marks = yard.spot->getComponent<art::BayCornerMarks>()) marks->tag = def.spot.tag;
  hy::ParticleSystem& confetti = buildConfetti(rt, yard.spot, {});
  confetti.gameObject().setActive(false);
  spot.Particles = {hy::Ref<GameObject>(confetti.gameObject())};
  targets.spot = &spot;
  targets.glow = yard.spot->getComponentInChildren<art::ParkingSpotGlow>(true);

  for (GameObject* w : yard.water)
    addSplash(rt, w->addComponent<game::Dead_InWater>());
  for (GameObject* p : yard.props)
    addCrunch(p->addComponent<game::PropHit>());
  for (GameObject* a : yard.animals)
    addStartle(rt, *a);
  for (size_t i = 0; i < yard.trolleys.size(); ++i) {
    GameObject& trolley = *yard.trolleys[i];
    trolley.addComponent<game::TrailerJointSound>();
    trolley.addComponent<game::JointTrolly>();
    auto* trailer = trolley.getComponent<vehicle::Trailer>();
    // The ring sits where this kind's drawbar ends.
    auto& hitch = attachPoint(rt, trolley, trailer->hitchPoint, kTrolleyHitchTrigger);
    hitch.isAutoAttach = i < def.trolleys.size() && def.trolleys[i].autoAttach;
    targets.trolleys.emplace_back(trailer);
  }
  return targets;
}

/// The screens' buttons call the controller's handlers; the controller holds the screens' parts.
void wireScreens(Runtime& rt, const LevelScreens& s, game::UINController& c) {
  bindLevelButtons(rt, s, c);
  // The settings panel rings the controls the player drives with.
  if (s.settingsButton) {
    s.settingsButton->onClick.addListener([screens = LevelScreens(s)]() mutable {
      showChosenControl(screens, vehicle::DrivingControls::mobileControls ==
                                     vehicle::MobileControls::SteeringWheel);
    });
  }

  c.gamePaused = s.gamePaused;
  c.levelCompleted = s.levelCompleted;
  c.levelFailed = s.levelFailed;
  c.gamePlay = s.gamePlay;
  c.statmentPanel = s.statmentPanel;
  c.RateUsPanel = s.RateUsPanel;
  c.settingPanel = s.settingPanel;
  c.ObjectiveText = s.ObjectiveText;
  c.objectiveLeveText = s.objectiveLeveText;
  c.dialogueTxt = s.dialogueTxt;
  c.OneStarTime = s.OneStarTime;
  c.TwoStarTime = s.TwoStarTime;
  c.ThreeStarTime = s.ThreeStarTime;
  c.LC_OneStarTime = s.LC_OneStarTime;
  c.LC_TwoStarTime = s.LC_TwoStarTime;
  c.LC_ThreeStarTime = s.LC_ThreeStarTime;
  c.completedScoreText = s.completedScoreText;
  c.TractorImage = s.TractorImage;
  c.HealthBar = s.HealthBar;
  s.HealthBar->gameObject().addComponent<game::HealthFlash>();
  c.PauseScore = s.PauseScore;
  c.SkipLevelBtn = s.SkipLevelBtn;
  c.FailureCauseText = s.FailureCauseText;
  for (hy::Text* notice : s.nextUnavailable)
    c.NextUnavailableTexts.emplace_back(notice);
  for (GameObject* star : s.Stars) {
    star->addComponent<game::StarSounds>();
    c.Stars.emplace_back(star);
  }
}

/// The count-up of the complete panel, started when the panel has popped in.
void wireCompletePopup(const LevelScreens& s) {
  auto& popup = s.levelCompleted->addComponent<game::CompletePopup>();
  popup.Coins = s.Coins;
  popup.Time = s.Time;
  popup.NextBtn = s.NextBtn;
  popup.HomBtn = s.HomBtn;
  const hy::Ref<game::CompletePopup> ref = &popup;
  s.completePopIn->onOpened = [ref] {
    if (game::CompletePopup* p = ref.get()) p->StartRoutine();
  };
}

/// The hook button hooks through the attach points' listeners only; H presses it while shown.
void wireHookButton(const vehicle::OnScreenControls& controls) {
  hy::Button* hook = controls.hookButton;
  hook->onClick.removeAllListeners();
  const hy::Ref<hy::Button> ref = hook;
  controls.controls->onHook = [ref] {
    hy::Button* b = ref.get();
    if (b && b->gameObject().activeInHierarchy()) b->onClick.invoke();
  };
}

/// A red veil over the whole screen that flashes on a hit; pointers pass through it.
hy::Image& buildHitFlash(Runtime& rt) {
  hy::Canvas& canvas = hy::ui::makeCanvas(rt, "HitFlashCanvas", 5);
  hy::UiRect& rect =
      hy::ui::makeGroup(rt, canvas.gameObject(), "HitFlash", hy::Anchor::Stretch, {}, {});
  hy::Image& veil = rect.gameObject().addComponent<hy::Image>(hy::Color::hex(0xE53935, 0));
  veil.raycastTarget = false;
  return veil;
}

/// What the level cannot play without; the build's end checks each (see HY_REQUIRE_WIRED).
void requireLevelWiring(Runtime& rt, const game::UINController& c, const LevelGuide& guide,
                        const game::ScreenIndicator& indicator, const game::CompletePopup& popup) {
  HY_REQUIRE_WIRED(rt, c, levelsData);
  HY_REQUIRE_WIRED(rt, c, DriveCanvas);
  HY_REQUIRE_WIRED(rt, c, HookBtn);
  HY_REQUIRE_WIRED(rt, c, gamePaused);
  HY_REQUIRE_WIRED(rt, c, levelCompleted);
  HY_REQUIRE_WIRED(rt, c, levelFailed);
  HY_REQUIRE_WIRED(rt, c, gamePlay);
  HY_REQUIRE_WIRED(rt, c, statmentPanel);
  HY_REQUIRE_WIRED(rt, c, RateUsPanel);
  HY_REQUIRE_WIRED(rt, c, settingPanel);
  HY_REQUIRE_WIRED(rt, c, ObjectiveText);
  HY_REQUIRE_WIRED(rt, c, objectiveLeveText);
  HY_REQUIRE_WIRED(rt, c, dialogueTxt);
  HY_REQUIRE_WIRED(rt, c, OneStarTime);
  HY_REQUIRE_WIRED(rt, c, TwoStarTime);
  HY_REQUIRE_WIRED(rt, c, ThreeStarTime);
  HY_REQUIRE_WIRED(rt, c, LC_OneStarTime);
  HY_REQUIRE_WIRED(rt, c, LC_TwoStarTime);
  HY_REQUIRE_WIRED(rt, c, LC_ThreeStarTime);
  HY_REQUIRE_WIRED(rt, c, completedScoreText);
  HY_REQUIRE_WIRED(rt, c, TractorImage);
  HY_REQUIRE_WIRED(rt, c, HealthBar);
  HY_REQUIRE_WIRED(rt, c, PauseScore);
  HY_REQUIRE_WIRED(rt, c, SkipLevelBtn);
  HY_REQUIRE_WIRED(rt, popup, Coins);
  HY_REQUIRE_WIRED(rt, popup, Time);
  HY_REQUIRE_WIRED(rt, popup, NextBtn);
  HY_REQUIRE_WIRED(rt, indicator, indicator);
  HY_REQUIRE_WIRED(rt, guide, controller);
  HY_REQUIRE_WIRED(rt, guide, camera);
  HY_REQUIRE_WIRED(rt, guide, follow);
  HY_REQUIRE_WIRED(rt, guide, indicator);
  HY_REQUIRE_WIRED(rt, guide, hitFlash);
}

}  // namespace

int LevelScene::modeOfScene(std::string_view name) {
  for (int m = 0; m < game::kModeCount; ++m) {
    if (name == kSceneNames[m]) return m;
  }
  return -1;
}

bool LevelScene::isMade(int mode) {
  return !levels::embeddedModeFile(mode).empty();
}

std::string LevelScene::problemWith(int mode) {
  return levels::shippedMode(mode).error;
}

void LevelScene::build(Runtime& rt, int mode) {
  sounds::addSoundManager(rt);
  addAdsManager(rt);

  const levels::LoadResult file = levels::shippedMode(mode);
  if (!file.mode) {
    // Back to the levels, which say why, rather than an empty yard or a closed game.
    hy::Log::error("The level scene cannot be built: " + file.error);
    game::GameConstants::levelSceneProblem = file.error;
    rt.loadScene("LevelSelection");
    return;
  }

  GameObject& cameraObject = rt.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  auto& camera = cameraObject.addComponent<hy::Camera>();
  auto& follow = cameraObject.addComponent<vehicle::FollowCamera>();
  // The outer fence counts hits like any prop.
  GameObject& surround = levels::buildYardSurround(rt, nullptr, file.mode->look);
  addPropHits(surround);

  const vehicle::OnScreenControls controls = vehicle::buildOnScreenControls(rt);
  // The default banner stays up in play: the thumbs' controls stand beside it or above it.
  controls.layout->keepClear = [](const hy::Screen& screen) {
    return std::optional<hy::Rect>(services::bannerStripRect(screen));
  };
  controls.canvas->setActive(false);
  wireHookButton(controls);

  // The level table: anchors, props (inactive until their level is picked) and texts.
  GameObject& levelsObject = rt.createObject("LevelsData");
  auto& data = levelsObject.addComponent<game::LevelsData>();
  GameObject& anchors = rt.createObject("TractorStarts");
  GameObject& props = rt.createObject("LevelProps");
  std::vector<LevelGuide::Targets> targets;
  for (const levels::LevelDef& def : file.mode->levels) {
    const std::string n = std::to_string(def.level);
    GameObject& anchor = rt.createObject("TractorStart" + n, &anchors);
    anchor.transform().setPositionAndRotation({def.tractor.x, def.tractor.y}, def.tractor.angle);
    const levels::YardObjects yard = levels::buildLevelYard(rt, def, &props, "Level" + n);
    targets.push_back(wireYard(rt, def, yard));
    yard.root->setActive(false);

    game::Levels record;
    record.Level = def.level;
    record.objective = def.objective;
    record.OneStarTime = def.oneStar;
    record.TwoStarTime = def.twoStar;
    record.ThreeStarTime = def.threeStar;
    record.TractorPosition = &anchor;
    record.LevelProbs = yard.root;
    record.gameDialogues = def.dialogues;
    data.Level.push_back(std::move(record));
  }

  const std::vector<hy::Ref<GameObject>> tractors = buildTractors(rt, controls.canvas);
  const LevelScreens screens = buildLevelScreens(rt);
  // The top row shares the screen with the driving controls: it grows as far as they do, and
  // they keep below it.
  screens.canvas->getComponent<hy::Canvas>()->minReference = vehicle::kPlayMinReference;
  hy::Ref<HudLayout> topRow = screens.gamePlay->getComponent<HudLayout>();
  controls.layout->topRow = [topRow](const hy::Screen& screen) {
    HudLayout* row = topRow.get();
    return row ? row->pieces(screen) : std::vector<hy::Rect>{};
  };
  data.TimeText = screens.TimeText;

  GameObject& controllerObject = rt.createObject("LevelController");
  auto& controller = controllerObject.addComponent<game::UINController>();
  controller.levelsData = &data;
  controller.DriveCanvas = controls.canvas;
  controller.HookBtn = &controls.hookButton->gameObject();
  controller.Tractors = tractors;
  for (const TractorSpec& t : tractorCatalogue())
    controller.TractorIcons.push_back(art::tractorIcon(t.model));
  wireScreens(rt, screens, controller);
  wireCompletePopup(screens);
  wireSoundSwitches(rt, *screens.musicToggle, *screens.soundToggle);
  wireGhostSwitch(*screens.ghostToggle);
  HandAndSize::wire(screens.settings);

  // On the camera, so that it keeps its place on the screen while the camera follows between
  // the physics steps that place it.
  GameObject& arrow = rt.createObject("IndicatorArrow", &cameraObject);
  arrow.addComponent<hy::SpriteRenderer>(indicatorArrow(), kArrowOrder);
  arrow.setActive(false);  // shown from the first physics step, where it is placed
  auto& indicator = rt.createObject("Indicator").addComponent<game::ScreenIndicator>();
  indicator.indicator = &arrow;

  auto& guide = rt.createObject("LevelGuide").addComponent<LevelGuide>();
  guide.controller = &controller;
  guide.camera = &camera;
  guide.follow = &follow;
  guide.indicator = &indicator;
  std::vector<std::vector<hy::Ref<vehicle::Trailer>>> towed;
  for (const LevelGuide::Targets& t : targets)
    towed.push_back(t.trolleys);
  addLevelGhost(rt, *file.mode, levels::embeddedModeFile(mode), controller, data, std::move(towed));
  guide.levels = std::move(targets);
  guide.hitFlash = &buildHitFlash(rt);
  requireLevelWiring(rt, controller, guide, indicator,
                     *screens.levelCompleted->getComponent<game::CompletePopup>());
}

}  // namespace content
